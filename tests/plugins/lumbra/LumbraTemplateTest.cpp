/* LumbraTemplateTest.cpp - templates through tarnex -S LOAD: the LDIF and the messages of every operator, setting and fault */
#include "TarnexRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using tarnex_test::ldifValues;
using tarnex_test::runTarnex;
using test_files::ProgramResult;
using test_files::ScratchDir;
using test_files::writeFile;

using Files = std::vector<std::pair<std::string, std::string>>;

/* Value lists most cases use. */
const Files lists = {{"a.txt", "a1\na2\n"}, {"b.txt", "b1\nb2\nb3\n"}, {"empty.txt", "\n\n"}};

/* Writes the lists and files into dir and runs tarnex on t.tmp there. */
ProgramResult load(const ScratchDir &dir, const Files &files, const std::vector<std::string> &switches = {},
                   const std::string &seed = "1")
{
    // The shared lists are written first, so a case file of the same name overwrites them.
    for (const auto &[name, text] : lists)
        writeFile(dir.path(name), text);
    for (const auto &[name, text] : files)
        writeFile(dir.path(name), text);
    // Switches are given without the dash, which is added here.
    std::vector<std::string> args = {"-S", "LOAD", "-f", "t.tmp"};
    for (const std::string &s : switches)
        args.push_back("-" + s);
    // The seed defaults to 1 so each case's random draws repeat.
    return runTarnex(args, dir.path(), {"LUMBRA_SEED=" + seed});
}

// Expected LDIF for entries that only add a dn: each dn gives a dn line, a "changetype: add" line
// and a blank line.
std::string adds(const std::vector<std::string> &dns)
{
    std::string out;
    for (const std::string &dn : dns)
        out += "dn: " + dn + "\nchangetype: add\n\n";
    return out;
}

// One row of the table. name labels failures, files are written beside the shared lists, switches
// go to tarnex, and ldif, errors and exitCode are the expected standard output, standard error and
// status.
struct Case {
    const char *name;
    Files files;
    std::vector<std::string> switches;
    std::string ldif;
    std::string errors;
    int exitCode;
};

// The Unique Count of 6 is the product of the unique cycle's list sizes, two values in a.txt times
// three in b.txt, which is below the OBJECTCOUNT of 10.
const char objectCountWarning[] =
    "WARNING:  The Object Count (10) is more than the Unique Count (6) in the tempalte.  This means you have a "
    "uniqueness requirement but not enough values in the tables specified.  So the Object Count is being set to the "
    "Unique Count.\n\n";

