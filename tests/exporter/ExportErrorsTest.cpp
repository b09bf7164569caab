/* ExportErrorsTest.cpp - every failure of a writer: its exact line, result 0, and no file written */
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>

using namespace exporttest;

namespace {

// Format indices into MsgFileFormats; writeFile runs TVM for 0, DVSysMsg for 1 and ZUVAve for any
// other value.
constexpr int Tvm = 0, Dv = 1, Zuv = 2;

// One failure scenario, run once per format: expected is the exact text the writer must leave in
// the message buffer, and sourceIsReference is copied into the exporter before the run.
struct ErrorCase {
    const char *name;
    std::vector<Msg> msgs;
    const char *flags;
    char type;
    int count;
    std::string expected;
    int sourceIsReference = 1;
};

/* n placeholders of one specification, and their references in reverse. */
std::string manyPlaceholders(int n, const char *spec)
{
    std::string out;
    for (int i = 1; i <= n; ++i)
        out += "<x id=\"" + std::to_string(i) + "\" ts=\"" + spec + "\" />";
    return out;
}
// Every placeholder uses %Lf and the ids run from n down to 1, so each reference moves a parameter
// when paired with a manyPlaceholders source.
std::string reversedReferences(int n)
{
    std::string out;
    for (int i = n; i >= 1; --i)
        out += "<x id=\"" + std::to_string(i) + "\" ts=\"%Lf\" />";
    return out;
}

const std::string Long2000(2000, 'a');
const std::string Long1999(1999, 'a');
const std::string Spec42 = "%" + std::string(40, '0') + "d"; /* 42 bytes for each <1> */
/* With -b a %Lf takes 5 words: 51 of them 255 words, a %d more 256. */
const std::string Words255 = manyPlaceholders(51, "%Lf");
const std::string Words256 = Words255 + R"(<x id="52" ts="%d" />)";
const std::string Reversed51 = reversedReferences(51);
// Paired with Words256, whose 52 placeholders it references in reverse.
const std::string Reversed52 = reversedReferences(52);
// Concatenates n copies of text; n of zero or less gives an empty string.
std::string repeated(std::string_view text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}
const std::string Uses190 = repeated(R"(<x id="1" ts="%d" />)", 190);
// With -t each of the 190 references in Uses190 is written with this 42-byte specification: 190 ×
// 42 = 7980 bytes, past the 3,999-byte limit.
const std::string Source42 = "<x id=\"1\" ts=\"" + Spec42 + "\" />";

// count is passed to the writer as its record count; the INT_MAX case fails on the slot table
// alone, before any text is sized.
const ErrorCase errorCases[] = {
    {"empty list", {}, "", 'S', 0, "Error: Unable to set to the first record.\r\n"},
    {"no record of the exported type", {{'S', 1, "A"}}, "", 'M', 1,
     "Error: Unable to get next record.\r\n"},
    {"the run ends before count", {{'M', 1, "A"}, {'M', 2, "B"}}, "", 'M', 3,
     "Error: Unable to get next record.\r\n"},
    {"a record of the other type ends the run", {{'M', 1, "A"}, {'M', 2, "B"}, {'S', 3, "C"}}, "", 'M',
     3, "Error: Unable to get next record.\r\n"},
    {"no % after a placeholder of the source", {{'M', 1, R"(Size <x id="1" ts="d" />)"}}, "", 'M', 1,
     "Error: Could not convert XLIFF string spec into source string.\r\n"},
    {"a source placeholder running past the end", {{'M', 1, R"(Size <x id="1" ts="%d)"}}, "", 'M', 1,
     "Error: Could not convert XLIFF string spec into source string.\r\n"},
    {"a broken translation placeholder fails even without -t",
     {{'M', 1, "Size", R"(Gr<x id="1" ts="%d")"}}, "", 'M', 1,
     "Error: Could not convert XLIFF string spec into translation string.\r\n"},
    {"a broken German source placeholder", {{'M', 1, R"(Gr<x id="1" ts="%d")"}}, "", 'M', 1,
     "Error: Could not convert XLIFF string spec into translation string.\r\n", 0},
    {"a translation missing a parameter",
     {{'M', 1, R"(<x id="1" ts="%s" /> and <x id="2" ts="%s" />)", R"(<x id="1" ts="%s" /> und)", 2}},
     "t", 'M', 1, "Error: Could not find parameter id=2 in message 1\r\n"},
    {"a reference beyond the source's specifications",
     {{'M', 1, R"(<x id="1" ts="%s" />)", R"(<x id="1" ts="%s" /> <x id="2" ts="%s" />)", 2}}, "t", 'M',
     1, "Error: Unable to find parameter 2 in message 1\r\n"},
    {"a German source referring to a placeholder it lacks",
     {{'M', 4, R"(A <x id="1" ts="%s" /> <2>)", "", 2}}, "", 'M', 4,
     "Error: Unable to find parameter 2 in message 4\r\n", 0},
    {"%ls is no specification of the exporter", {{'M', 1, R"(<x id="1" ts="%ls" />)", "", 1}}, "", 'M',
     1, "Error: Invalid parameter spec for paramter 1 in message 1\r\n", 0},
    {"two records with one number", {{'M', 1, "A"}, {'M', 2, "B"}, {'M', 3, "C"}}, "", 'M', 3,
     "Error: Message #2 is duplicated\r\n"},
    {"a source over 1,999 bytes", {{'M', 1, Long2000.c_str()}}, "", 'M', 1,
     "Error: Message #1 is too long to export: its source text holds more than 1999 bytes.\r\n"},
    {"a translation over 1,999 bytes", {{'M', 1, "A", Long2000.c_str()}}, "t", 'M', 1,
     "Error: Message #1 is too long to export: its translated text holds more than 1999 bytes.\r\n"},
    {"a German source over 1,999 bytes", {{'M', 1, Long2000.c_str()}}, "", 'M', 1,
     "Error: Message #1 is too long to export: its source text holds more than 1999 bytes.\r\n", 0},
    {"a written text over 3,999 bytes",
     {{'M', 1, Source42.c_str(), Uses190.c_str(), 1}}, "t", 'M', 1,
     "Error: Message #1 is too long to export: its written text holds more than 3999 bytes.\r\n"},
    {"a reorder block of 256 words", {{'M', 1, Words256.c_str(), Reversed52.c_str(), 52}}, "tb",
     'M', 1,
     "Error: Parameters of message 1 take more than 255 words and cannot be reordered\r\n"},
    {"a count whose slots alone pass 2 GB", {{'M', 1, "A"}}, "", 'M', INT_MAX,
     "Error: The output file would be larger than 2 GB.\r\n"},
};

TEST(ExportErrors, EveryFailureReportsItsLineAndWritesNothing)
{
    for (int format : {Tvm, Dv, Zuv}) {
        for (const ErrorCase &c : errorCases) {
            SCOPED_TRACE(std::string(MsgFileFormats[format].name) + ": " + c.name);
            loadRecords(c.msgs);
            // AddRecord refuses a second number 2, so records 1, 2 and 3 are loaded and the third
            // one reached is renumbered to 2 afterwards.
            if (std::string_view(c.name) == "two records with one number") {
                /* The library refuses equal numbers; change one in place. */
                Rec_Info *rec = nullptr;
                ASSERT_EQ(SetFirstRec(), 1);
                for (int i = 0; i < 3; ++i)
                    ASSERT_EQ(GetNextRecInfo(&rec), 1);
                rec->msgNum = 2;
            }
            Exporter e;
            setUp(e.exp, format, c.flags);
            e.exp.sourceIsReference = c.sourceIsReference;
            // Starts at 1 so that the check for 0 proves the writer set it.
            int result = 1;
            const std::string bytes = writeFile(e.exp, format, c.count, c.type, result);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(e.exp.errorFlag, 1);
            EXPECT_EQ(e.buf, c.expected);
            // On every failure the file must stay empty.
            EXPECT_EQ(bytes, "");
        }
    }
}

// Each text sits exactly at its limit and must be written: 100 references × 38 bytes = 3800, plus
// 197 letters = 3997, plus the percent sign written as two bytes = 3999.
TEST(ExportErrors, TextsAtTheLimitsAreWritten)
{
    /* 100 references of 38 bytes, 197 letters and a doubled percent sign. */
    const std::string source38 = "<x id=\"1\" ts=\"%" + std::string(36, '0') + "d\" />";
    const std::string uses = repeated(R"(<x id="1" ts="%d" />)", 100) + std::string(197, 'b') + "%";
    const struct {
        const char *name;
        Msg msg;
        const char *flags;
        // Bytes of the one written text, without its zero terminator.
        size_t length;
    } cases[] = {
        {"source of 1,999 bytes", {'M', 1, Long1999.c_str()}, "", 1999},
        {"translation of 1,999 bytes", {'M', 1, "A", Long1999.c_str()}, "t", 1999},
        {"written text of 3,999 bytes",
         {'M', 1, source38.c_str(), uses.c_str(), 1},
         "t", 3999},
        {"reorder block of 255 words", {'M', 1, Words255.c_str(), Reversed51.c_str(), 51}, "tb",
         4 + 1 + 255 + 51 * 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        loadRecords({c.msg});
        Exporter e;
        setUp(e.exp, Tvm, c.flags);
        int result = 0;
        const std::string bytes = writeFile(e.exp, Tvm, 1, 'M', result);
        EXPECT_EQ(result, 1);
        EXPECT_STREQ(e.buf, "");
        // 118-byte TVM header, one 4-byte slot, the text, then its zero terminator.
        EXPECT_EQ(bytes.size(), 118 + 4 + c.length + 1);
    }
}

/* A file that takes no byte, and one that takes 100 bytes of the file. */
TEST(ExportErrors, ShortWritesAreReported)
{
    loadRecords({{'M', 1, "A"}});
    {
        // Every write to /dev/full fails, so the writer fails on its first write.
        const int fd = open("/dev/full", O_WRONLY);
        ASSERT_GE(fd, 0);
        Exporter e;
        EXPECT_EQ(e.exp.TVM(fd, 1, 'M', "P", 4, "1", "1"), 0);
        EXPECT_STREQ(e.buf, "Error: Unable to write to output file\r\n");
        close(fd);
    }
    {
        FILE *file = tmpfile();
        ASSERT_NE(file, nullptr);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Ignored SIGXFSZ makes a write past the size limit fail with an error instead of ending
        // the process.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // The first 100 bytes land and later writes fail; the limit and handler are restored
        // before any check, so a failed expectation leaves the process unaffected.
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
        Exporter e;
        const int result = e.exp.ZUVAve(fileno(file), 1, 'M', "P", 4, "1", "1");
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(result, 0);
        EXPECT_STREQ(e.buf, "Error: Unable to write to output file\r\n");
        // The bytes written before the failure remain in the file.
        EXPECT_EQ(lseek(fileno(file), 0, SEEK_END), 100);
        fclose(file);
    }
}

} // namespace
