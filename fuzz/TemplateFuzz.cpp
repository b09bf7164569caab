/* TemplateFuzz.cpp - the template load handler on any template: its reading, expansion, settings, entries and formats */
#include "FuzzSupport.h"
#include "HandlerHost.h"
#include "Lumbra.h"
#include "TemplateFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {

/* The value lists a template may name, found beside the template in a
   directory of the fuzzer's own. (The working directory stays: libFuzzer
   writes its corpus by relative names.) */
const struct {
    const char *name;
    const char *text;
} lists[] = {
    {"a.txt", "a1\na2\n"},
    {"b.txt", "b1\r\nb2\r\n\r\nb3\n"},
    {"dup.txt", "x\ny\nx\n"},
    {"empty.txt", "\n\n"},
};

std::string directory;

void removeDirectory()
{
    for (const auto &l : lists)
        unlink((directory + "/" + l.name).c_str());
    unlink((directory + "/long.txt").c_str());
    unlink((directory + "/t.tmp").c_str());
    rmdir(directory.c_str());
}

const std::string &templatePath()
{
    static const std::string path = [] {
        directory = fuzz::scratchFile("lumbra");
        if (mkdir(directory.c_str(), 0700) != 0) {
            std::perror(directory.c_str());
            std::abort();
        }
        std::atexit(removeDirectory);
        for (const auto &l : lists)
            fuzz::putFile(directory + "/" + l.name, l.text);
        fuzz::putFile(directory + "/long.txt", std::string(700, 'v') + "\n");
        setenv("LUMBRA_SEED", "1", 1);
        return directory + "/t.tmp";
    }();
    return path;
}

/* A format the checker takes prints as printf prints it. */
void checkFormatAgainstPrintf(std::string_view text)
{
    lumbra::CheckedFormat format;
    size_t offset = 0;
    const std::string zeroTerminated(text);
    char expected[4096];
    if (lumbra::checkFormat(text, lumbra::ValueKind::Number, format, offset)) {
        std::string out;
        const long long value = -12345;
        if (!lumbra::appendNumber(format, value, out, sizeof expected))
            fuzz::broken("a checked number format did not print", nullptr);
        if (format.longs > 0)
            std::snprintf(expected, sizeof expected, zeroTerminated.c_str(), value);
        else
            std::snprintf(expected, sizeof expected, zeroTerminated.c_str(), static_cast<int>(value));
        if (out != expected)
            fuzz::broken(("a number format prints otherwise than printf: " + zeroTerminated).c_str(), nullptr);
    }
    if (lumbra::checkFormat(text, lumbra::ValueKind::Text, format, offset)) {
        std::string out;
        if (!lumbra::appendText(format, "text value", out, sizeof expected))
            fuzz::broken("a checked text format did not print", nullptr);
        std::snprintf(expected, sizeof expected, zeroTerminated.c_str(), "text value");
        if (out != expected)
            fuzz::broken(("a text format prints otherwise than printf: " + zeroTerminated).c_str(), nullptr);
    }
}

} // namespace

/* Byte 0: the switches (bit 0 "c", 1 "v", 2 "r", 3 "m"; bit 4: the host
   refuses every third entry). The rest: the template. Its first line, when
   it has no zero byte, is also tried as a format of both kinds. A template
   with a '/' is passed over: it could name any file of the machine as a
   value list. */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    if (firstLine.find('\0') == std::string_view::npos)
        checkFormatAgainstPrintf(firstLine);
    if (text.find('/') != std::string_view::npos)
        return 0;
    const std::string &path = templatePath();
    fuzz::putFile(path, text);

    const uint8_t bits = data[0];
    handler_test::HostOptions options;
    const char *letters[] = {"c", "v", "r", "m"};
    for (int i = 0; i < 4; ++i)
        if (bits & (1 << i))
            options.switches.emplace_back(letters[i]);
    const bool refuse = bits & 16;
    /* Every dn and value is a text of at most 1,023 bytes (a type is the
       name of a template line, as long as the line); the host stops a run
       after 50 entries, whatever the object count. */
    options.answer = [count = 0, refuse](const ChangeEntry &entry, RunStatus &) mutable {
        auto tooLong = [](size_t length) { return length > 1023; };
        if (!entry.dn || tooLong(std::char_traits<char>::length(entry.dn)))
            fuzz::broken("an entry's dn is missing or longer than 1,023 bytes", nullptr);
        for (LDAPMod **mod = entry.mods; mod && *mod; ++mod)
            for (berval **v = (*mod)->mod_bvalues; v && *v; ++v)
                if (tooLong((*v)->bv_len))
                    fuzz::broken("a value longer than 1,023 bytes", nullptr);
        ++count;
        if (count >= 50)
            return -1;
        return refuse && count % 3 == 0 ? 68 : 0;
    };
    static const handler_test::HandlerExports exports = {lumbraLangManInit, lumbraGetArguments,
                                                         lumbraValidateArguments, lumbraSourceHandler};
    HandlerContext context{};
    context.fileName = path.c_str();
    const handler_test::HostRun run = handler_test::runHandler(exports, context, options);
    fuzz::checkLdifLines(run.ldif);
    for (int code : run.codes)
        if (code != -1 && code != 0 && code != 68)
            fuzz::broken(("a message with the code " + std::to_string(code)).c_str(), run.messages.c_str());
    return 0;
}
