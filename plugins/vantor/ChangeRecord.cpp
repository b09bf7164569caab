/* ChangeRecord.cpp - change records: continuation lines, comments, and the rules of each changetype
 *
 *   dn: cn=a,o=b            -> modify "cn=a,o=b":
 *   changetype: modify           replace sn: X
 *   replace: sn                  delete phone
 *   sn: X                        replace sn: Y
 *   -
 *   delete: phone
 *   -
 *   replace: sn
 *   sn: Y
 */
#include "SchRecords.h"

#include "SchValues.h"

#include <cstring>
#include <new>
#include <strings.h>
#include <vector>

namespace vantor {

namespace {

// The lengths must match exactly and case is ignored, so "Modify" matches "modify" but "modifyx"
// does not.
bool is(std::string_view text, const char *word)
{
    return text.size() == std::strlen(word) && strncasecmp(text.data(), word, text.size()) == 0;
}

/* The record's lines with their continuations joined (the line feed and
   the first blank of the next line dropped) and comments left out. */
std::vector<std::string> logicalLines(std::string_view text)
{
    // A line starting with a blank continues the previous one, minus that blank ("dn: cn=a," then
    // " o=b" gives "dn: cn=a,o=b"); continuations of a comment are dropped with it.
    std::vector<std::string> lines;
    bool inComment = false;
    bool started = false;
    size_t from = 0;
    while (from < text.size()) {
        const std::string_view line = nextLine(text, from);
        if (started && !line.empty() && isBlank(line[0])) {
            if (!inComment)
                lines.back().append(line.substr(1));
            continue;
        }
        started = true;
        inComment = !line.empty() && line[0] == '#';
        if (!inComment)
            lines.emplace_back(line);
    }
    return lines;
}

// Expect is the parser's state: Dn until the dn line, FirstAfterDn to choose the operation, then
// one state per changetype, ending at Nothing.
enum class Expect {
    Dn,
    FirstAfterDn,
    ModifyOperation,
    ModifyValues,
    AddValues,
    NewRdn,
    DeleteOldRdn,
    NewSuperior,
    Nothing
};

class ChangeRecordParser {
public:
    ChangeRecordParser(VantorState &state, bool firstCounted, ParsedRecord &record)
        : m_state(state), m_firstCounted(firstCounted), m_record(record)
    {
    }

    void parse(std::string_view text)
    {
        // A record with no lines left after comments is flagged empty and says nothing.
        const std::vector<std::string> lines = logicalLines(text);
        if (lines.empty()) {
            m_record.empty = true;
            return;
        }
        // Parsing stops at the first failure or skip, so only the first fault of a record is
        // reported.
        for (size_t i = 0; i < lines.size() && m_record.status == 0 && !m_record.skipped; ++i) {
            m_lineNumber = static_cast<int>(i) + 1;
            line(lines[i]);
        }
        // A record made of nothing but a version line counts as empty, not as an entry.
        if (m_record.status == 0 && !m_record.skipped && lines.size() == 1 && m_versionLine)
            m_record.empty = true;
        // The check is needed because a rename needs its new RDN and the deleteoldrdn choice,
        // while newsuperior may be left out; a missing line is reported one line past the last.
        if (m_record.status == 0 && !m_record.skipped && m_record.operation == Operation::Rename &&
            (m_expect == Expect::NewRdn || m_expect == Expect::DeleteOldRdn)) {
            /* A rename needs its new RDN and whether the old one goes. */
            fail(MsgExpecting, m_expect == Expect::NewRdn ? "newrdn" : "deleteoldrdn", "end of record",
                 m_lineNumber + 1);
        }
    }

private:
    const char *dnText() const { return shown(m_record.dn); }

    // This is used when a line cannot be split, and the dn is shown as "" before any dn line has
    // been read.
    void failLine()
    {
        m_state.say(MessageRecordFailed, MsgInvalidFormat, m_state.recordNumber, m_lineNumber,
                    m_record.dn ? m_record.dn->c_str() : "");
        m_record.status = MessageRecordFailed;
    }

    // Each message takes the record number first and the dn last, with the caller's arguments in
    // between.
    template <typename... Args>
    void fail(int message, const Args &...args)
    {
        m_state.say(MessageRecordFailed, message, m_state.recordNumber, args..., dnText());
        m_record.status = MessageRecordFailed;
    }

    // A line with no value passes an empty value in an add record and null otherwise, so "sn:"
    // adds an empty sn but, in a modify, names sn alone.
    void addValue(int op, const TypeAndValue &line)
    {
        const std::string_view empty;
        const std::string_view value = line.value ? std::string_view(*line.value) : empty;
        const bool hasValue = line.value || m_record.operation == Operation::Add;
        if (!m_record.mods.add(op, line.type, hasValue ? &value : nullptr))
            m_state.say(MessageError, MsgNoMemory);
    }

