/* SchReaderFuzz.cpp - the schema-file handler on any input: its records, values, entries and messages */
#include "FuzzSupport.h"
#include "VantorHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

/* Byte 0: the switches (bit 0 "a", 1 "c", 2 "n", 3 "v", 4 "m", 5 "x"; bit
   6: the host refuses every third entry). The rest: the SCH file. */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t bits = data[0];
    vantor_test::HostOptions options;
    const char *letters[] = {"a", "c", "n", "v", "m", "x"};
    for (int i = 0; i < 6; ++i)
        if (bits & (1 << i))
            options.switches.emplace_back(letters[i]);
    if (bits & 64) {
        options.answer = [count = 0](const ChangeEntry &, RunStatus &) mutable { return ++count % 3 == 0 ? 68 : 0; };
    }
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    const vantor_test::HostRun run = vantor_test::runVantor(input, options);
    fuzz::checkLdifLines(run.ldif);
    for (int code : run.codes) {
        if (code != -2 && code != -1 && code != 0 && code != 89 && code != 68 &&
            (code < 101 || code > 103)) {
            std::fprintf(stderr, "a message with the code %d\n", code);
            std::abort();
        }
    }
    return 0;
}
