/* LumbraHostileTest.cpp - hostile templates and lists through tarnex: long lines and values, huge lists, the limits */
#include "TarnexRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tarnex_test::runTarnex;
using test_files::ScratchDir;
using test_files::writeFile;

// Writes the template to t.tmp in the scratch directory and runs tarnex on it there. LUMBRA_SEED=1
// fixes the random draws, so the same template gives the same output on every run.
test_files::ProgramResult load(const ScratchDir &dir, const std::string &text)
{
    writeFile(dir.path("t.tmp"), text);
    return runTarnex({"-S", "LOAD", "-f", "t.tmp"}, dir.path(), {"LUMBRA_SEED=1"});
}

// Builds the message tarnex prints when an expansion passes 1,023 characters: the attribute, the
// 1-based position, the value template on a line of its own, and a caret line of position - 1
// spaces so the caret stands under that character. For example, position 13 gives 12 spaces and
// then the caret.
std::string tooLong(const std::string &attribute, int position, const std::string &valueTemplate)
{
    return "Error expanding \"" + attribute + "\" at pos " + std::to_string(position) +
           ": Expanded text longer than 1023 characters.\n" + valueTemplate + "\n" +
           std::string(static_cast<size_t>(position - 1), ' ') + "^\n";
}

TEST(LumbraHostile, LongLinesAndValuesEndInARefusal)
{
    ScratchDir dir;
    const std::string x(10000, 'x');
    /* A value template of 10,000 characters: refused where it passes 1,023. */
    auto run = load(dir, "!OBJECTCOUNT=1\n!HOST=" + x + "\n#" + x + "\ndn: cn=a,o=test\ndescription: " + x + "\n");
    // Only the description line is refused, at position 1024, the first character past the limit.
    // The setting and the comment line of the same length bring no message.
    EXPECT_EQ(run.errors, tooLong("description", 1024, x));
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exitCode, 1);

    /* 10,000 characters without a colon, and a list name of 10,000. */
    run = load(dir, "!OBJECTCOUNT=1\n" + x + "\ndn: cn=a,o=test\n");
    // The faulty line is echoed whole, and the caret of a line fault stands at column 0.
    EXPECT_EQ(run.errors, "Error on line 2, Col 0: Missing name.\n" + x + "\n^\n");
    // A list name of 10,000 characters finds no values, so the run ends with status 1.
    run = load(dir, "!OBJECTCOUNT=1\ndn: cn=$R(" + x + "),o=test\n");
    EXPECT_EQ(run.errors, "No values in list: " + x + "\n");
    EXPECT_EQ(run.exitCode, 1);

    /* A value that makes the text too long only when it is drawn: the
       first reference (at reading) gives "<RANDOM>". */
    writeFile(dir.path("long.txt"), std::string(600, 'v') + "\n");
    // Each value of long.txt is 600 characters. The sn line cuts it to five with %.5s, but two
    // whole draws make 1,200, so the fault is at position 13, where the second $R(long.txt) begins
    // after the twelve characters of the first.
    run = load(dir, "!OBJECTCOUNT=3\ndn: cn=$C,o=test\nsn: $R(long.txt,%.5s)\ndescription: $R(long.txt)$R(long.txt)\n");
    EXPECT_EQ(run.errors, tooLong("description", 13, "$R(long.txt)$R(long.txt)"));
    EXPECT_EQ(run.output, "");
    // The first 17 characters of the sn template are the $R reference, so $C begins at position
    // 18. Its five drawn characters plus a counter printed 1,023 wide come to 1,028, past the
    // limit.
    run = load(dir, "!OBJECTCOUNT=1\ndn: cn=$C,o=test\nsn: $R(long.txt,%.5s)$C(%1023d)\n");
    EXPECT_EQ(run.errors, tooLong("sn", 18, "$R(long.txt,%.5s)$C(%1023d)"));
}

TEST(LumbraHostile, AMillionValuesAreTakenWhole)
{
    ScratchDir dir;
    std::string values;
    values.reserve(14000000);
    // Values are written from value999999 down to value0, at most twelve bytes a line, so the
    // reserve covers the whole file.
    for (int i = 999999; i >= 0; --i)
        values += "value" + std::to_string(i) + "\n";
    writeFile(dir.path("big.txt"), values);
    // Under a unique cycle the first three entries take the first three lines in file order, so
    // the expected dns show the list was read from its start.
    const auto run = load(dir, "!OBJECTCOUNT=3\n!UNICYCLE=big.txt\ndn: cn=$R(big.txt),o=test\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, "dn: cn=value999999,o=test\nchangetype: add\n\ndn: cn=value999998,o=test\nchangetype: "
                          "add\n\ndn: cn=value999997,o=test\nchangetype: add\n\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(LumbraHostile, SixtyFiveListsAndTwoHundredFiftySevenAttributes)
{
    ScratchDir dir;
    std::string text = "!OBJECTCOUNT=1\ndn: cn=x,o=test\n";
    // The 65th list, l64, is refused where a64 references it, at position 4, where its name starts
    // after "$R(". The 64 lists before it are taken.
    for (int i = 0; i < 65; ++i) {
        writeFile(dir.path("l" + std::to_string(i)), "v\n");
        text += "a" + std::to_string(i) + ": $R(l" + std::to_string(i) + ")\n";
    }
    auto run = load(dir, text);
    EXPECT_EQ(run.errors, "Error: Too many value lists.Error expanding \"a64\" at pos 4: Too many value lists.\n"
                          "$R(l64)\n   ^\n");
    EXPECT_EQ(run.exitCode, 1);

    text = "!OBJECTCOUNT=1\ndn: cn=x,o=test\n";
    for (int i = 0; i < 256; ++i)
        text += "a" + std::to_string(i) + ": v\n";
    run = load(dir, text);
    EXPECT_EQ(run.errors, "Error: Too many attributes.Error on line 258, Col 0: Too many attributes.\na255: v\n^\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(LumbraHostile, HelpShowsTheTitleSwitchesAndExample)
{
    // Runs without a scratch directory. -h prints the title, the four switches and an example
    // command, and ends with status 0.
    const auto run = runTarnex({"-S", "LOAD", "-h"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Lumbra Template Load Source Handler for LDAP Directories (version: 20112.62 )\n\n"
                          "  -c         continue after an error\n"
                          "  -v         run in verbose mode\n"
                          "  -r         remove records\n"
                          "  -m         modify records\n\n"
                          "To import random data according to a template to an LDAP server:\n"
                          "    tarnex -S LOAD -f users.tmp -D LDAP -s <server> -d \"cn=admin,o=example\" -w "
                          "<password>\n\n");
}

} // namespace