// In a cycle the head list moves on every entry, and the next list moves each time the head wraps.
// With a.txt (2 values) and b.txt (3 values) entries run a1-b1, a2-b1, a1-b2, a2-b2, a1-b3, a2-b3,
// and the seventh starts over at a1-b1. BLOCK=2 gives each value of a.txt to two entries in a row.
// A reference to its own line or a later one, such as $A(cn) on the cn line, is refused.
const Case cases[] = {
    {"a list's value reaches the dn through $A",
     {{"t.tmp", "# people\n!OBJECTCOUNT=3\n!CYCLE=names.txt\n\nsn: $R(names.txt)\ndn: cn=$A(sn),o=test\n"},
      {"names.txt", "Lee\nRay\n"}},
     {},
     "dn: cn=Lee,o=test\nchangetype: add\nsn: Lee\n\ndn: cn=Ray,o=test\nchangetype: add\nsn: Ray\n\n"
     "dn: cn=Lee,o=test\nchangetype: add\nsn: Lee\n\n",
     "",
     0},
    {"references to the line itself or a later one: status 13",
     {{"t.tmp", "!OBJECTCOUNT=1\ncn: $A(cn)\ndn: cn=$A(sn),o=test\nsn: x\n"}},
     {},
     "",
     "Error expanding \"cn\" at pos 4: Invalid attribute reference.\n$A(cn)\n   ^\n"
     "Error expanding \"dn\" at pos 7: Invalid attribute reference.\ncn=$A(sn),o=test\n      ^\n",
     1},
    {"the counter from COUNTER with a format",
     {{"t.tmp", "!COUNTER=5\n!OBJECTCOUNT=3\ndn: uid=user$C(%04d),o=test\nuid: user$C(%04d)\n"}},
     {},
     "dn: uid=user0005,o=test\nchangetype: add\nuid: user0005\n\ndn: uid=user0006,o=test\nchangetype: add\n"
     "uid: user0006\n\ndn: uid=user0007,o=test\nchangetype: add\nuid: user0007\n\n",
     "",
     0},
    {"a cycle carries from its head to the next list",
     {{"t.tmp", "!OBJECTCOUNT=7\n!CYCLE=a.txt,b.txt\ndn: cn=$R(a.txt)-$R(b.txt),o=test\n"}},
     {},
     adds({"cn=a1-b1,o=test", "cn=a2-b1,o=test", "cn=a1-b2,o=test", "cn=a2-b2,o=test", "cn=a1-b3,o=test",
           "cn=a2-b3,o=test", "cn=a1-b1,o=test"}),
     "",
     0},
    {"a unique cycle limits the object count",
     {{"t.tmp", "!OBJECTCOUNT=10\n!UNICYCLE=a.txt,b.txt\ndn: cn=$R(a.txt)-$R(b.txt),o=test\n"}},
     {},
     adds({"cn=a1-b1,o=test", "cn=a2-b1,o=test", "cn=a1-b2,o=test", "cn=a2-b2,o=test", "cn=a1-b3,o=test",
           "cn=a2-b3,o=test"}),
     objectCountWarning,
     0},
    {"a unique cycle's duplicate values are named",
     {{"t.tmp", "!OBJECTCOUNT=3\n!UNICYCLE=dup.txt\ndn: cn=$R(dup.txt),o=test\n"}, {"dup.txt", "x\ny\nx\nx\n"}},
     {},
     adds({"cn=x,o=test", "cn=y,o=test", "cn=x,o=test"}),
     "x: \"x\" is duplicate\nx: \"x\" is duplicate\n",
     0},
    {"a block list gives each value for BLOCK references",
     {{"t.tmp", "!OBJECTCOUNT=6\n!CYCLE=a.txt,BLOCK=2\ndn: cn=$R(a.txt),o=test\n"}},
     {},
     adds({"cn=a1,o=test", "cn=a1,o=test", "cn=a2,o=test", "cn=a2,o=test", "cn=a1,o=test", "cn=a1,o=test"}),
     "",
     0},
    {"a block list after a cycle head moves only by its references",
     {{"t.tmp", "!OBJECTCOUNT=5\n!CYCLE=a.txt,b.txt,BLOCK=3\ndn: cn=$R(a.txt)-$R(b.txt),o=test\n"}},
     {},
     adds({"cn=a1-b1,o=test", "cn=a2-b1,o=test", "cn=a1-b1,o=test", "cn=a2-b2,o=test", "cn=a1-b2,o=test"}),
     "",
     0},
    {"no dn line", {{"t.tmp", "!OBJECTCOUNT=1\ncn: x\n"}}, {}, "", "Error in template file: No dn attribute supplied.\n", 1},
    {"no blank after the colon: the caret at column 0",
     {{"t.tmp", "!OBJECTCOUNT=1\ncn:value\ndn: cn=a,o=test\nno colon\n"}},
     {},
     "",
     "Error on line 2, Col 0: Missing space.\ncn:value\n^\nError on line 4, Col 0: Missing name.\nno colon\n^\n",
     1},
    {"r: every entry deletes its dn",
     {{"t.tmp", "!OBJECTCOUNT=2\n!COUNTER=3\ndn: cn=u$C,o=test\nsn: x\n"}},
     {"r"},
     "dn: cn=u3,o=test\nchangetype: delete\n\ndn: cn=u4,o=test\nchangetype: delete\n\n",
     "",
     0},
    {"m: add, delete and replace lines switch the operation, each starting a group of its own",
     {{"t.tmp", "!OBJECTCOUNT=1\ndn: cn=a,o=test\ndescription: new\ndelete: mail\nreplace: x\nsn: Lee\nsn: Li\n"
                "add: x\ntelephoneNumber: 1\ndescription: again\n"}},
     {"m"},
     "dn: cn=a,o=test\nchangetype: modify\nadd: description\ndescription: new\n-\ndelete: mail\n-\nreplace: sn\n"
     "sn: Lee\nsn: Li\n-\nadd: telephoneNumber\ntelephoneNumber: 1\n-\nadd: description\ndescription: again\n-\n\n",
     "",
     0},
    {"without m those lines are attributes",
     {{"t.tmp", "!OBJECTCOUNT=1\ndn: cn=a,o=test\ndelete: mail\n"}},
     {},
     "dn: cn=a,o=test\nchangetype: add\ndelete: mail\n\n",
     "",
     0},
    {"formats, $$, and a range of one number",
     {{"t.tmp", "!OBJECTCOUNT=2\n!COUNTER=7\n!CYCLE=a.txt\nsn: $R(a.txt,%-4s|)\ndn: cn=$A(sn,%.2s)$$$C,o=test\n"
                "description: [$C(%+d)] [$C(%#x)] [$C(100%% %3d)] [$N(5-5)] [$N(5-5,%03d)]\n"}},
     {},
     "dn: cn=a1$7,o=test\nchangetype: add\nsn: a1  |\ndescription: [+7] [0x7] [100%   7] [5] [005]\n\n"
     "dn: cn=a2$8,o=test\nchangetype: add\nsn: a2  |\ndescription: [+8] [0x8] [100%   8] [5] [005]\n\n",
     "",
     0},
    {"settings that are unknown or not name=value",
     {{"t.tmp", "!OBJECTCOUNT=1\n!FOO=1\n!BAR\n!COUNTER=x\n!unicycle=a.txt\ndn: cn=a,o=test\n"}},
     {},
     "",
     "line 2: Unrecognized setting \"FOO\"\nline 3: Invalid setting\nline 4: Invalid setting\n"
     "line 5: Unrecognized setting \"unicycle\"\n",
     1},
    {"a cycle naming a list no line references",
     {{"t.tmp", "!OBJECTCOUNT=1\n!CYCLE=a.txt,nope.txt\ndn: cn=$R(a.txt),o=test\n"}},
     {},
     "",
     "Error in settings: Value list not found for \"nope.txt\"\n",
     1},
    {"a list in two cycles",
     {{"t.tmp", "!OBJECTCOUNT=1\n!cycle=a.txt\n!CYCLE=b.txt,A.TXT\ndn: cn=$R(a.txt)$R(b.txt),o=test\n"}},
     {},
     "",
     "Error in settings: Value list for \"A.TXT\" already in cycle\n",
     1},
    {"two unique cycles",
     {{"t.tmp", "!OBJECTCOUNT=1\n!UNICYCLE=a.txt\n!UNICYCLE=b.txt\ndn: cn=$R(a.txt)$R(b.txt),o=test\n"}},
     {},
     "",
     "Error in settings: Multiple \"unicycle\" values.\n",
     1},
    {"a block size of 0",
     {{"t.tmp", "!OBJECTCOUNT=1\n!CYCLE=a.txt,BLOCK=0\ndn: cn=$R(a.txt),o=test\n"}},
     {},
     "",
     "Error in settings: Invalid block size: 0\n",
     1},
    {"no object count: nothing to do", {{"t.tmp", "dn: cn=a,o=test\n"}}, {}, "", "", 0},
    {"an empty attribute value", {{"t.tmp", "!OBJECTCOUNT=1\ndn: cn=a,o=test\nsn: \n"}}, {}, "",
     "record: 1 has an invalid attribute\n", 1},
    {"verbose, going on after an entry the host refuses",
     {{"t.tmp", "!OBJECTCOUNT=2\ndn: cn=$C,o=test\nbad name: x\n"}},
     {"c", "v"},
     "",
     "tarnex: the entry \"cn=1,o=test\" is not written: the attribute type \"bad name\" cannot be written as LDIF\n"
     "ProcessEntry() failed with -9 continuing with the next entry\n"
     "tarnex: the entry \"cn=2,o=test\" is not written: the attribute type \"bad name\" cannot be written as LDIF\n"
     "ProcessEntry() failed with -9 continuing with the next entry\n",
     1},
    {"a refused entry ends the run without c",
     {{"t.tmp", "!OBJECTCOUNT=2\ndn: cn=$C,o=test\nbad name: x\n"}},
     {},
     "",
     "tarnex: the entry \"cn=1,o=test\" is not written: the attribute type \"bad name\" cannot be written as LDIF\n",
     1},
    {"verbose",
     {{"t.tmp", "!OBJECTCOUNT=2\ndn: cn=$C,o=test\n"}},
     {"v"},
     adds({"cn=1,o=test", "cn=2,o=test"}),
     "add completed successfully\nadd completed successfully\n",
     0},
};