    void line(const std::string &text)
    {
        // "-" closes a group only while values are expected; anywhere else it goes through
        // splitLine like any other line.
        if (m_expect == Expect::ModifyValues && text == "-") {
            m_expect = Expect::ModifyOperation;
            return;
        }
        TypeAndValue tv;
        bool split;
        // An allocation failure in splitting is shown as no memory and then also fails the line.
        try {
            split = splitLine(m_state, text, tv);
        } catch (const std::bad_alloc &) {
            m_state.say(MessageError, MsgNoMemory);
            split = false;
        }
        if (!split) {
            failLine();
            return;
        }
        switch (m_expect) {
        case Expect::Dn:
            beforeDn(tv);
            break;
        case Expect::FirstAfterDn:
            firstAfterDn(tv);
            break;
        case Expect::ModifyOperation:
            modifyOperation(tv);
            break;
        case Expect::ModifyValues:
            addValue(m_op, tv);
            break;
        case Expect::AddValues:
            addValue(LDAP_MOD_ADD, tv);
            break;
        case Expect::NewRdn:
            if (!expectType(tv, "newrdn"))
                break;
            m_record.newRdn = tv.value.value_or(std::string());
            m_expect = Expect::DeleteOldRdn;
            break;
        case Expect::DeleteOldRdn:
            if (!expectType(tv, "deleteoldrdn"))
                break;
            // Only a value starting with '0' keeps the old RDN: "0" gives false, while "1",
            // "false", an empty value or none give true.
            m_record.deleteOldRdn = !(tv.value && !tv.value->empty() && (*tv.value)[0] == '0');
            m_expect = Expect::NewSuperior;
            break;
        case Expect::NewSuperior:
            if (!expectType(tv, "newsuperior"))
                break;
            // The value may be absent; after this line any further line is an extra.
            m_record.newSuperior = tv.value;
            m_expect = Expect::Nothing;
            break;
        case Expect::Nothing:
            // Reached by any line after a delete's dn or after newsuperior.
            fail(MsgExtraLines, m_lineNumber);
            break;
        }
    }

    bool expectType(const TypeAndValue &tv, const char *type)
    {
        if (is(tv.type, type))
            return true;
        fail(MsgExpecting, type, tv.type, m_lineNumber);
        return false;
    }

    void beforeDn(const TypeAndValue &tv)
    {
        // Any other type before the dn is passed over without a message.
        if (is(tv.type, "replica")) {
            /* host[:port]; no replica can match, as the handler serves no
               host of its own. */
            ++m_replicas;
        } else if (is(tv.type, "version")) {
            if (m_lineNumber == 1 && m_firstCounted) {
                if (tv.value != std::optional<std::string>("1")) {
                    m_state.say(MessageError, MsgInvalidVersion, tv.value ? tv.value->c_str() : "(null)", 1);
                    m_record.status = -1;
                    return;
                }
            }
            m_versionLine = true;
        } else if (is(tv.type, "dn")) {
            // The dn is also kept in state.currentDn.
            m_record.dn = tv.value.value_or(std::string());
            m_state.currentDn = m_record.dn;
            m_state.verbose(MessageProcessing, MsgProcessingEntry, *m_record.dn);
            m_expect = Expect::FirstAfterDn;
        }
    }

    void firstAfterDn(const TypeAndValue &tv)
    {
        // Any replica line skips the whole record at the first line after the dn, whatever that
        // line is.
        if (m_replicas > 0) {
            m_state.say(MessageInformation, MsgReplicaSkipped, m_state.recordNumber, dnText());
            m_record.skipped = true;
            return;
        }
        if (is(tv.type, "changetype")) {
            const std::string value = tv.value.value_or(std::string());
            if (is(value, "modify")) {
                m_record.operation = Operation::Modify;
                m_expect = Expect::ModifyOperation;
            } else if (is(value, "add")) {
                m_record.operation = Operation::Add;
                m_expect = Expect::AddValues;
            } else if (is(value, "modrdn") || is(value, "moddn") || is(value, "rename")) {
                m_record.operation = Operation::Rename;
                m_expect = Expect::NewRdn;
            } else if (is(value, "delete")) {
                m_record.operation = Operation::Delete;
                m_expect = Expect::Nothing;
            } else {
                // An unknown changetype fails the record, and the absent value is passed as null.
                fail(MsgUnknownChangetype, tv.value ? tv.value->c_str() : nullptr, m_lineNumber);
            }
            return;
        }
        // With no changetype line, this same line is read as the first value (add) or the first
        // operation line (modify).
        if (m_state.switches.addByDefault) {
            m_record.operation = Operation::Add;
            m_expect = Expect::AddValues;
            addValue(LDAP_MOD_ADD, tv);
        } else {
            m_record.operation = Operation::Modify;
            modifyOperation(tv);
        }
    }

    /* An operation line starts a group of its own: its values never join
       a modification of an earlier group, so the groups reach the server
       in the order written (add, delete, add of one attribute stays three
       modifications). */
    void modifyOperation(const TypeAndValue &tv)
    {
        m_expect = Expect::ModifyValues;
        // startGroup comes before any add, so the attribute of a replace or delete lands in the
        // new group.
        m_record.mods.startGroup();
        const std::string attribute = tv.value.value_or(std::string());
        if (is(tv.type, "add")) {
            m_op = LDAP_MOD_ADD;
        } else if (is(tv.type, "replace") || is(tv.type, "delete")) {
            // Replace and delete register the attribute at once with no value, so a group without
            // value lines still reaches the list; following values use the same op.
            m_op = is(tv.type, "replace") ? LDAP_MOD_REPLACE : LDAP_MOD_DELETE;
            if (!m_record.mods.add(m_op, attribute, nullptr))
                m_state.say(MessageError, MsgNoMemory);
        } else {
            // A line that is not an operation, such as "sn: X" right after the dn, adds its own
            // type and value and opens a value group.
            m_op = LDAP_MOD_ADD;
            addValue(m_op, tv);
        }
    }

    VantorState &m_state;
    bool m_firstCounted;
    ParsedRecord &m_record;
    Expect m_expect = Expect::Dn;
    // This is the operation of the current modify group, used by each value line until "-".
    int m_op = LDAP_MOD_ADD;
    int m_lineNumber = 0;
    int m_replicas = 0;
    bool m_versionLine = false;
};

} // namespace

void parseChangeRecord(VantorState &state, std::string_view text, bool firstCounted, ParsedRecord &record)
{
    ChangeRecordParser(state, firstCounted, record).parse(text);
}

} // namespace vantor
