/* FormatTest.cpp - printf formats compared by their arguments, reorder blocks read as positional formats, message_text's check */
#include "MsgFileTestSupport.h"
#include "Reorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace msgfiletest;

namespace {

// One comparison: text against the reference, with matches as the 1 or 0 that MsgFileFormatMatches
// must return.
struct MatchCase {
    const char *text;
    const char *reference;
    int matches;
};

// Texts match when they take the same list of argument types. A positional format matches a plain
// one; %hhd matches %d and %lf matches %f; %m and %% take no argument. A gap, a mix of positional
// and plain, one position with two types, an unknown conversion, a lone '%' and a position number
// that overflows all fail.
const MatchCase matchCases[] = {
    {"%2$s wurde von %1$s kopiert", "%s copied by %s", 1},
    {"%s", "%d", 0},
    {"%d%% fertig", "%d%% done", 1},
    {"%ld", "%d", 0},
    {"%lx", "%ld", 1},
    {"%hhd", "%d", 1},
    {"%c", "%d", 0},
    {"%lc", "%C", 1},
    {"%ls", "%S", 1},
    {"%zu", "%lu", 0},
    {"%jd", "%lld", 0},
    {"%lf", "%f", 1},
    {"%Lf", "%f", 0},
    {"%p", "%s", 0},
    {"%n", "%d", 0},
    {"%n", "%n", 1},
    {"%hhn", "%n", 0},
    {"%*d", "%d %d", 1},
    {"%2$*1$d", "%*d", 1},
    {"%1$.*2$s", "%s %d", 1},
    {"%1$s %1$s", "%s", 1},
    {"%1$s %s", "%s %s", 0},
    {"%1$s %3$s", "%s %s %s", 0},
    {"%1$s %1$d", "%s", 0},
    {"%s", "%1$s %s", 0},
    {"%m: %s", "%s", 1},
    {"%1$m %1$s", "%s", 0},
    {"%'d", "%d", 1},
    {"%y", "%d", 0},
    {"100%", "100%%", 0},
    {"%5%", "%%", 0},
    {"%hs", "%s", 0},
    {"%99999999999999999999$d", "%d", 0},
    {"", "", 1},
    {"plain", "%s", 0},
    {"%s %s", "%s", 0},
};

TEST(Format, TextsMatchWhenTheyTakeTheSameArguments)
{
    for (const MatchCase &c : matchCases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.reference);
        EXPECT_EQ(MsgFileFormatMatches(c.text, c.reference), c.matches);
    }
    // A null on either side never matches.
    EXPECT_EQ(MsgFileFormatMatches(nullptr, "%s"), 0);
    EXPECT_EQ(MsgFileFormatMatches("%s", nullptr), 0);
}

// block holds the reorder words, sizes gives the words that each kind of argument takes, and
// result is the positional text when made is true, or else the failure message.
struct ReorderCase {
    const char *name;
    std::string text;
    std::vector<unsigned char> block;
    msgfile::WordSizes sizes;
    const char *result; /* or the failure */
    bool made;
};

