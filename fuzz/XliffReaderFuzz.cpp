/* XliffReaderFuzz.cpp - LoadXliff on any bytes; a file that loads is written back, and what is written loads again
 *
 * The input is the XLIFF file. Its length picks the writer's tool
 * identifier and whether the write is label-only, so both shapes of the
 * document are written, as an update run that found no change writes them. A written file that does not load again, or that
 * a second load and write does not reproduce byte for byte, is a fault.
 */
#include "FuzzSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    if (!writeBack(toolId, labelOnly, msg.buf)) {
        CleanUp();
        return 0;
    }
    const std::string first = contentOf(path);

    fuzz::freshLibrary();
    msg.clear();
    if (!LoadXliff(path.c_str(), msg.buf))
        fuzz::broken("a file the library wrote does not load again", msg.buf);
    msg.clear();
    if (!writeBack(toolId, labelOnly, msg.buf))
        fuzz::broken("a file the library wrote and loaded again cannot be written", msg.buf);
    if (contentOf(path) != first)
        fuzz::broken("writing a written file again changed it", msg.buf);
    CleanUp();
    return 0;
}
