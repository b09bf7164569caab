/* LoadDefScannerFuzz.cpp - the load-definition scanner on any source, then a written XLIFF file that must load
 *
 * The first byte holds the run's options (bit 2 -e, bit 3 -f, bit 4 -l 40);
 * the rest is the source.
 */
#include "FuzzSupport.h"
#include "Scanners.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::scanLikeACreateRun("FUZZ.LD&", std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1),
                             fuzz::ScanOptions(data[0]), [](TMsgExtr &x) { return ScanLoadDefinition(x); });
    return 0;
}
