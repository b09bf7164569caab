/* AttributeRecord.cpp - attribute records: a dn line, then attr=value lines with + and - for the operation
 *
 *   cn=a,o=b        -> modify "cn=a,o=b": add mail: abc
 *   +mail=abc                             delete phone
 *   -phone
 */
#include "SchRecords.h"

#include "SchValues.h"

#include <vector>

namespace vantor {

namespace {

// Line feeds are trimmed along with blanks because joined continuation lines carry them inside a
// line.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

/* The record's lines; a line ending in a backslash goes on on the next,
   the backslash dropped and the line feed kept. */
std::vector<std::string> attributeLines(std::string_view text)
{
    std::vector<std::string> lines;
    bool continued = false;
    size_t from = 0;
    while (from < text.size()) {
        std::string_view line = nextLine(text, from);
        // "a\" followed by "b" becomes "a", a line feed, then "b"; a backslash on the last line is
        // just dropped.
        const bool goesOn = !line.empty() && line.back() == '\\';
        if (goesOn)
            line.remove_suffix(1);
        if (continued) {
            lines.back() += '\n';
            lines.back().append(line);
        } else {
            lines.emplace_back(line);
        }
        continued = goesOn;
    }
    return lines;
}

} // namespace

void parseAttributeRecord(VantorState &state, std::string_view text, ParsedRecord &record)
{
    // The switch fixes one operation for the whole record, since no changetype is read here.
    const bool add = state.switches.addByDefault;
    record.operation = add ? Operation::Add : Operation::Modify;
    const std::vector<std::string> lines = attributeLines(text);
    // The first line is the dn; it is only tested for emptiness and kept untrimmed.
    if (lines.empty() || trimmed(lines[0]).empty()) {
        record.status = MessageRecordFailed;
        return;
    }
    record.dn = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t equals = line.find('=');
        // A line with no '=' makes the whole line the attribute, with no value.
        std::string_view attribute = trimmed(line.substr(0, equals));
        std::optional<std::string_view> value;
        // A value that is only blanks counts as absent.
        if (equals != std::string_view::npos && !trimmed(line.substr(equals + 1)).empty())
            value = trimmed(line.substr(equals + 1));
        // No sign and '+' both add; only '-' deletes.
        int op = LDAP_MOD_ADD;
        if (!attribute.empty() && (attribute[0] == '+' || attribute[0] == '-')) {
            op = attribute[0] == '-' ? LDAP_MOD_DELETE : LDAP_MOD_ADD;
            attribute = trimmed(attribute.substr(1));
        }
        // In add mode every attribute needs a value; in modify mode a value-less line is passed
        // with a null value.
        if (add && !value) {
            state.say(MessageRecordFailed, MsgMissingValue, state.recordNumber, static_cast<int>(i) + 1,
                      std::string(attribute), *record.dn);
            record.status = MessageRecordFailed;
            return;
        }
        // A failed add is reported as no memory, but the record keeps its status and parsing goes
        // on.
        if (!record.mods.add(op, attribute, value ? &*value : nullptr))
            state.say(MessageError, MsgNoMemory);
    }
}

} // namespace vantor
