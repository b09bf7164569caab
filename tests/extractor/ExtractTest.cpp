/* ExtractTest.cpp - the run over files: kinds, .TMP copies, -w, failures, the final check */
#include "ExtractorSupport.h"

#include "FileReplacement.h"
#include "FileSizeLimit.h"
#include "SourceKinds.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using testsupport::exists;
using testsupport::LibraryTest;
using testsupport::MsgBuffer;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

TEST(SplitPath, Parts)
{
    struct Case {
        const char *path, *fileName, *dirBase, *ext;
    };
    const Case cases[] = {
        {"src/prog.c", "prog.c", "src/prog", ".C"},
        {"src\\prog.Cpp", "prog.Cpp", "src\\prog", ".CPP"},
        {"c:prog.y", "prog.y", "c:prog", ".Y"},
        {"a.b/file", "file", "a.b/file", ""},
        {"prog", "prog", "prog", ""},
        {"dir/.ld&", ".ld&", "dir/", ".LD&"},
        {"x/prog.tar.h", "prog.tar.h", "x/prog.tar", ".H"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // splitPath returns a PathParts value whose fields compare equal to plain C strings.
        const extractor::PathParts p = extractor::splitPath(c.path);
        EXPECT_EQ(p.fileName, c.fileName);
        EXPECT_EQ(p.dirBase, c.dirBase);
        EXPECT_EQ(p.ext, c.ext);
    }
}

// Thirteen extensions in four kinds: 5 C-like, 3 assembler, 2 message library and 3 load
// definition.
TEST(SourceKinds, ThirteenExtensions)
{
    using extractor::SourceKind;
    for (const char *e : {".C", ".CPP", ".H", ".TXT", ".Y"})
        EXPECT_EQ(extractor::kindOf(e), SourceKind::CLike) << e;
    for (const char *e : {".ASM", ".386", ".INC"})
        EXPECT_EQ(extractor::kindOf(e), SourceKind::Assembler) << e;
    for (const char *e : {".MLC", ".MLH"})
        EXPECT_EQ(extractor::kindOf(e), SourceKind::MessageLibrary) << e;
    for (const char *e : {".LD&", ".LD$", ".DD$"})
        EXPECT_EQ(extractor::kindOf(e), SourceKind::LoadDefinition) << e;
    // kindOf expects the upper-cased form splitPath gives: ".c" is Unknown, as are ".CXX", ".HPP",
    // "" and a lone dot.
    for (const char *e : {".CXX", ".c", "", ".", ".HPP"})
        EXPECT_EQ(extractor::kindOf(e), SourceKind::Unknown) << e;
}

// Each test gets a scratch directory and an XLIFF path in it, with the header already set.
class ExtractTest : public LibraryTest {
protected:
    // The header is handed over with CopyHeader before any run. Only countType takes a character
    // value, a blank.
    void SetUp() override
    {
        LibraryTest::SetUp();
        xlfHeader h{};
        h.sourceLanguage = "en";
        h.targetLanguage = "de";
        h.original = "A.xlf";
        h.datatype = "CString";
        h.category = "TVM";
        h.productName = "PROG";
        h.productVersion = "1.0";
        h.tran = "T1";
        h.countType = ' ';
        CopyHeader(&h);
        xlf = dir.path("A.xlf");
    }
    // One test swaps platform::renameFile for a failing lambda. Restoring ::rename here keeps that
    // failure from reaching later tests.
    void TearDown() override
    {
        platform::renameFile = ::rename;
        LibraryTest::TearDown();
    }

    /* A create run (create 1) or an update run over the given sources. */
    int run(std::vector<std::string> paths, int writeMode = 0, int create = 1, int equate = 0)
    {
        // The nodes form a singly linked list inside one vector. The vector is never resized after
        // the next pointers are taken, and paths is held by value, so the c_str pointers stay
        // valid through Extract. An empty list passes nullptr.
        std::vector<SrcName> nodes(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            nodes[i] = {paths[i].c_str(), i + 1 < paths.size() ? &nodes[i + 1] : nullptr};
        // writeMode, the XLIFF path, equate and create are the arguments these tests vary. The
        // other arguments are fixed.
        return extr.Extract(nodes.empty() ? nullptr : nodes.data(), writeMode, xlf.c_str(), 0,
                            equate, 1, 0, 1, create, TOOL_KORTEL);
    }

    ScratchDir dir;
    std::string xlf;
};

// Checks that a create run without -w leaves the source alone and writes its tagged copy as the
// .TMP file.
TEST_F(ExtractTest, CreateRunLeavesTaggedCopies)
{
    const std::string src = dir.path("prog.c");
    writeFile(src, "puts(\"a\");\nMSG(\"b\", 7);\n");
    EXPECT_EQ(run({src}), 1) << msg.text();
    // MSG("b", 7) becomes 2 because a create run numbers every message anew in scan order.
    EXPECT_EQ(readFile(dir.path("prog.TMP")), "puts(MSG(\"a\", 1));\nMSG(\"b\", 2);\n");
    EXPECT_EQ(readFile(src), "puts(\"a\");\nMSG(\"b\", 7);\n");
    EXPECT_TRUE(exists(xlf));
    // tempPath is empty again once the run is over.
    EXPECT_STREQ(extr.tempPath, "");
}

// "a.b/file" has no extension, since its dot is in the directory. The message names the bare file
// name, followed by a period.
TEST_F(ExtractTest, UnknownExtensionEndsTheRun)
{
    writeFile(dir.path("good.c"), "MSG(\"a\")");
    const std::string good = dir.path("good.c");
    EXPECT_EQ(run({good, dir.path("a.b") + "/file"}), 0);
    EXPECT_EQ(msg.text(), "Error: Do not know how to process file.\r\n");
    // The run stops without writing the XLIFF file, but copies already made by then are kept.
    EXPECT_TRUE(exists(dir.path("good.TMP"))); /* files already done keep their copies */
    EXPECT_FALSE(exists(xlf));
    msg.clear();
    EXPECT_EQ(run({dir.path("x.cxx")}), 0);
    EXPECT_EQ(msg.text(), "Error: Do not know how to process x.cxx.\r\n");
}

// Every failure here returns 0 and writes no XLIFF file.
TEST_F(ExtractTest, UnreadableSourceEndsTheRun)
{
    const std::string missing = dir.path("none.c");
    EXPECT_EQ(run({missing}), 0);
    EXPECT_EQ(msg.text(), "Error: " + missing + " is not found\r\n");
    EXPECT_FALSE(exists(xlf));

    /* A directory where the copy should be created. */
    msg.clear();
    writeFile(dir.path("p.c"), "MSG(\"a\")");
    // A directory named p.TMP makes the copy's open fail with errno 21, which the message reports.
    ASSERT_EQ(mkdir(dir.path("p.TMP").c_str(), 0755), 0);
    EXPECT_EQ(run({dir.path("p.c")}), 0);
    EXPECT_EQ(msg.text(), "Error: Opening " + dir.path("p.TMP") + ".  errno = 21\r\n");
    EXPECT_FALSE(exists(xlf));

    /* A source that opens but cannot be read is not taken for an empty one. */
    msg.clear();
    // A directory named d.c opens but fails on read, and must be reported rather than scanned as
    // empty.
    ASSERT_EQ(mkdir(dir.path("d.c").c_str(), 0755), 0);
    EXPECT_EQ(run({dir.path("d.c")}), 0);
    EXPECT_EQ(msg.text(), "Error: Reading " + dir.path("d.c") + ".  errno = 21\r\n");
    EXPECT_FALSE(exists(xlf));
}

// 260 d's plus ".c" exceed the 254-character path limit. A 52-character file name exceeds the
// 51-character name limit even inside a short path.
TEST_F(ExtractTest, OverlongNamesAreRefused)
{
    const std::string longPath = dir.path(std::string(260, 'd') + ".c");
    EXPECT_EQ(run({longPath}), 0);
    EXPECT_EQ(msg.text(), "Error: Path " + longPath + " is longer than 254 characters\r\n");
    msg.clear();
    const std::string name = std::string(50, 'n') + ".c";
    writeFile(dir.path(name), "MSG(\"a\")");
    EXPECT_EQ(run({dir.path(name)}), 0);
    EXPECT_EQ(msg.text(), "Error: File name " + name + " is longer than 51 characters\r\n");
}

// A create run that collects nothing fails and writes no XLIFF file.
TEST_F(ExtractTest, NoMessageFailsACreateRun)
{
    writeFile(dir.path("empty.c"), "int main() { return 0; }\n");
    EXPECT_EQ(run({dir.path("empty.c")}), 0);
    EXPECT_EQ(msg.text(), "Error: no message was extracted from source file(s).\r\n");
    EXPECT_FALSE(exists(xlf));
}

TEST_F(ExtractTest, DisregardTextsEndWithTheRun)
{
    extr.AddDisregardText("a");
    EXPECT_EQ(run({dir.path("none.c")}), 0);
    msg.clear();
    TMsgExtr later;
    later.msgBuf = msg.buf;
    writeFile(dir.path("p.c"), "MSG(\"a\", 4)");
    SrcName node{nullptr, nullptr};
    const std::string path = dir.path("p.c");
    node.name = path.c_str();
    EXPECT_EQ(later.Extract(&node, 0, xlf.c_str(), 0, 0, 1, 0, 1, 1, TOOL_KORTEL), 1) << msg.text();
    EXPECT_EQ(readFile(dir.path("p.TMP")), "MSG(\"a\", 1)");
}

// A .mlh name is turned into its .mlC companion, and that name is kept in srcName.
TEST_F(ExtractTest, MessageLibraryNameEndsInC)
{
    EXPECT_EQ(run({dir.path("prog.mlh")}), 0);
    EXPECT_EQ(msg.text(), "Error: " + dir.path("prog.mlC") + " is not found\r\n");
    EXPECT_STREQ(extr.srcName, "prog.mlC");
    // Once prog.mlc exists the not-found error no longer appears. No .TMP copy is left either way.
    writeFile(dir.path("prog.mlc"), "x");
    msg.clear();
    run({dir.path("prog.mlh")});
    EXPECT_EQ(msg.text().find(dir.path("prog.mlC") + " is not found"), std::string::npos)
        << msg.text();
    EXPECT_FALSE(exists(dir.path("prog.TMP")));
}

// With -w, a source whose copy is equal to it stays as it is, and the copy is removed.
TEST_F(ExtractTest, WriteModeKeepsSourcesWhoseCopyIsEqual)
{
    const std::string src = dir.path("same.c");
    const std::string text = "MSG(\"a\", 1);\nMSG(\"b\", 2);\n";
    writeFile(src, text);
    EXPECT_EQ(run({src}, 1), 1) << msg.text();
    EXPECT_EQ(readFile(src), text);
    EXPECT_FALSE(exists(dir.path("same.TMP")));
}

// Checks that -w replaces the source with its copy while the permission bits, here 0640, stay as
// they were.
TEST_F(ExtractTest, WriteModeReplacesTheSourceWithItsCopy)
{
    const std::string src = dir.path("new.c");
    writeFile(src, "puts(\"a\");\n");
    ASSERT_EQ(chmod(src.c_str(), 0640), 0);
    EXPECT_EQ(run({src}, 1), 1) << msg.text();
    EXPECT_EQ(readFile(src), "puts(MSG(\"a\", 1));\n");
    EXPECT_FALSE(exists(dir.path("new.TMP")));
    struct stat st {};
    ASSERT_EQ(stat(src.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ExtractTest, WriteModeKeepsWhatFollowsA0x1AByte)
{
    const std::string src = dir.path("eof.c");
    // An explicit length of 23 keeps everything after the 0x1A byte in the string.
    const std::string text("puts(\"a\");\x1a puts(\"b\");\n", 23);
    writeFile(src, text);
    // The run still returns 1. The error reports the source as not replaced, and both the source
    // and the copy are left as described.
    EXPECT_EQ(run({src}, 1), 1) << msg.text();
    EXPECT_NE(msg.text().find("Error: " + src + " is not replaced: a 0x1A byte ends it before its end\r\n"),
              std::string::npos)
        << msg.text();
    EXPECT_EQ(readFile(src), text);
    EXPECT_FALSE(exists(dir.path("eof.TMP")));
}

// With renaming made to fail, the run still returns 1 but reports the failure. The source keeps
// its text and no .TMP copy remains.
TEST_F(ExtractTest, FailedReplacementLeavesTheSource)
{
    const std::string src = dir.path("keep.c");
    writeFile(src, "puts(\"a\");\n");
    platform::renameFile = [](const char *, const char *) { return -1; };
    EXPECT_EQ(run({src}, 1), 1);
    EXPECT_NE(msg.text().find("Error: Unable to create new source file \"" + src + "\"\r\n"),
              std::string::npos)
        << msg.text();
    EXPECT_EQ(readFile(src), "puts(\"a\");\n");
    EXPECT_FALSE(exists(dir.path("keep.TMP")));
}

/* Two files of one name would become one source; the same file named
   twice (under two spellings) is one source and goes through. */
TEST_F(ExtractTest, TwoSourcesOfOneName)
{
    writeFile(dir.path("a/x.c"), "puts(\"a\");\n");
    writeFile(dir.path("b/X.C"), "puts(\"b\");\n");
    EXPECT_EQ(run({dir.path("a/x.c"), dir.path("b/X.C")}), 0);
    EXPECT_EQ(msg.text(), "Error: " + dir.path("a/x.c") + " and " + dir.path("b/X.C") +
                              " have the same file name; the messages of a file are known by "
                              "its name alone, so name only one of them in a run.\r\n");
    EXPECT_FALSE(exists(dir.path("a/x.TMP")));
    EXPECT_FALSE(exists(xlf));

    msg.clear();
    // a/../a/x.c is the same file as a/x.c, so naming it twice passes.
    EXPECT_EQ(run({dir.path("a/x.c"), dir.path("a/../a/x.c")}), 1) << msg.text();
}

using test_files::FileSizeLimit;

/* A tagged copy cut short by a full disk, in the last write or during the
   scan, with or without -w: the run ends with the write error, the cut copy
   is not left behind, and the source and the XLIFF file are untouched. */
TEST_F(ExtractTest, ACopyThatCannotBeWrittenEndsTheRun)
{
    // 300 lines make a source long enough that the copy is written in several pieces during the
    // scan, not just at the end.
    std::string large;
    for (int i = 0; i < 300; ++i)
        large += "puts(\"message number " + std::to_string(i) + "\");\n";
    struct Case {
        const char *name;
        std::string source;
        int writeMode;
    };
    const Case cases[] = {
        {"last write", "puts(\"a\");\n", 0},
        {"last write, -w", "puts(\"a\");\n", 1},
        {"during the scan", large, 0},
        {"during the scan, -w", large, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        msg.clear();
        const std::string src = dir.path("cut.c");
        writeFile(src, c.source);
        int result;
        {
            // The limit lives only for the run, inside its own block, so reading the files back
            // afterwards is not affected.
            FileSizeLimit limit(5);
            result = run({src}, c.writeMode);
        }
        EXPECT_EQ(result, 0);
        EXPECT_NE(msg.text().find("Error: Unable to write to output file\r\n"), std::string::npos)
            << msg.text();
        EXPECT_FALSE(exists(dir.path("cut.TMP")));
        EXPECT_EQ(readFile(src), c.source);
        EXPECT_FALSE(exists(xlf));
    }
}

/* An update run against a file written and read back by the library. */
class UpdateTest : public ExtractTest {
protected:
    // One record to store, in the order that loadFile copies into a Rec_Info.
    struct Rec {
        int number;
        const char *file;
        int line;
        const char *source;
        const char *target;
    };

    /* Writes the records as an XLIFF file and loads it, as an update run starts. */
    void loadFile(std::initializer_list<Rec> recs)
    {
        // Each record is stored as a translatable 'S' entry marked RF_CURRENT. strcpy fills fixed
        // fields, so the texts given must fit them.
        for (const Rec &r : recs) {
            auto rec = std::make_unique<Rec_Info>();
            rec->dataType = 'S';
            rec->msgNum = r.number;
            rec->translate = 1;
            std::strcpy(rec->srcFile, r.file);
            rec->lineNum = r.line;
            std::strcpy(rec->source, r.source);
            std::strcpy(rec->target, r.target);
            rec->flags = RF_CURRENT;
            ASSERT_EQ(AddRecord(rec.get(), msg.buf), 1) << msg.text();
        }
        // The count-type information is added before CreateXliff writes the file. reload then
        // reads the file back as an update run starts.
        ASSERT_EQ(PutCountTypeInfo(msg.buf), 1);
        ASSERT_EQ(CreateXliff(TOOL_KORTEL, xlf.c_str(), msg.buf), 1) << msg.text();
        reload();
        msg.clear();
    }

    // Clears the library state, then loads the XLIFF file into a fresh state.
    void reload()
    {
        CleanUp();
        Init();
        ASSERT_EQ(LoadXliff(xlf.c_str(), msg.buf), 1) << msg.text();
    }

    /* CheckUsage and Extract over paths, as the update runs call them. */
    int update(std::vector<std::string> paths, int writeMode = 0, int equate = 0)
    {
        // The nodes are built as in run().
        std::vector<SrcName> nodes(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            nodes[i] = {paths[i].c_str(), i + 1 < paths.size() ? &nodes[i + 1] : nullptr};
        // CheckUsage sees the sources before Extract runs. No XLIFF path is passed and create is
        // 0, which makes it an update.
        CheckUsage(0, nodes.data());
        return extr.Extract(nodes.data(), writeMode, nullptr, 0, equate, 1, 0, 1, 0, TOOL_KORTEL);
    }
};

// Checks how an update run matches found messages against loaded records.
TEST_F(UpdateTest, MatchesRenumbersAndDeletes)
{
    loadFile({{1, "a.c", 1, "alpha", "ALPHA"},
              {2, "a.c", 2, "beta", "BETA"},
              {3, "a.c", 3, "gamma", "GAMMA"},
              {4, "b.c", 1, "delta", "DELTA"},
              {5, "B.C", 2, "eps", "EPS"},
              {6, "other.c", 1, "kept", "KEPT"}});
    const std::string a = dir.path("a.c"), b = dir.path("b.c");
    writeFile(a, "MSG(\"alpha\", 1)\n"          /* same file: refreshed */
                 "MSG(\"beta changed\", 2)\n"   /* changed: loses its translation */
                 "MSG(\"delta\", 4)\n"          /* 4 belongs to b.c: renumbered */
                 "puts(\"gamma\");\n");        /* moved from line 3: new */
    writeFile(b, "MSG(\"delta\", 4)\n"
                 "MSG(\"zeta\")\n");           /* takes 3, freed after a.c */
    // Three new (7, 8, 3), one changed (2), and three unchanged (1, 4 in b.c, and 6 for other.c,
    // which was not scanned). Two deleted: the old 3 of gamma and 5, whose file B.C is b.c, where
    // "eps" is no longer found.
    EXPECT_EQ(update({a, b}), 1) << msg.text();
    EXPECT_EQ(msg.text(), "3 new message(s) added,\r\n"
                          "1 message(s) changed,\r\n"
                          "3 message(s) unchanged,\r\n"
                          "2 message(s) deleted.\r\n\r\n" +
                              xlf + " is successfully updated.\r\n");
    EXPECT_EQ(readFile(dir.path("a.TMP")), "MSG(\"alpha\", 1)\nMSG(\"beta changed\", 2)\n"
                                          "MSG(\"delta\", 7)\nputs(MSG(\"gamma\", 8));\n");
    EXPECT_EQ(readFile(dir.path("b.TMP")), "MSG(\"delta\", 4)\nMSG(\"zeta\", 3)\n");

    // After reload the records come back in number order, which is the order of want.
    reload();
    struct Want {
        int number;
        const char *source, *target, *file;
        int line;
    };
    const Want want[] = {{1, "alpha", "ALPHA", "a.c", 1}, {2, "beta changed", "", "a.c", 2},
                         {3, "zeta", "", "b.c", 2},       {4, "delta", "DELTA", "b.c", 1},
                         {6, "kept", "KEPT", "other.c", 1}, {7, "delta", "", "a.c", 3},
                         {8, "gamma", "", "a.c", 4}};
    const auto recs = records();
    ASSERT_EQ(recs.size(), std::size(want));
    for (size_t i = 0; i < recs.size(); ++i) {
        SCOPED_TRACE(want[i].number);
        EXPECT_EQ(recs[i].msgNum, want[i].number);
        EXPECT_STREQ(recs[i].source, want[i].source);
        EXPECT_STREQ(recs[i].target, want[i].target);
        EXPECT_STREQ(recs[i].srcFile, want[i].file);
        EXPECT_EQ(recs[i].lineNum, want[i].line);
    }
}

// Checks that stored texts, once loaded back, match their literals again unchanged.
TEST_F(UpdateTest, UnchangedSourcesLeaveEveryMessageUnchanged)
{
    /* Texts with parameters, escapes and markup come back from the file in
       stored form; found again in the same places they must match. */
    const std::string a = dir.path("a.c");
    const std::string source = "puts(\"%d files in %s\\n\");\n"
                               "MSG(\"it's <b> & \\\"q\\\"\\t\\x1b\");\n"
                               "f(\"100%% done\", \"a\\\\h\");\n";
    writeFile(a, source);
    // The create run's copy becomes the source, so every literal carries the number it was given
    // and an update run finds nothing new.
    ASSERT_EQ(run({a}), 1) << msg.text();
    writeFile(a, readFile(dir.path("a.TMP")));
    reload();
    msg.clear();
    EXPECT_EQ(update({a}, 1), 1) << msg.text();
    EXPECT_EQ(msg.text(), "Note: no message has been changed in \"" + xlf + "\".\r\n"
                          "0 new message(s) added,\r\n"
                          "0 message(s) changed,\r\n"
                          "4 message(s) unchanged,\r\n"
                          "0 message(s) deleted.\r\n\r\n" +
                              xlf + " is successfully updated.\r\n");
    /* -w: nothing new, so the source is left as it was and the copy removed. */
    EXPECT_FALSE(exists(dir.path("a.TMP")));
}

// Checks matching by text with the equate switch.
TEST_F(UpdateTest, EquateMatchesTextsAnywhere)
{
    /* Without -e the literal moved from line 9 would be new. */
    loadFile({{3, "a.c", 9, "<x id=\"1\" ts=\"%d\" /> left", "T"}});
    const std::string a = dir.path("a.c");
    writeFile(a, "f(\"%d left\");\nf(\"%d left\");\n");
    EXPECT_EQ(update({a}, 0, 1), 1) << msg.text();
    // The second equal literal gets number 1, the lowest number not in use.
    EXPECT_EQ(readFile(dir.path("a.TMP")),
              "f(MSG(\"%d left\", 3));\nf(MSG(\"%d left\", 1));\n");
    reload();
    const auto recs = records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].msgNum, 3);
    EXPECT_STREQ(recs[1].target, "T");
    EXPECT_EQ(recs[1].lineNum, 1);
    EXPECT_EQ(recs[0].msgNum, 1);
}

// Checks FinalCheck both with no records and with a parameter count to correct.
TEST_F(ExtractTest, FinalCheckFixesParameterCounts)
{
    // With no records, FinalCheck fails with the no-message error.
    EXPECT_EQ(extr.FinalCheck(), 0);
    EXPECT_EQ(msg.text(), "Error: no message was extracted from source file(s).\r\n");
    msg.clear();
    addLoaded('S', 1, "a.c", 1, "<x id=\"1\" ts=\"%d\" /> of %s");
    addLoaded('S', 2, "a.c", 2, "none");
    // The first text has one placeholder and one %s, so its count becomes 2. "none" has no
    // parameters, which is why only one count is reported fixed.
    EXPECT_EQ(extr.FinalCheck(), 1);
    EXPECT_EQ(msg.text(), "1 incorrect parameter counts were fixed\r\n");
    EXPECT_EQ(records()[0].numParams, 2);
}

} // namespace
