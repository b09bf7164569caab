/* ExportFormat.h - the record manager's unformatted sequential export, read and written
 *
 *   5,ABCDE\r\n        one record: its length in ASCII decimal, a comma,
 *   3,xyz\r\n          the record's bytes (any bytes), CR LF
 *   \x1a               the end of the export
 */
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

namespace mdbexport {

constexpr char EndMark = '\x1a';

/* Reads the records of an export one by one. Anything after the end mark
   is not looked at. */
class ExportReader {
public:
    enum class Result { Record, End, Fault };

    /* maxLength: the longest record taken; a longer one is a fault. */
    ExportReader(std::streambuf &in, size_t maxLength);

    /* The next record into record; End at the end mark; Fault when the
       export is not in the form above (fault() says how). */
    Result next(std::string &record);

    /* The number (from 1) of the record just read, or of the one in
       which the fault lies. */
    long recordNumber() const { return m_recordNumber; }
    /* The byte offset (from 0) at which that record starts. */
    uint64_t recordOffset() const { return m_recordOffset; }
    /* The byte offset of the fault and what it is. */
    uint64_t faultOffset() const { return m_faultOffset; }
    const std::string &fault() const { return m_fault; }

private:
    int get();
    Result fail(uint64_t offset, std::string what);

    std::streambuf &m_in;
    size_t m_maxLength;
    uint64_t m_offset = 0;
    long m_recordNumber = 0;
    uint64_t m_recordOffset = 0;
    uint64_t m_faultOffset = 0;
    std::string m_fault;
};

/* One record in the export form, appended to out. */
void appendRecord(std::string &out, std::string_view record);

} // namespace mdbexport