TEST(LumbraTemplate, EveryOperatorSettingAndFault)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scratch directory, so files one case writes never reach the next.
        ScratchDir dir;
        const auto run = load(dir, c.files, c.switches);
        // In the m case, delete: mail becomes a group of its own. replace: x and add: x only set
        // the operation: the group is named after the next attribute, so sn: Lee and sn: Li form
        // one replace: sn group. Every group ends with a "-" line.
        EXPECT_EQ(run.output, c.ldif);
        // An entry the host refuses is reported on standard error. With c the run still reaches
        // the second entry but ends with status 1.
        EXPECT_EQ(run.errors, c.errors);
        // The case with no OBJECTCOUNT writes nothing and still ends with status 0.
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

TEST(LumbraTemplate, ValueListsAreFoundBesideTheTemplate)
{
    ScratchDir dir;
    // c.txt exists both in the working directory and beside the template in sub. The expected
    // cn=cwd shows the working directory's copy is taken, while d.txt, which is only in sub, is
    // found beside the template.
    const Files files = {{"c.txt", "cwd\n"},
                         {"sub/c.txt", "beside\n"},
                         {"sub/d.txt", "\r\nd\r\n"},
                         {"sub/t.tmp", "!OBJECTCOUNT=1\r\n\r\ndn: cn=$R(c.txt),o=test\r\nsn: $R(d.txt)\r\n"}};
    for (const auto &[name, text] : files)
        writeFile(dir.path(name), text);
    // The template and d.txt use CRLF line ends and blank lines, and the expected "sn: d" shows
    // the carriage returns and the empty line dropped. Each list has a single value, so no seed is
    // needed.
    const auto run = runTarnex({"-S", "LOAD", "-f", "sub/t.tmp"}, dir.path());
    EXPECT_EQ(run.output, "dn: cn=cwd,o=test\nchangetype: add\nsn: d\n\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
}

/* Each fault an expansion can find, with the place the caret shows. */
TEST(LumbraTemplate, ExpansionFaultsShowTheTemplateWithACaret)
{
    // position is the 1-based column of the caret: where the missing character should be, the bad
    // character, the start of a bad number, or, for a format, the format's start plus the offset
    // checkFormat reports. For example, $R(a.txt,%s%s) gives 10 + 2 = 12.
    const struct {
        const char *valueTemplate;
        int position;
        const char *status;
    } faults[] = {
        {"$N10-20)", 3, "Missing open paren."},
        {"x$R", 4, "Missing open paren."},
        {"$R(a.txt", 9, "Missing close paren."},
        {"$C(%d", 6, "Missing close paren."},
        {"$N(1O-20)", 5, "Invalid range."},
        {"$N(10-)", 7, "Invalid range."},
        {"$N(10-20x)", 9, "Invalid range."},
        {"$N(5-0)", 6, "Invalid range."},
        {"$N(1-99999999999)", 6, "Invalid range."},
        {"$N(x)", 4, "Missing range."},
        {"$N(-1-5)", 4, "Missing range."},
        {"$R()", 4, "Missing list name."},
        {"$A(,%s)", 4, "Missing list name."},
        {"$", 2, "Invalid operator."},
        {"a$c", 3, "Invalid operator."},
        {"$C(%n)", 4, "Invalid operator."},
        {"$C(%s%s)", 4, "Invalid operator."},
        {"$R(a.txt,%s%s)", 12, "Invalid operator."},
        {"$C(%999999d)", 8, "Invalid operator."},
        {"$N(1-5,%s)", 8, "Invalid operator."},
        {"$A(sn,%d)", 7, "Invalid operator."},
        {"$C()", 4, "Invalid operator."},
        {"$R(empty.txt)", 4, "No values in list."},
        {"$A(nobody)", 4, "Invalid attribute reference."},
    };
    // sn: x comes first, so $A(sn,%d) reaches a real attribute and fails only on its format.
    std::string text = "!OBJECTCOUNT=1\nsn: x\n";
    std::string expected;
    for (const auto &f : faults) {
        // Every description line comes before the dn, and each fault is reported in turn: a failed
        // line does not stop the lines after it.
        text += std::string("description: ") + f.valueTemplate + "\n";
        expected += "Error expanding \"description\" at pos " + std::to_string(f.position) + ": " + f.status + "\n" +
                    f.valueTemplate + "\n" + std::string(f.position - 1, ' ') + "^\n";
    }
    text += "dn: cn=a,o=test\n";
    ScratchDir dir;
    const auto run = load(dir, {{"t.tmp", text}});
    EXPECT_EQ(run.errors, expected);
    // No entry is written once any line has failed.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(LumbraTemplate, RandomNumbersStayInTheirRangeAndFollowTheSeed)
{
    ScratchDir dir;
    const Files files = {{"t.tmp", "!OBJECTCOUNT=1000\ndn: cn=$C,o=test\ndescription: $N(10-20)\nsn: $R(b.txt)\n"}};
    // 1,000 entries with seed 42: every number must lie in 10..20, all eleven values must come up,
    // and sn may take only the three values of b.txt.
    const auto run = load(dir, files, {}, "42");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> numbers = ldifValues(run.output, "description");
    ASSERT_EQ(numbers.size(), 1000u);
    std::set<int> seen;
    for (const std::string &n : numbers) {
        const int value = std::stoi(n);
        EXPECT_GE(value, 10);
        EXPECT_LE(value, 20);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 11u); /* every number of the range comes up */
    const std::vector<std::string> names = ldifValues(run.output, "sn");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"b1", "b2", "b3"}));

    // The same seed must give the same output byte for byte, and seed 43 a different one.
    EXPECT_EQ(load(dir, files, {}, "42").output, run.output);
    EXPECT_NE(load(dir, files, {}, "43").output, run.output);
    /* Without a seed, or with one that is no decimal number, the time chooses. */
    const auto unseeded = runTarnex({"-S", "LOAD", "-f", "t.tmp"}, dir.path(), {"LUMBRA_SEED=4x"});
    // A seed that is not a decimal number still lets the run finish with all 1,000 entries.
    EXPECT_EQ(unseeded.exitCode, 0);
    EXPECT_EQ(ldifValues(unseeded.output, "description").size(), 1000u);
}

TEST(LumbraTemplate, TheDnCarriesTheRandomValueOfAnEarlierLine)
{
    ScratchDir dir;
    const auto run =
        load(dir, {{"t.tmp", "!OBJECTCOUNT=50\nsn: $R(b.txt)\ncn: $R(b.txt)\ndn: cn=$A(sn),o=test\n"}}, {}, "7");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> dns = ldifValues(run.output, "dn");
    const std::vector<std::string> sns = ldifValues(run.output, "sn");
    const std::vector<std::string> cns = ldifValues(run.output, "cn");
    ASSERT_EQ(dns.size(), 50u);
    for (size_t i = 0; i < dns.size(); ++i) {
        EXPECT_EQ(dns[i], "cn=" + sns[i] + ",o=test");
        EXPECT_EQ(cns[i], sns[i]); /* a random list gives one value per entry */
    }
    // Over 50 entries sn takes more than one value, so the equalities above are not met by a
    // constant draw.
    EXPECT_GT(std::set<std::string>(sns.begin(), sns.end()).size(), 1u);
}

} // namespace
