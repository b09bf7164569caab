/* ExportFlagsTest.cpp - message-file flags apply in argument order; bad ones stop the run */
#include "Kortel.h"
#include "KortelRun.h"
#include "TMsgExp.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Each row starts from the word sizes of a message-file format, applies the flags in the order
// given, and gives the long, double, long double and pointer word counts expected after the last
// flag.
struct Case {
    const char *name;
    std::vector<std::string> flags;
    const char *format;
    std::array<int, 4> words; /* long, double, long double, pointer */
};

// The order rows show that the last flag wins: "-d then -w" starts from DVSysMsg {2,4,4,2}, and
// the later -w leaves the Watcom {1,2,2,1}. "-d then /N" changes only the pointer words of the DOS
// sizes. The flags are accepted with '/' and in either case.
const Case cases[] = {
    {"TVM defaults", {}, "TVM", {1, 2, 2, 1}},
    {"DVSysMsg defaults", {}, "DVSysMsg", {2, 4, 4, 2}},
    {"ZUVAve defaults", {}, "ZUVAve", {2, 1, 1, 2}},
    {"-d then -w: Watcom", {"-d", "-w"}, "DVSysMsg", {1, 2, 2, 1}},
    {"-w then -d: DOS", {"-w", "-d"}, "TVM", {2, 4, 4, 2}},
    {"-d then -n: near pointers", {"-d", "/N"}, "TVM", {2, 4, 4, 1}},
    {"-b: Borland long double", {"-B"}, "TVM", {1, 2, 5, 1}},
    {"-f: far pointers", {"-f"}, "TVM", {1, 2, 2, 2}},
};

// The pointers point into the strings' own buffers, so args must outlive the result and must not
// be resized. No null entry is appended, so callers pass the count separately.
std::vector<char *> argv(std::vector<std::string> &args)
{
    std::vector<char *> out;
    for (std::string &a : args)
        out.push_back(a.data());
    return out;
}

TEST(ExportFlags, WordSizesFollowTheFormatAndTheFlagsInOrder)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMsgExp exporter;
        // The starting sizes come from the format table, so a row without flags checks the table
        // entry itself.
        exporter.SetWordSizes(MsgFileFormats[FindMsgFileFormat(c.format)]);
        // This copy is needed because argv takes non-const strings and the row is const.
        std::vector<std::string> flags = c.flags;
        std::vector<char *> args = argv(flags);
        // 1 means every flag was accepted.
        ASSERT_EQ(ParseExportFlags(exporter, static_cast<int>(args.size()), args.data()), 1);
        EXPECT_EQ((std::array<int, 4>{exporter.longWords, exporter.doubleWords,
                                      exporter.longDoubleWords, exporter.pointerWords}),
                  c.words);
    }
}

TEST(ExportFlags, SettingsOfTheOtherFlags)
{
    TMsgExp exporter;
    // The expected values are the four settings after these four flags are parsed.
    std::vector<std::string> flags = {"-%", "/e", "-I", "-t"};
    std::vector<char *> args = argv(flags);
    ASSERT_EQ(ParseExportFlags(exporter, 4, args.data()), 1);
    EXPECT_EQ(exporter.doublePercent, 0);
    EXPECT_EQ(exporter.numberBadMessages, 1);
    EXPECT_EQ(exporter.includeInternal, 0);
    EXPECT_EQ(exporter.useTranslation, 1);
}

TEST(ExportFlags, AnUnknownFlagIsNamedAndTheUsageShown)
{
    // The bad lists are an unknown letter after a valid flag, an argument without a leading dash,
    // and a lone dash. Only the last argument is named in the error, so "-t" ahead of "-x" is
    // accepted first.
    const std::vector<std::string> bad[] = {{"-t", "-x"}, {"t"}, {"-"}};
    for (std::vector<std::string> flags : bad) {
        SCOPED_TRACE(flags.back());
        TMsgExp exporter;
        std::vector<char *> args = argv(flags);
        // The error and the usage both go to standard output, and the captured text must equal
        // them exactly, in that order.
        testing::internal::CaptureStdout();
        const int ok = ParseExportFlags(exporter, static_cast<int>(args.size()), args.data());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(out, "Error: Invalid option " + flags.back() + "\n" + kortel_test::usageText());
    }
}

} // namespace
