/* ConvertTest.cpp - whole conversion runs: databases built with mdbtool, XLIFF files and log texts compared whole
 *
 * Each case has a folder data/<case> holding every file the run leaves
 * beside its inputs (the XLIFF files, Holvane.log), byte for byte. With
 * TOOLCHAIN_UPDATE_EXPECTED set, the folders are written from the runs
 * instead: read them before committing them.
 */
#include "ConverterFixture.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace converter_test;
namespace fs = std::filesystem;

// Returns a copy of m with only its flags replaced, so a message can be built inside a list.
Message withFlags(Message m, int flags)
{
    m.flags = flags;
    return m;
}

// Sets parameter count, translation, note and parameter notes on a copy of m; the last two default
// to empty.
Message with(Message m, int params, const std::string &translation, const std::string &note = "",
             const std::string &paramNotes = "")
{
    m.params = params;
    m.translation = translation;
    m.note = note;
    m.paramNotes = paramNotes;
    return m;
}

/* The messages of most cases: every field and flag, in no particular order. */
std::vector<Message> variedMessages()
{
    // Carries a translation and has shortText set, the only one of the list with it.
    Message shortText = with(message(0, 3, "Short one"), 0, "Court");
    shortText.shortText = true;
    // Sets maxLength and line, fields the other messages keep as message() made them.
    Message capped = message(0, 4, "Capped");
    capped.maxLength = 2500;
    capped.line = 77;
    // The list holds entries made by message(2, 1) and message(2, 2) but none numbered 9, so only
    // LONGNAME.2 has a counterpart.
    Message longNamed = message(3, 2, "From a long name");
    longNamed.srcFile = "LONGNAME.2";
    Message unknownLongName = message(3, 1, "No such long name");
    unknownLongName.srcFile = "LONGNAME.9";
    // withFlags with 0 on both long-name entries replaces whatever flags message() gave them.
    return {
        with(message(0, 2, "Second"), 0, "Deuxi\x8Ame", "A note", "No parameters"),
        shortText,
        withFlags(message(0, 1, "Internal, length preceded, not translated"), 0x0082),
        message(0, -1, "Numbered -1: skipped"),
        capped,
        withFlags(message(2, 1, "first_long_source_name.c"), 0),
        withFlags(message(2, 2, "second_long_source_name.c"), 0),
        longNamed,
        unknownLongName,
    };
}

// One conversion run: the databases mdbtool loads first, the names handed to convert(), its
// settings, files written beforehand, and the expected result.
struct Case {
    const char *name;
    // Each pair is a database file name and the export text loaded into it.
    std::vector<std::pair<std::string, std::string>> databases; /* name, export */
    // Need not name a loaded database: "texts" has no extension and "gone.mdb" is never made.
    std::vector<std::string> run;
    ConverterSettings settings;
    // Written before the databases are loaded, so they count as inputs.
    std::vector<std::pair<std::string, std::string>> before; /* files there before the run */
    // Compared with convert()'s return value, and it picks the window's expected last line.
    bool succeeds;
};

