/* ArgumentCheckTest.cpp - the usage and every argument check, in order, as the user sees them */
#include "KortelRun.h"

#include <gtest/gtest.h>

using namespace kortel_test;

namespace {

/* Files every case starts from; "sub" is a directory. */
const Tree startFiles = {
    {"A.c", "int main(void) { return 0; }\n"},
    {"B.c", "int b;\n"},
    {"B.MLC", "/* library */\n"},
    {"C.mlh", "/* library header */\n"},
    {"X.xlf", "old XLIFF file\n"},
    {"sub/keep", ""},
};

// One command line, run in a fresh scratch directory planted with startFiles; the test checks its
// output, its exit code and the directory tree it leaves behind.
struct Case {
    // Given to SCOPED_TRACE, so a failed expectation names the case it came from.
    const char *name;
    // The arguments as the user types them; the table mixes '-' and '/' prefixes and upper-case
    // spellings ("/i", "-UL", "/EM") and expects the same checks from each.
    std::vector<std::string> args;
    // Compared whole after expandUsage, so the text around the placeholder and its position both
    // count: "{USAGE}Never will be overlooked.\n" puts the usage before the -d line.
    std::string output; /* "{USAGE}" stands for the usage's output */
    // Every case in the table expects 1.
    int exitCode;
    // Each name is erased from startFiles before the comparison, so it must be a name planted
    // there; every other planted file must survive with its contents.
    std::vector<std::string> removed; /* files the run deletes */
};

// Two characters of "-d" plus 254 make 256, one past the 255 the error names;
// LimitsAcceptTheirLargestValues passes a 255-character -d.
const std::string longFlag = "-d" + std::string(254, 'x');
// The tag itself is 128 characters, one past the 127 allowed; the expected line drops the "-t"
// with substr(2).
const std::string longTag = "-t" + std::string(128, 'T');

// Each case runs alone in its own directory, so table order affects no result; a case with several
// faults shows which check comes first and whether it stops the run. The removed lists trace when
// the old X.xlf goes: a run failing on its source ("-i with a directory as source") keeps it, one
// that gets past -o deletes it even when a later label check fails, and a directory named by -o
// ("sub") is neither deleted nor emptied. The short argument lists mark the counts below which
// only the usage is shown: -i with five, -u with two, -em with one.
const Case cases[] = {
    /* Dispatch and usage */
    {"no arguments", {}, "{USAGE}", 1, {}},
    {"-h", {"-h"}, "{USAGE}", 1, {}},
    {"/?", {"/?"}, "{USAGE}", 1, {}},
    {"-H", {"-H"}, "{USAGE}", 1, {}},
    {"-? with more arguments", {"-?", "-sA.c"}, "{USAGE}", 1, {}},
    {"unknown mode", {"-x"}, "Error: Invalid option -x\n{USAGE}", 1, {}},
    {"mode without its dash", {"i"}, "Error: Invalid option i\n{USAGE}", 1, {}},
    {"-I selects the create run",
     {"-I", "-sMissing.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file Missing.c does not exist\n", 1, {}},
    {"/i selects the create run",
     {"/i", "/sMissing.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file Missing.c does not exist\n", 1, {}},

    /* Create run: sources and XLIFF file */
    {"-i with five arguments", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString"}, "{USAGE}", 1, {}},
    {"-i without a source first",
     {"-i", "-oX.xlf", "-sA.c", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source filename needs to be specified\n{USAGE}", 1, {}},
    {"-i with a directory as source",
     {"-i", "-ssub", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file sub is a directory\n", 1, {}},
    {"-i with a missing further source",
     {"-i", "-sA.c", "/sMissing.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file Missing.c does not exist\n", 1, {}},
    {"-i with a second library file, then a label missing",
     {"-i", "-sA.c", "-sB.MLC", "-sC.mlh", "-oX.xlf", "-pP", "-vV", "-ffTVM"},
     "Error: Only one MLC or MLH file is processed at a time.\n"
     "       source file \"C.mlh\" is ignored.\n"
     "Error: String type needs to be specified\n{USAGE}",
     1, {"X.xlf"}},
    {"-i skips a second library file even when it is missing",
     {"-i", "-sC.mlh", "-sGone.MLC", "-sMissing.c", "-oX.xlf", "-pP", "-vV", "-stMsgLib", "-ffTVM"},
     "Error: Only one MLC or MLH file is processed at a time.\n"
     "       source file \"Gone.MLC\" is ignored.\n"
     "Error: Source file Missing.c does not exist\n",
     1, {}},
    {"-ls list read up to -o",
     {"-i", "-lsA.c", "B.c", "B.MLC", "C.mlh", "-oX.xlf", "-pP", "-vV", "-ffTVM"},
     "Error: Only one MLC or MLH file is processed at a time.\n"
     "       source file \"C.mlh\" is ignored.\n"
     "Error: String type needs to be specified\n{USAGE}",
     1, {"X.xlf"}},
    {"-ls list with a missing entry",
     {"-i", "/LSA.c", "B.c", "Missing.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file Missing.c does not exist\n", 1, {}},
    {"-ls list with a missing first entry",
     {"-i", "-lsMissing.c", "B.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file Missing.c does not exist\n", 1, {}},
    {"-ls list running to the end",
     {"-i", "-lsA.c", "B.c", "A.c", "B.c", "A.c", "B.c"},
     "Error: XLIFF filename needs to be specified\n{USAGE}", 1, {}},
    {"-i with a flag where the XLIFF file belongs",
     {"-i", "-sA.c", "-c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: XLIFF filename needs to be specified\n{USAGE}", 1, {}},
    {"-i without -o", {"-i", "-sA.c", "-sB.c", "-sA.c", "-sB.c", "-sA.c", "-sB.c"},
     "Error: Missing parameter(s).\n{USAGE}", 1, {}},
    {"-i with nothing after -o", {"-i", "-sA.c", "-sB.c", "-sA.c", "-sB.c", "-sA.c", "-oX.xlf"},
     "Error: Missing parameter(s).\n{USAGE}", 1, {"X.xlf"}},
    {"-i with a directory as XLIFF file",
     {"-i", "-sA.c", "-osub", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: sub already exists and could not be deleted.\n"
     "       Please check file attributes.\n",
     1, {}},

    /* Labels, in their fixed places */
    {"program name missing", {"-i", "-sA.c", "-oX.xlf", "-vV", "-stCString", "-ffTVM", "-c"},
     "Error: Program name needs to be specified\n{USAGE}", 1, {"X.xlf"}},
    {"program version missing", {"-i", "-sA.c", "-oX.xlf", "-pP", "-stCString", "-ffTVM", "-c"},
     "Error: Program version needs to be specified\n{USAGE}", 1, {"X.xlf"}},
    {"-lg before -tv is out of place",
     {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-lg7", "-tv2", "-stCString", "-ffTVM"},
     "Error: String type needs to be specified\n{USAGE}", 1, {"X.xlf"}},
    {"file format missing", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-tv2", "-lg7", "-stCString"},
     "Error: File format needs to be specified\n{USAGE}", 1, {"X.xlf"}},
    {"file format past a flag", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-c"},
     "Error: File format needs to be specified\n{USAGE}", 1, {"X.xlf"}},

    /* Extractor flags */
    {"create run: unknown flag shows the usage alone, after the -d lines",
     {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", "-dNever", "-q"},
     "{USAGE}Never will be overlooked.\n", 1, {"X.xlf"}},
    {"create run: a flag without its dash",
     {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", "c"},
     "Error: Invalid option c\n{USAGE}", 1, {"X.xlf"}},
    {"-l39", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", "-l39"},
     "\nIllegal maximum length value\n", 1, {"X.xlf"}},
    {"-l without a number", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", "-L"},
     "\nIllegal maximum length value\n", 1, {"X.xlf"}},
    {"-t9X", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", "-t9X"},
     "\n9X is not a valid tag\n", 1, {"X.xlf"}},
    {"-tMY-TAG", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", "/TMY-TAG"},
     "\nMY-TAG is not a valid tag\n", 1, {"X.xlf"}},
    {"-t without a tag", {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", "-t"},
     "\n is not a valid tag\n", 1, {"X.xlf"}},
    {"a tag longer than 127 characters",
     {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", longTag},
     "\n" + longTag.substr(2) + " is not a valid tag: a tag has at most 127 characters\n", 1, {"X.xlf"}},
    {"a flag longer than 255 characters",
     {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM", longFlag},
     "Error: Option " + longFlag + " is longer than 255 characters\n{USAGE}", 1, {"X.xlf"}},

    /* Update runs: sources and XLIFF file */
    {"-u with two arguments", {"-u", "-sA.c"}, "{USAGE}", 1, {}},
    {"-ul with six arguments", {"-ul", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString"}, "{USAGE}", 1, {}},
    {"-uol with five arguments", {"-uol", "-oX.xlf", "-pP", "-vV", "-stCString"}, "{USAGE}", 1, {}},
    {"-u without a source first", {"-u", "-oX.xlf", "-sA.c"},
     "Error: Source filename needs to be specified\n{USAGE}", 1, {}},
    {"-ul without a source first", {"-UL", "-oX.xlf", "-sA.c", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source filename needs to be specified\n{USAGE}", 1, {}},
    {"-u with a missing XLIFF file", {"-u", "-sA.c", "-oMissing.xlf"},
     "Error: Missing.xlf does not exist.\n", 1, {}},
    {"-u with a directory as XLIFF file", {"/u", "-sA.c", "/osub"}, "Error: sub is a directory.\n", 1, {}},
    {"-u with a missing source", {"-u", "-sMissing.c", "-oX.xlf"},
     "Error: Source file Missing.c does not exist\n", 1, {}},
    {"-u with a flag where the XLIFF file belongs", {"-u", "-sA.c", "-e", "-oX.xlf"},
     "Error: XLIFF filename needs to be specified\n{USAGE}", 1, {}},
    {"-u with a list running to the end", {"-u", "-lsA.c", "B.c"},
     "Error: XLIFF filename needs to be specified\n{USAGE}", 1, {}},
    {"-uol ignores the source and checks the XLIFF file",
     {"-uol", "-sA.c", "-oMissing.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file is ignored\nError: Missing.xlf does not exist.\n", 1, {}},
    {"-uol does not read the source it ignores",
     {"-uol", "-sMissing.c", "-oMissing.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file is ignored\nError: Missing.xlf does not exist.\n", 1, {}},
    {"-uol skips an ignored list",
     {"-uol", "-lsMissing.c", "Gone.c", "-oMissing.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file is ignored\nError: Missing.xlf does not exist.\n", 1, {}},
    {"-uol checks a further source",
     {"-uol", "-sA.c", "-sMissing.c", "-oX.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Source file is ignored\nError: Source file Missing.c does not exist\n", 1, {}},
    {"-uol with the XLIFF file first", {"-uol", "-oMissing.xlf", "-pP", "-vV", "-stCString", "-ffTVM"},
     "Error: Missing.xlf does not exist.\n", 1, {}},
    {"-uol with neither source nor XLIFF file first",
     {"-uol", "-pP", "-oX.xlf", "-vV", "-stCString", "-ffTVM"},
     "Error: XLIFF filename needs to be specified\n{USAGE}", 1, {}},

    /* Message-file run: its first checks */
    {"-em with one argument", {"-em", "-sX.xlf"}, "{USAGE}", 1, {}},
    {"-em without -s first", {"-EM", "-oOUT", "-sX.xlf"},
     "Error: XLIFF filename needs to be specified\n{USAGE}", 1, {}},
    {"-em with a missing XLIFF file", {"/em", "-sMissing.xlf", "-oOUT"},
     "Error: XLIFF file Missing.xlf does not exist\n", 1, {}},
    {"-em with a directory as XLIFF file", {"-em", "-ssub", "-oOUT"},
     "Error: XLIFF file sub is a directory\n", 1, {}},
};

// All cases share one TEST; EXPECT rather than ASSERT lets a failing case report and the loop go
// on to the next.
TEST(ArgumentCheck, EachCheckPrintsItsLinesAndTouchesOnlyWhatItMay)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so no case sees files an earlier one created or deleted.
        ScratchDir dir;
        plant(dir.path(), startFiles);
        // Any file left behind by the run, such as an OUT from an -em case, would show up in the
        // snapshot below.
        const RunResult r = runKortel(dir.path(), c.args);

        // The placeholder is expanded only in the expectation; r.output holds the program's real
        // text.
        EXPECT_EQ(r.output, expandUsage(c.output));
        EXPECT_EQ(r.exitCode, c.exitCode);

        // Tree pairs each name with its contents, so the comparison also catches a planted file
        // that was rewritten, not only one deleted or added.
        Tree after = startFiles;
        for (const std::string &name : c.removed)
            after.erase(name);
        // The whole directory is compared, sub/keep included, so a run that removes or empties
        // "sub" fails here.
        EXPECT_EQ(snapshot(dir.path()), after);
    }
}

/* A -t exactly as long as the tag field holds, and -l40, are accepted:
   the run reaches the extractor. */
TEST(ArgumentCheck, LimitsAcceptTheirLargestValues)
{
    // Same starting files as the table, so only the limit values differ from the create-run cases.
    ScratchDir dir;
    plant(dir.path(), startFiles);
    // 127 is the tag length refused one above it by the longTag case.
    const std::string tag = "-t" + std::string(127, 'T');
    // -l40 sits one above the -l39 the table rejects; the -d argument of "-d" and 253 characters
    // is 255 long, one short of longFlag.
    const RunResult r = runKortel(dir.path(), {"-i", "-sA.c", "-oX.xlf", "-pP", "-vV", "-stCString",
                                               "-ffTVM", "-l40", tag, "-d" + std::string(253, 'd')});
    // Each check looks for a fragment of one rejection message and prints the whole output when it
    // fails, so the offending line is visible.
    EXPECT_EQ(r.output.find("Illegal"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("not a valid tag"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("longer than"), std::string::npos) << r.output;
    // The -d value is echoed only once the extractor runs, so finding the 253 'd's there shows
    // every argument check passed.
    EXPECT_NE(r.output.find(std::string(253, 'd') + " will be overlooked.\n"), std::string::npos);
}

} // namespace
