/* Settings.cpp - a template's settings: counts, cycles, the unique cycle and its duplicates, connection values */
#include "TemplateFile.h"
#include "TemplateReader.h"
#include "ValueLists.h"

#include <algorithm>
#include <climits>
#include <new>

namespace lumbra {

namespace {

// This test checks ASCII digits only, so it ignores the locale. Unlike `std::isdigit`, a negative
// `char` value cannot cause undefined behaviour here.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/* A decimal number with an optional sign, blanks around it allowed, that
   fits an int. */
bool readInt(std::string_view text, int &value)
{
    // Only spaces are skipped, before and after the number. A tab makes the text fail.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // This marks where the digits begin, so a sign alone or an empty text is refused below.
    const size_t digits = i;
    long long n = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        n = n * 10 + (text[i] - '0');
        // The limit is INT_MAX + 1 so that "-2147483648" can pass while n never overflows. A
        // longer text such as "99999999999" stops as soon as it passes the limit.
        if (n > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (i == digits)
        return false;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return false;
    n = negative ? -n : n;
    // A positive 2147483648 gets past the digit loop and is refused here.
    if (n > INT_MAX || n < INT_MIN)
        return false;
    value = static_cast<int>(n);
    return true;
}

// One reader serves one `readSettings` call. The cycle lines set the unique count, and `finish`
// applies it once every line has been read, because OBJECTCOUNT may come after UNICYCLE.
class SettingsReader {
public:
    SettingsReader(Generation &generation, const LumbraState &state) : m_generation(generation), m_state(state) {}

    /* One "!NAME=VALUE" line: answers 0, 1 for a faulty line, or a status
       that ends the reading. */
    int line(int lineNumber, std::string_view line)
    {
        // The caller passes only lines that start with '!'. For "!OBJECTCOUNT=10" the name is
        // "OBJECTCOUNT" and the value is "10". A line without '=' counts as one fault, and reading
        // goes on.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            m_state.say(MessageError, MsgInvalidSetting, lineNumber);
            return 1;
        }
        const std::string_view name = line.substr(1, equals - 1);
        const std::string_view value = line.substr(equals + 1);
        Generation &g = m_generation;
        if (sameName(name, "CYCLE"))
            return cycle(value, false);
        // UNICYCLE is compared with `==`, so only this exact spelling is taken. The other names go
        // through `sameName`.
        if (name == "UNICYCLE") {
            // A second UNICYCLE ends the reading at once with status 17.
            if (g.uniqueCycleSeen) {
                m_state.say(MessageError, MsgMultipleUnicycles);
                return StatusMultipleUnicycles;
            }
            g.uniqueCycleSeen = true;
            return cycle(value, true);
        }
        // A zero or negative OBJECTCOUNT is accepted here. `runLumbra` then generates nothing.
        int number = 0;
        if (sameName(name, "COUNTER") || sameName(name, "OBJECTCOUNT") || sameName(name, "PORT")) {
            if (!readInt(value, number)) {
                m_state.say(MessageError, MsgInvalidSetting, lineNumber);
                return 1;
            }
            if (sameName(name, "COUNTER"))
                g.counter = number;
            else if (sameName(name, "OBJECTCOUNT"))
                g.objectCount = number;
            else
                g.port = number;
        } else if (sameName(name, "HOST")) {
            g.host.assign(value);
        } else if (sameName(name, "IDENTITY")) {
            g.identity.assign(value);
        } else if (sameName(name, "PASSWORD")) {
            g.password.assign(value);
        } else {
            // An unknown name is counted as a fault but does not end the reading. `runLumbra`
            // still generates nothing when `readSettings` answers a nonzero count.
            m_state.say(MessageError, MsgUnknownSetting, lineNumber, std::string(name));
            return 1;
        }
        return StatusOk;
    }

    /* What the unique cycle asks for once every setting is read: the
       object count at most the unique count, and its duplicate values. */
    void finish()
    {
        Generation &g = m_generation;
        if (!g.uniqueCycleSeen)
            return;
        // For example, a unique cycle of lists with 3 and 4 values gives a unique count of 12.
        // OBJECTCOUNT=20 then draws message 47 and is lowered to 12. A unique list with no values
        // makes the count 0, and so no objects are built.
        if (g.objectCount > m_uniqueCount) {
            m_state.say(MessageInformation, MsgObjectCountLimited, static_cast<int>(g.objectCount),
                        static_cast<int>(m_uniqueCount));
            g.objectCount = m_uniqueCount;
        }
        for (const ValueList &list : g.lists) {
            if (!list.unique)
                continue;
            // Duplicates are found by sorting views of the values and comparing neighbours; the
            // list itself is not changed. A value that appears three times is reported twice, and
            // message 48 gets it for both places.
            std::vector<std::string_view> sorted;
            sorted.reserve(list.size());
            for (size_t i = 0; i < list.size(); ++i)
                sorted.push_back(list.value(i));
            std::sort(sorted.begin(), sorted.end());
            for (size_t i = 1; i < sorted.size(); ++i) {
                if (sorted[i] == sorted[i - 1]) {
                    const std::string value(sorted[i]);
                    m_state.say(MessageInformation, MsgDuplicateValue, value, value);
                }
            }
        }
    }

private:
    /* A cycle: "a,b,c" or "a,b,BLOCK=2". The first list is its head, each
       other moves on when the one before it comes round; BLOCK= makes the
       last list named a block list and ends the value. */
    int cycle(std::string_view value, bool unique)
    {
        Generation &g = m_generation;
        int previous = -1;
        std::vector<int> named;
        // The test uses `<=` so that the text after a final comma is read as one more item. An
        // empty value also yields one empty item, which goes to `findList` like any name.
        for (size_t from = 0; from <= value.size();) {
            size_t comma = value.find(',', from);
            if (comma == std::string_view::npos)
                comma = value.size();
            const std::string_view item = value.substr(from, comma - from);
            from = comma + 1;
            // BLOCK= turns the list named just before it into a block list and ends the cycle;
            // anything after it is ignored. In "a,b,BLOCK=2" list b becomes a block list of size
            // 2. A BLOCK= with no list before it is reported as a list not found.
            if (item.substr(0, 6) == "BLOCK=") {
                if (previous < 0) {
                    m_state.say(MessageError, MsgListNotFound, std::string(item));
                    return StatusListNotFound;
                }
                int size = 0;
                const std::string_view sizeText = item.substr(6);
                if (!readInt(sizeText, size) || size <= 0) {
                    m_state.say(MessageError, MsgInvalidBlockSize, std::string(sizeText));
                    return StatusInvalidBlockSize;
                }
                ValueList &last = g.lists[static_cast<size_t>(previous)];
                last.role = ListRole::Block;
                last.blockSize = static_cast<size_t>(size);
                break;
            }
            const int index = findList(g, item);
            if (index < 0) {
                m_state.say(MessageError, MsgListNotFound, std::string(item));
                return StatusListNotFound;
            }
            ValueList &list = g.lists[static_cast<size_t>(index)];
            // A list may belong to only one cycle, whether from CYCLE or UNICYCLE. `inCycle` is
            // never cleared in this reader.
            if (list.inCycle) {
                m_state.say(MessageError, MsgListInCycle, std::string(item));
                return StatusListInCycle;
            }
            list.inCycle = true;
            list.unique = unique;
            list.role = previous < 0 ? ListRole::CycleHead : ListRole::CycleMember;
            list.position = list.current = list.blockCount = 0;
            list.wrapped = false;
            list.next = -1;
            // Each list links to the next, so the head starts a chain that ends at `next` == -1.
            if (previous >= 0)
                g.lists[static_cast<size_t>(previous)].next = index;
            previous = index;
            named.push_back(index);
        }
        if (unique) {
            /* The product of the value counts, a block list not counted;
               past INT_MAX it limits no object count. */
            long long count = 1;
            // With "a,b,BLOCK=2", where a has 3 values and b has 5, only a counts, so the count is
            // 3. Each step is clamped to INT_MAX.
            for (int index : named) {
                const ValueList &list = g.lists[static_cast<size_t>(index)];
                if (list.role != ListRole::Block)
                    count = std::min<long long>(count * static_cast<long long>(list.size()), INT_MAX);
            }
            m_uniqueCount = count;
        }
        return StatusOk;
    }

    Generation &m_generation;
    const LumbraState &m_state;
    long long m_uniqueCount = 0;
};

} // namespace

// This runs after `readTemplate` and reads the file again, taking only the lines that start with
// '!'. It answers 1 when the file cannot be opened, -1 for a read or memory failure, a status that
// ended the reading, or else the number of faulty lines.
int readSettings(Generation &generation, const LumbraState &state, const char *fileName)
{
    TemplateFile file;
    if (!file.open(fileName)) {
        state.say(MessageError, MsgCannotOpen, fileName);
        return StatusMissingOpenParen;
    }
    // The counter is set to 1 before the lines are read, so a COUNTER setting overrides it.
    generation.counter = 1;
    generation.uniqueCycleSeen = false;
    SettingsReader reader(generation, state);
    int errors = 0;
    try {
        std::string_view line;
        while (file.next(line)) {
            if (line.empty() || line[0] != '!')
                continue;
            const int result = reader.line(file.lineNumber(), line);
            // An answer of 0 or 1 is added to the faults. Any other answer ends the reading and is
            // returned as it is.
            if (result < 0 || result > 1)
                return result;
            errors += result;
        }
        // This separates a read error or lack of memory in the middle of the file from a normal
        // end of file.
        if (file.failed()) {
            state.say(MessageError, file.noMemory() ? MsgInsufficientMemory : MsgCannotOpen, fileName);
            return -1;
        }
        // This runs only after the whole file is read, so that an OBJECTCOUNT placed after
        // UNICYCLE is still capped.
        reader.finish();
    } catch (const std::bad_alloc &) {
        state.say(MessageError, MsgInsufficientMemory);
        return -1;
    }
    return errors;
}

} // namespace lumbra
