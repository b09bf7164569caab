/* CScannerFuzz.cpp - the C scanner on any source, then the library's normalisation and a written XLIFF file
 *
 * The first byte holds the run's options (bit 0 -c, bit 1 -x, bit 2 -e,
 * bit 3 -f, bit 4 -l 40); the rest is the source, whose function-like
 * macros are learned before it is scanned, as a run learns them.
 */
#include "FuzzSupport.h"
#include "Scanners.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::ScanOptions options(data[0]);
    fuzz::scanLikeACreateRun("FUZZ.C", std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1),
                             options, [&options](TMsgExtr &x) {
                                 /* As a run does: the macros first, from the same source. */
                                 if (options.autoTag()) {
                                     LearnCMacros(x, options.nestedComments());
                                     x.RewindSource();
                                 }
                                 return ScanCSource(x, options.nestedComments(), options.autoTag());
                             });
    return 0;
}