// Worked example: in the row with DvSysMsgWordSizes, %s takes places 1 and 2 and %ld places 3 and
// 4. Block {3,4,1,2} puts the long first, so %ld becomes %1$ld and %s becomes %2$s. With
// TvmWordSizes the two conversions take only 2 words, so the same block fails.
const ReorderCase reorderCases[] = {
    {"two strings", "%s wurde von %s kopiert", {2, 1}, msgfile::TvmWordSizes, "%2$s wurde von %1$s kopiert", true},
    {"a long and a string, two words each", "In %s sind %ld", {3, 4, 1, 2}, msgfile::DvSysMsgWordSizes,
     "In %2$s sind %1$ld", true},
    {"a '*' width is an argument of its own", "%d vor %-*s", {2, 3, 1}, msgfile::TvmWordSizes, "%3$d vor %2$-*1$s",
     true},
    {"%% stays", "%d%% von %s", {2, 1}, msgfile::TvmWordSizes, "%2$d%% von %1$s", true},
    {"three, rotated", "%c %e %s", {2, 3, 4, 1}, msgfile::TvmWordSizes, "%3$c %1$e %2$s", true},
    {"the words of other sizes", "In %s sind %ld", {3, 4, 1, 2}, msgfile::TvmWordSizes,
     "reorder block: 4 words, but the 2 conversions of the text take 2 (word sizes long 1, double 2, long double "
     "2, pointer 1)",
     false},
    {"a parameter named twice", "%s %s", {2, 2}, msgfile::TvmWordSizes,
     "reorder block: word 2 names the parameter at place 2 a second time", false},
    {"a place inside a parameter", "%ld %s", {2, 3, 4, 1}, msgfile::DvSysMsgWordSizes,
     "reorder block: word 1 names place 2, where no parameter of the text begins (word sizes long 2, double 4, "
     "long double 4, pointer 2)",
     false},
    {"a parameter's words out of order", "%ld %s", {1, 3, 3, 4}, msgfile::DvSysMsgWordSizes,
     "reorder block: words 1 to 2 do not name the 2 words of the parameter at place 1 in order", false},
    {"a '%' that begins nothing", "%s zu 100%! %s", {2, 1}, msgfile::TvmWordSizes,
     "reorder block: the '%' at byte 9 of the text after the block begins no conversion", false},
};

TEST(Format, ReorderBlocksBecomePositionalFormats)
{
    for (const ReorderCase &c : reorderCases) {
        SCOPED_TRACE(c.name);
        std::string out, failure;
        // The block goes in as a pointer and a length, and out and failure are filled in place of
        // a return value.
        const bool made = msgfile::positionalFormat(c.text, c.block.data(), c.block.size(), c.sizes, out, failure);
        EXPECT_EQ(made, c.made);
        // Checks only the field that applies: out on success, failure otherwise.
        EXPECT_EQ(made ? out : failure, c.result);
    }
}

/* A translation is handed out only when it takes the program's
   arguments; else the program's own text stands. */
TEST(Format, MessageTextHandsOutOnlyTranslationsThatTakeTheFallbacksArguments)
{
    test_files::ScratchDir dir;
    // Message 3 begins with a reorder block ahead of its text, so message_text must hand out the
    // positional form.
    test_files::writeFile(dir.path() + "/prog_de.msg",
                          buildFile(Kind::Tvm, {"%s wurde kopiert", "%n%s", "%d Dateien",
                                                std::string("LDH!\x02\x02\x01", 7) + "%s von %s"}));
    Environment env("de_DE.UTF-8");
    // 1 means the message file was found and opened, as CProgram also checks.
    ASSERT_EQ(message_open(dir.path().c_str(), "prog"), 1);
    EXPECT_STREQ(message_text(0, "%s copied"), "%s wurde kopiert");
    // The translation takes a string but the fallback an int, so the fallback is handed out.
    EXPECT_STREQ(message_text(0, "%d copied"), "%d copied");
    EXPECT_STREQ(message_text(1, "%s"), "%s");
    EXPECT_STREQ(message_text(2, "%d files"), "%d Dateien");
    // A long fallback does not match the translation's int, for the same reason.
    EXPECT_STREQ(message_text(2, "%ld files"), "%ld files");
    EXPECT_STREQ(message_text(2, "files"), "files");
    // The reorder block turns the stored text into a positional format, which then matches the two
    // plain %s.
    EXPECT_STREQ(message_text(3, "%s by %s"), "%2$s von %1$s");
    // With no fallback, nothing is handed out, not even a translation that exists.
    EXPECT_EQ(message_text(3, nullptr), nullptr);
    // Index 4 is past the four messages in the file, so the fallback stands.
    EXPECT_STREQ(message_text(4, "beyond the file"), "beyond the file");
}

} // namespace
