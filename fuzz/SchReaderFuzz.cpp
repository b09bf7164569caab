/* SchReaderFuzz.cpp - the schema-file handler on any input: its records, values, entries and messages */
#include "VantorHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

/* Every line of the written LDIF is empty, "-", or a type and a value
   after ':': a value never breaks out of its line. */
void checkLdif(const std::string &ldif)
{
    size_t from = 0;
    while (from < ldif.size()) {
        size_t end = ldif.find('\n', from);
        if (end == std::string::npos)
            end = ldif.size();
        const std::string_view line(ldif.data() + from, end - from);
        from = end + 1;
        if (line.empty() || line == "-" || line == "(not LDIF)")
            continue;
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos) {
            std::fprintf(stderr, "a line of the LDIF is no type and value: %.*s\n", static_cast<int>(line.size()),
                         line.data());
            std::abort();
        }
        for (size_t i = 0; i < colon; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (c <= 0x20 || c >= 0x7F) {
                std::fprintf(stderr, "a type of the LDIF holds the byte 0x%02x\n", c);
                std::abort();
            }
        }
    }
}

} // namespace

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
    checkLdif(run.ldif);
    for (int code : run.codes) {
        if (code != -2 && code != -1 && code != 0 && code != 89 && code != 68 &&
            (code < 101 || code > 103)) {
            std::fprintf(stderr, "a message with the code %d\n", code);
            std::abort();
        }
    }
    return 0;
}
