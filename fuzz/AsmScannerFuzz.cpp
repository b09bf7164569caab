/* AsmScannerFuzz.cpp - the assembler scanner on any source, then a written XLIFF file that must load
 *
 * The first byte holds the run's options (bit 2 -e, bit 3 -f, bit 4 -l 40)
 * and picks the tag (bit 5: "XMSG" for "MSG"); the rest is the source.
 */
#include "FuzzSupport.h"
#include "Scanners.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::ScanOptions options(data[0]);
    fuzz::scanLikeACreateRun("FUZZ.ASM", std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1),
                             options, [&options](TMsgExtr &x) {
                                 if (options.bits & 32)
                                     x.SetTag("XMSG");
                                 return ScanAssembler(x);
                             });
    return 0;
}
