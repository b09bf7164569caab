/* LibraryReaderFuzz.cpp - a message-library pair (.MLC table and .MLH defines) cut from one input, read and written as XLIFF
 *
 * The first byte holds the run's options (bit 2 -e, bit 3 -f, bit 4 -l 40);
 * the next two say where the .MLC ends (little-endian, modulo the length
 * of the rest), and the rest is the .MLC followed by the .MLH.
 */
#include "FuzzSupport.h"
#include "Scanners.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const std::string_view pair(reinterpret_cast<const char *>(data) + 3, size - 3);
    const size_t cut = (data[1] | (data[2] << 8)) % (pair.size() + 1);
    const std::string_view table = pair.substr(0, cut);
    const std::string_view defines = pair.substr(cut);
    fuzz::scanLikeACreateRun("FUZZ.MLC", table, fuzz::ScanOptions(data[0]), [defines](TMsgExtr &x) {
        x.OpenLibraryMemory(defines);
        const int ok = ReadLibraryTable(x);
        x.CloseLibrary();
        return ok;
    });
    return 0;
}
