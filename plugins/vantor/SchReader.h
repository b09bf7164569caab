/* SchReader.h - reading an SCH file record by record */
#pragma once

#include "VantorState.h"

#include <cstdio>
#include <string>

namespace vantor {

/* Cuts a stream into records: runs of lines up to an empty line. CR LF
   ends read as LF. Lines are read whole, however long. A second "dn:"
   line in a record is warned about once (message 55) and kept.

     "version: 1\r\n\r\ndn: cn=a\nsn: b\n\n\n"  ->  "version: 1\n", "dn: cn=a\nsn: b\n"
*/
class SchReader {
public:
    enum class Failure { None, NoMemory, ReadError };

    SchReader(std::FILE *input, VantorState &state) : m_input(input), m_state(state) {}
    SchReader(const SchReader &) = delete;
    SchReader &operator=(const SchReader &) = delete;
    ~SchReader();

    /* The next record, with its line feeds. Answers false when the input
       holds no further record, or could not be read (failure() says why). */
    bool next(std::string &record);
    Failure failure() const { return m_failure; }

private:
    std::FILE *m_input;
    VantorState &m_state;
    char *m_line = nullptr;
    size_t m_capacity = 0;
    Failure m_failure = Failure::None;
};

} // namespace vantor
