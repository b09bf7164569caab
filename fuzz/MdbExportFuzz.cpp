/* MdbExportFuzz.cpp - a record export read record by record; what was read is written back as it stood
 *
 * The reader either ends at the end mark, having read records that, written
 * in the export form and read again, give the same records, or names a
 * fault at a record and an offset within the input.
 */
#include "ExportFormat.h"
#include "FuzzSupport.h"

#include <sstream>
#include <vector>

namespace {

/* A small limit, so that the long-record fault is reached too. */
constexpr size_t Limit = 4096;

/* The records of a whole export, or false at a fault. */
bool readAll(const std::string &input, std::vector<std::string> &records)
{
    std::stringbuf in(input, std::ios::in);
    mdbexport::ExportReader reader(in, Limit);
    std::string record;
    for (;;) {
        const auto result = reader.next(record);
        if (result == mdbexport::ExportReader::Result::Fault)
            return false;
        if (result == mdbexport::ExportReader::Result::End)
            return true;
        records.push_back(record);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::stringbuf in(input, std::ios::in);
    mdbexport::ExportReader reader(in, Limit);
    std::vector<std::string> records, again;
    std::string record, written;
    for (;;) {
        switch (reader.next(record)) {
        case mdbexport::ExportReader::Result::Record:
            if (record.size() > Limit)
                fuzz::broken("a record longer than the limit was taken", nullptr);
            records.push_back(record);
            mdbexport::appendRecord(written, record);
            continue;
        case mdbexport::ExportReader::Result::End:
            if (reader.recordOffset() >= size || input[reader.recordOffset()] != mdbexport::EndMark)
                fuzz::broken("the end was not at an end mark", nullptr);
            written += mdbexport::EndMark;
            if (!readAll(written, again) || again != records)
                fuzz::broken("the records written back do not read the same", nullptr);
            return 0;
        case mdbexport::ExportReader::Result::Fault:
            if (reader.faultOffset() > size || reader.recordOffset() > size || reader.recordNumber() < 1 ||
                reader.fault().empty())
                fuzz::broken("a fault outside the input", nullptr);
            return 0;
        }
    }
}
