/* ExportFormat.cpp - the record manager's unformatted sequential export, read and written */
#include "ExportFormat.h"

#include <limits>

namespace mdbexport {

ExportReader::ExportReader(std::streambuf &in, size_t maxLength) : m_in(in), m_maxLength(maxLength)
{
}

int ExportReader::get()
{
    // An end of input leaves m_offset alone, so m_offset is always the offset of the next unread
    // byte, and the fault offsets below are computed from it.
    const int c = m_in.sbumpc();
    if (c != std::char_traits<char>::eof())
        ++m_offset;
    return c;
}

ExportReader::Result ExportReader::fail(uint64_t offset, std::string what)
{
    m_faultOffset = offset;
    m_fault = std::move(what);
    return Result::Fault;
}

ExportReader::Result ExportReader::next(std::string &record)
{
    constexpr int eof = std::char_traits<char>::eof();
    record.clear();
    // The count rises before the end mark is seen, so after End recordNumber() is one more than
    // the number of records read.
    ++m_recordNumber;
    m_recordOffset = m_offset;

    int c = get();
    if (c == EndMark)
        return Result::End;
    if (c == eof)
        return fail(m_offset, "the file ends without its end mark (byte 0x1A)");
    // The offending byte has already been consumed, so m_offset - 1 is its own offset.
    if (c < '0' || c > '9')
        return fail(m_offset - 1, "a record must begin with its length in decimal digits");
    size_t length = 0;
    for (; c >= '0' && c <= '9'; c = get()) {
        length = length * 10 + static_cast<size_t>(c - '0');
        // The limit is checked after each digit, so a long run of digits stops early. With
        // maxLength 100, "1000," fails at the fourth digit (1000 > 100). Leading zeros such as
        // "005," are taken as 5.
        if (length > m_maxLength)
            return fail(m_recordOffset, "the record is longer than " + std::to_string(m_maxLength) +
                                            " bytes");
    }
    if (c == eof)
        return fail(m_offset, "the file ends inside the record length");
    if (c != ',')
        return fail(m_offset - 1, "a comma must follow the record length");

    record.resize(length);
    // A zero length skips sgetn, so "0,\r\n" is an empty record.
    const std::streamsize got = length ? m_in.sgetn(record.data(), static_cast<std::streamsize>(length)) : 0;
    m_offset += static_cast<uint64_t>(got);
    if (static_cast<size_t>(got) < length) {
        // The record keeps the bytes that did arrive.
        record.resize(static_cast<size_t>(got));
        return fail(m_offset, "the file ends inside the record (" + std::to_string(got) + " of " +
                                  std::to_string(length) + " bytes)");
    }
    const uint64_t endOffset = m_offset;
    const int cr = get();
    // The second byte is read only after a CR. A wrong first byte is then reported at endOffset,
    // the byte right after the record's data.
    const int lf = cr == '\r' ? get() : eof;
    if (cr == eof || (cr == '\r' && lf == eof))
        return fail(m_offset, "the file ends before the CR LF that ends the record");
    if (cr != '\r' || lf != '\n')
        return fail(endOffset, "the record's " + std::to_string(length) +
                                   " bytes must be followed by CR LF");
    return Result::Record;
}

void appendRecord(std::string &out, std::string_view record)
{
    // This writes exactly the form next() accepts, so a record read and appended again comes out
    // byte for byte the same.
    out += std::to_string(record.size());
    out += ',';
    out += record;
    out += "\r\n";
}

} // namespace mdbexport
