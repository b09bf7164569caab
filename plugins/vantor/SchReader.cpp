/* SchReader.cpp - records of an SCH file: lines up to an empty line, CR LF as LF */
#include "SchReader.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace vantor {

namespace {

// Matches "dn:" in either letter case at the very start of a line; a line with leading spaces does
// not match.
bool startsWithDn(std::string_view line)
{
    return line.size() >= 3 && (line[0] == 'd' || line[0] == 'D') && (line[1] == 'n' || line[1] == 'N') &&
           line[2] == ':';
}

std::string_view withoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

/* An empty line: only its line end (or, at the end of the input, nothing). */
bool isEmptyLine(std::string_view line) { return line.empty() || line == "\n" || line == "\r"; }

} // namespace

SchReader::~SchReader() { std::free(m_line); }

bool SchReader::next(std::string &record)
{
    record.clear();
    bool haveDn = false;
    bool warned = false;
    std::string firstDn;
    for (;;) {
        // Cleared first so that errno, read only after a failed getline with the error flag set,
        // tells a memory failure apart from a read error.
        errno = 0;
        const ssize_t n = getline(&m_line, &m_capacity, m_input);
        if (n < 0) {
            // Plain end of file leaves m_failure as it is; in both cases the lines gathered so far
            // are still returned as a record.
            if (std::ferror(m_input))
                m_failure = errno == ENOMEM ? Failure::NoMemory : Failure::ReadError;
            break;
        }
        ++m_state.fileLine;
        size_t length = static_cast<size_t>(n);
        // A CR before the LF is folded in place: "cn: a\r\n" with n 7 becomes "cn: a\n" with
        // length 6.
        if (length >= 2 && m_line[length - 2] == '\r' && m_line[length - 1] == '\n') {
            m_line[length - 2] = '\n';
            --length;
        }
        const std::string_view line(m_line, length);
        // Empty lines before any content are skipped, so runs of them never make an empty record.
        if (isEmptyLine(line)) {
            if (!record.empty())
                return true;
            continue;
        }
        if (startsWithDn(line)) {
            if (!haveDn) {
                // Skips "dn:" and one more character, normally the space: "dn: cn=a\n" keeps
                // "cn=a".
                firstDn = withoutLineEnd(line.substr(std::min<size_t>(4, line.size())));
                haveDn = true;
            } else if (!warned) {
                m_state.say(MessageInformation, MsgDnInRecord, m_state.recordNumber, firstDn, m_state.fileLine,
                            std::string(withoutLineEnd(line)));
                warned = true;
            }
        }
        record.append(line);
    }
    return !record.empty();
}

} // namespace vantor