// Builds every case; the expected files of each lie under data/<name>.
std::vector<Case> cases()
{
    // A default-constructed IdRecord serves as french; english and german change its language,
    // options and module.
    const IdRecord french;
    IdRecord english;
    english.language = 4;
    english.options = "0";
    IdRecord german;
    german.language = 7;
    german.module = "PROG";
    german.options = "/fZUVAve";
    // Exported once and reused by the four cases that run MSGS.mdb with different settings.
    const std::string varied = mdb_files::exportOf(french, variedMessages());

    // Reused for number 10 with two parameters and a translation whose placeholders <2> and <1>
    // stand in reverse order.
    Message value = message(0, 10, "Value %d of %s");
    std::vector<Message> texts = {
        with(value, 2, "Wert <2> von <1>"),
        with(message(0, 11, "Value %d of %s"), 0, "<1> stays"),
        with(message(0, 12, "100%% and %q and %d"), 2, "<1>, <3> and <1>"),
        with(message(0, 13, "Tab\there, new line\n, \\h and \\, escape \x1b, \xff"), 0, "a < b & c \"q\" 'a'"),
        with(message(0, 14, "Notes"), 0, "", "Tab\there 'quoted'\r\n", "<1> is the 'count'\n"),
    };
    // An empty text with flags 0x0003, in a case that must fail.
    Message emptyLengthPreceded = withFlags(message(0, 2, ""), 0x0003);
    // Shares number 1 with "First", so duplicate-number must fail.
    Message duplicate = message(0, 1, "Second with number 1");
    Message longSource = message(0, 1, "Long source");
    // Paired in long-name-too-long with a name of 54 characters: 52 n's plus ".c".
    longSource.srcFile = "LONGNAME.1";
    Message missingZero = message(0, 1, "no zero");

    std::string noZero = mdb_files::messageRecord(missingZero);
    // Drops the record's last byte, so it no longer ends as messageRecord wrote it.
    noZero.pop_back();
    // This exportOf takes raw records, the identification record first.
    const std::string damaged = mdb_files::exportOf({mdb_files::idRecord(), noZero});

    ConverterSettings native;
    native.nativeSettings = true;
    ConverterSettings destination;
    destination.destination = "out/";

    // Cases without databases get their inputs from before alone; missing-database names a file
    // that is never made.
    return {
        {"varied", {{"MSGS.mdb", varied}}, {"MSGS.mdb"}, {}, {}, true},
        {"texts", {{"texts.mdb", mdb_files::exportOf(french, texts)}}, {"texts"}, {}, {}, true},
        {"english-no-options", {{"en.MDB", mdb_files::exportOf(english, {message(3, 1, "Hello")})}}, {"en.MDB"}, {}, {}, true},
        {"only-the-format-option", {{"de.mdb", mdb_files::exportOf(german, {message(0, 1, "Hallo")})}}, {"de.mdb"}, {}, {}, true},
        {"native-settings", {{"MSGS.mdb", varied}}, {"MSGS.mdb"}, native, {}, true},
        {"native-settings-rename-fails", {{"MSGS.mdb", varied}}, {"MSGS.mdb"}, native, {{"MSGS_fr.xlf", "earlier"}}, true},
        {"destination", {{"MSGS.mdb", varied}}, {"MSGS.mdb"}, destination, {{"out/keep", ""}}, true},
        {"two-databases-counted-apart",
         {{"a.mdb", mdb_files::exportOf(french, {message(0, 5, "S5"), message(3, 2, "M2")})},
          {"b.mdb", mdb_files::exportOf(english, {message(3, 7, "M7")})}},
         {"a.mdb", "b.mdb"}, {}, {}, true},
        {"length-preceded-empty-text", {{"lp.mdb", mdb_files::exportOf(french, {message(0, 1, "one"), emptyLengthPreceded})}}, {"lp.mdb"}, {}, {}, false},
        {"duplicate-number", {{"dup.mdb", mdb_files::exportOf(french, {message(0, 1, "First"), duplicate})}}, {"dup.mdb"}, {}, {}, false},
        {"not-an-mdb-file", {}, {"notes.txt", "other.MDB"}, {}, {{"notes.txt", "text"}}, false},
        {"missing-database", {}, {"gone.mdb"}, {}, {}, false},
        {"not-a-database", {}, {"text.mdb"}, {}, {{"text.mdb", "MSG(\"not a database\");\n"}}, false},
        {"no-messages", {{"empty.mdb", mdb_files::exportOf(french, {message(2, 1, "name.c")})}}, {"empty.mdb"}, {}, {}, false},
        {"no-identification-record", {{"none.mdb", "\x1a"}}, {"none.mdb"}, {}, {}, false},
        {"string-without-terminator", {{"cut.mdb", damaged}}, {"cut.mdb"}, {}, {}, false},
        {"long-name-too-long",
         {{"long.mdb", mdb_files::exportOf(french, {longSource, withFlags(message(2, 1, std::string(52, 'n') + ".c"), 0)})}},
         {"long.mdb"}, {}, {}, false},
        {"long-name-record-missing",
         {{"gap.mdb", mdb_files::exportOf(french, {message(0, 1, "x"), withFlags(message(2, 2, "two.c"), 0)})}},
         {"gap.mdb"}, {}, {}, false},
    };
}

class ConvertTest : public ConverterFixture {};

TEST_F(ConvertTest, RunsLeaveTheExpectedFilesAndLog)
{
    // When set, the expected folders are rewritten from this run before the comparison, which then
    // passes.
    const bool update = std::getenv("TOOLCHAIN_UPDATE_EXPECTED") != nullptr;
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        /* Each case in a directory of its own under the scratch directory. */
        const std::string dir = m_dir.path(std::string("case-") + c.name);
        fs::create_directories(dir);
        // Relative names in c.run resolve inside the case directory; the process stays there until
        // the next case changes it.
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        for (const auto &[name, content] : c.before)
            writeFile(dir + "/" + name, content);
        for (const auto &[name, exported] : c.databases) {
            // Every database goes through the same in.exp in m_home, overwritten before each load.
            writeFile(m_home + "/in.exp", exported);
            const auto r = test_files::runProgram(TOOLCHAIN_BIN_DIR "/mdbtool", dir, {"load", name, m_home + "/in.exp"});
            ASSERT_EQ(r.exitCode, 0) << r.errors;
        }
        // Every regular file present before the run, relative to dir, the loaded databases
        // included.
        std::vector<std::string> inputs;
        for (const auto &entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file())
                inputs.push_back(fs::relative(entry.path(), dir).string());

        EXPECT_EQ(convert(c.run, c.settings), c.succeeds);

        std::map<std::string, std::string> left;
        for (const auto &entry : fs::recursive_directory_iterator(dir)) {
            const std::string name = fs::relative(entry.path(), dir).string();
            // Keeps files the run made plus every _fr.xlf even if it was an input, so a replaced
            // MSGS_fr.xlf is compared too.
            if (entry.is_regular_file() && (std::find(inputs.begin(), inputs.end(), name) == inputs.end() ||
                                            name.find("_fr.xlf") != std::string::npos))
                left[name] = readFile(entry.path().string());
        }
        const std::string expectedDir = std::string(TEST_SOURCE_DIR "/data/") + c.name;
        if (update) {
            fs::remove_all(expectedDir);
            for (const auto &[name, content] : left)
                writeFile(expectedDir + "/" + name, content);
        }
        // expectedDir must exist: the recursive iterator throws when it does not.
        std::map<std::string, std::string> expected;
        for (const auto &entry : fs::recursive_directory_iterator(expectedDir))
            if (entry.is_regular_file())
                expected[fs::relative(entry.path(), expectedDir).string()] = readFile(entry.path().string());
        EXPECT_EQ(left, expected);

        /* The window shows every line of the log, and then the result. */
        EXPECT_EQ(windowAsLog(), readFile(dir + "/Holvane.log"));
        // windowAsLog leaves out the last window line; this checks that line is the result.
        EXPECT_TRUE(window().ends_with(c.succeeds ? "\nDone.\n" : "\nDone with error.\n")) << window();
        // The fixture and its window lines are shared by every case of the loop, so each case
        // starts empty.
        clearWindow();
    }
}

} // namespace
