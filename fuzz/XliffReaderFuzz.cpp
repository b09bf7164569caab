/* XliffReaderFuzz.cpp - LoadXliff on any bytes; a file that loads is written back, and what is written loads again
 *
 * The input is the XLIFF file. Its length picks the writer's tool
 * identifier and whether the write is label-only, so both shapes of the
 * document are written, as an update run that found no change writes them. A written file that does not load again, or that
 * a second load and write does not reproduce byte for byte, is a fault.
 */
#include "FuzzSupport.h"
#include "PelloraRecords.h"

#include <cstdlib>

namespace {

/* The first line in which two documents differ, both forms, for the report. */
std::string firstDifference(const std::string &a, const std::string &b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    auto lineOf = [start](const std::string &s) { return s.substr(start, s.find('\n', start) - start); };
    return "first write:  " + lineOf(a) + "\nsecond write: " + lineOf(b);
}

/* Whether every record came from a CString or MsgLib group. A trans-unit
   outside any group is held with type ' ', counted as a type of its own
   and written into a CString group; it is a CString message only from the
   next load on, so the first write and the second differ in their counts. */
bool everyRecordTyped()
{
    RecordFields fields{};
    for (PelRecord *rec = GetFirstRecord(); rec; rec = GetNextRecord(rec))
        if (ReadRecord(rec, &fields) && fields.dataType != 'S' && fields.dataType != 'M')
            return false;
    return true;
}

/* What an update run does between its load and its write, when no
   source changed: every record is kept; a full update also recounts and
   normalises the records. */
int writeBack(int toolId, int labelOnly, char *msgBuf)
{
    CheckUsage(labelOnly, nullptr);
    if (!labelOnly) {
        if (!PutCountTypeInfo(msgBuf))
            return 0;
        ChangeParmsAndCtrls(msgBuf);
    }
    return UpdateXliff(toolId, labelOnly, msgBuf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static fuzz::MsgBuffer msg;
    const std::string &path = fuzz::scratchFile("reader.xlf");
    fuzz::putFile(path, std::string_view(reinterpret_cast<const char *>(data), size));
    const int toolId = 1 + static_cast<int>(size % 4);
    const int labelOnly = static_cast<int>((size / 4) % 2);

    fuzz::freshLibrary();
    msg.clear();
    if (!LoadXliff(path.c_str(), msg.buf)) {
        CleanUp();
        return 0;
    }
    msg.clear();
    const bool typed = everyRecordTyped();
    if (!writeBack(toolId, labelOnly, msg.buf)) {
        CleanUp();
        return 0;
    }
    const std::string first = fuzz::contentOf(path);

    fuzz::freshLibrary();
    msg.clear();
    if (!LoadXliff(path.c_str(), msg.buf))
        fuzz::broken("a file the library wrote does not load again", msg.buf);
    msg.clear();
    if (!writeBack(toolId, labelOnly, msg.buf))
        fuzz::broken("a file the library wrote and loaded again cannot be written", msg.buf);
    const std::string second = fuzz::contentOf(path);
    if (const char *keep = std::getenv("FUZZ_KEEP")) {
        fuzz::putFile(std::string(keep) + ".first", first);
        fuzz::putFile(std::string(keep) + ".second", second);
    }
    if (typed && second != first)
        fuzz::broken(("writing a written file again changed it\n" + firstDifference(first, second)).c_str(),
                     msg.buf);
    CleanUp();
    return 0;
}
