/* ExtractTest.cpp - the run over files: kinds, .TMP copies, -w, failures, the final check */
#include "ExtractorSupport.h"

#include "FileOps.h"
#include "SourceKinds.h"

#include <sys/stat.h>

namespace {

using testsupport::exists;
using testsupport::LibraryTest;
using testsupport::MsgBuffer;
using testsupport::readFile;
using testsupport::TempDir;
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
        const extractor::PathParts p = extractor::splitPath(c.path);
        EXPECT_EQ(p.fileName, c.fileName);
        EXPECT_EQ(p.dirBase, c.dirBase);
        EXPECT_EQ(p.ext, c.ext);
    }
}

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
    for (const char *e : {".CXX", ".c", "", ".", ".HPP"})
        EXPECT_EQ(extractor::kindOf(e), SourceKind::Unknown) << e;
}

class ExtractTest : public LibraryTest {
protected:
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
        xlf = dir.file("A.xlf");
    }
    void TearDown() override
    {
        extractor::renameFile = ::rename;
        LibraryTest::TearDown();
    }

    /* A create run (create 1) or an update run over the given sources. */
    int run(std::vector<std::string> paths, int writeMode = 0, int create = 1, int equate = 0)
    {
        std::vector<SrcName> nodes(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            nodes[i] = {paths[i].c_str(), i + 1 < paths.size() ? &nodes[i + 1] : nullptr};
        return extr.Extract(nodes.empty() ? nullptr : nodes.data(), writeMode, xlf.c_str(), 0,
                            equate, 1, 0, 1, create, TOOL_KORTEL);
    }

    TempDir dir;
    std::string xlf;
};

TEST_F(ExtractTest, CreateRunLeavesTaggedCopies)
{
    const std::string src = dir.file("prog.c");
    writeFile(src, "puts(\"a\");\nMSG(\"b\", 7);\n");
    EXPECT_EQ(run({src}), 1) << msg.text();
    EXPECT_EQ(readFile(dir.file("prog.TMP")), "puts(MSG(\"a\", 1));\nMSG(\"b\", 2);\n");
    EXPECT_EQ(readFile(src), "puts(\"a\");\nMSG(\"b\", 7);\n");
    EXPECT_TRUE(exists(xlf));
    EXPECT_STREQ(extr.tempPath, "");
}

TEST_F(ExtractTest, UnknownExtensionEndsTheRun)
{
    writeFile(dir.file("good.c"), "MSG(\"a\")");
    const std::string good = dir.file("good.c");
    EXPECT_EQ(run({good, dir.file("a.b") + "/file"}), 0);
    EXPECT_EQ(msg.text(), "Error: Do not know how to process file.\r\n");
    EXPECT_TRUE(exists(dir.file("good.TMP"))); /* files already done keep their copies */
    EXPECT_FALSE(exists(xlf));
    msg.clear();
    EXPECT_EQ(run({dir.file("x.cxx")}), 0);
    EXPECT_EQ(msg.text(), "Error: Do not know how to process x.cxx.\r\n");
}

TEST_F(ExtractTest, UnreadableSourceEndsTheRun)
{
    const std::string missing = dir.file("none.c");
    EXPECT_EQ(run({missing}), 0);
    EXPECT_EQ(msg.text(), "Error: " + missing + " is not found\r\n");
    EXPECT_FALSE(exists(xlf));

    /* A directory where the copy should be created. */
    msg.clear();
    writeFile(dir.file("p.c"), "MSG(\"a\")");
    ASSERT_EQ(mkdir(dir.file("p.TMP").c_str(), 0755), 0);
    EXPECT_EQ(run({dir.file("p.c")}), 0);
    EXPECT_EQ(msg.text(), "Error: Opening " + dir.file("p.TMP") + ".  errno = 21\r\n");
    EXPECT_FALSE(exists(xlf));
}

TEST_F(ExtractTest, OverlongNamesAreRefused)
{
    const std::string longPath = dir.file(std::string(260, 'd') + ".c");
    EXPECT_EQ(run({longPath}), 0);
    EXPECT_EQ(msg.text(), "Error: Path " + longPath + " is longer than 254 characters\r\n");
    msg.clear();
    const std::string name = std::string(50, 'n') + ".c";
    writeFile(dir.file(name), "MSG(\"a\")");
    EXPECT_EQ(run({dir.file(name)}), 0);
    EXPECT_EQ(msg.text(), "Error: File name " + name + " is longer than 51 characters\r\n");
}

TEST_F(ExtractTest, NoMessageFailsACreateRun)
{
    writeFile(dir.file("empty.c"), "int main() { return 0; }\n");
    EXPECT_EQ(run({dir.file("empty.c")}), 0);
    EXPECT_EQ(msg.text(), "Error: no message was extracted from source file(s).\r\n");
    EXPECT_FALSE(exists(xlf));
}

TEST_F(ExtractTest, DisregardTextsEndWithTheRun)
{
    extr.AddDisregardText("a");
    EXPECT_EQ(run({dir.file("none.c")}), 0);
    msg.clear();
    TMsgExtr later;
    later.msgBuf = msg.buf;
    writeFile(dir.file("p.c"), "MSG(\"a\", 4)");
    SrcName node{nullptr, nullptr};
    const std::string path = dir.file("p.c");
    node.name = path.c_str();
    EXPECT_EQ(later.Extract(&node, 0, xlf.c_str(), 0, 0, 1, 0, 1, 1, TOOL_KORTEL), 1) << msg.text();
    EXPECT_EQ(readFile(dir.file("p.TMP")), "MSG(\"a\", 1)");
}

TEST_F(ExtractTest, MessageLibraryNameEndsInC)
{
    EXPECT_EQ(run({dir.file("prog.mlh")}), 0);
    EXPECT_EQ(msg.text(), "Error: " + dir.file("prog.mlC") + " is not found\r\n");
    EXPECT_STREQ(extr.srcName, "prog.mlC");
    writeFile(dir.file("prog.mlc"), "x");
    msg.clear();
    run({dir.file("prog.mlh")});
    EXPECT_EQ(msg.text().find(dir.file("prog.mlC") + " is not found"), std::string::npos)
        << msg.text();
    EXPECT_FALSE(exists(dir.file("prog.TMP")));
}

TEST_F(ExtractTest, WriteModeKeepsSourcesWhoseCopyIsEqual)
{
    const std::string src = dir.file("same.c");
    const std::string text = "MSG(\"a\", 1);\nMSG(\"b\", 2);\n";
    writeFile(src, text);
    EXPECT_EQ(run({src}, 1), 1) << msg.text();
    EXPECT_EQ(readFile(src), text);
    EXPECT_FALSE(exists(dir.file("same.TMP")));
}

TEST_F(ExtractTest, WriteModeReplacesTheSourceWithItsCopy)
{
    const std::string src = dir.file("new.c");
    writeFile(src, "puts(\"a\");\n");
    ASSERT_EQ(chmod(src.c_str(), 0640), 0);
    EXPECT_EQ(run({src}, 1), 1) << msg.text();
    EXPECT_EQ(readFile(src), "puts(MSG(\"a\", 1));\n");
    EXPECT_FALSE(exists(dir.file("new.TMP")));
    struct stat st {};
    ASSERT_EQ(stat(src.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ExtractTest, FailedReplacementLeavesTheSource)
{
    const std::string src = dir.file("keep.c");
    writeFile(src, "puts(\"a\");\n");
    extractor::renameFile = [](const char *, const char *) { return -1; };
    EXPECT_EQ(run({src}, 1), 1);
    EXPECT_NE(msg.text().find("Error: Unable to create new source file \"" + src + "\"\r\n"),
              std::string::npos)
        << msg.text();
    EXPECT_EQ(readFile(src), "puts(\"a\");\n");
    EXPECT_EQ(readFile(dir.file("keep.TMP")), "puts(MSG(\"a\", 1));\n");
}

TEST_F(ExtractTest, UpdateDeletesWhatWasNotFoundAgain)
{
    addLoaded('S', 1, "a.c", 1, "a");
    addLoaded('S', 2, "A.C", 2, "gone");
    addLoaded('S', 3, "b.c", 1, "b");
    addLoaded('S', 4, "d.c", 1, "d");
    const std::string a = dir.file("a.c"), c = dir.file("c.c"), d = dir.file("D.c");
    writeFile(a, "MSG(\"a\", 1)\n");
    writeFile(c, "MSG(\"c\")\n");
    writeFile(d, "MSG(\"d\", 4)\n");
    SrcName nc{c.c_str(), nullptr}, nd{d.c_str(), &nc}, na{a.c_str(), &nd};
    CheckUsage(0, &na);
    EXPECT_EQ(extr.Extract(&na, 0, nullptr, 0, 0, 1, 0, 1, 0, TOOL_KORTEL), 1) << msg.text();
    const auto recs = records();
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(find(recs, 'S', 1)->flags, RF_LOADED | RF_CURRENT);
    EXPECT_EQ(find(recs, 'S', 3)->flags, RF_LOADED | RF_CURRENT); /* b.c not processed */
    EXPECT_EQ(find(recs, 'S', 4)->flags, RF_LOADED | RF_CURRENT);
    /* S2 of a.c was not found again; c.c, processed later, takes its number. */
    EXPECT_EQ(recs[1].msgNum, 2);
    EXPECT_EQ(recs[1].flags, RF_CURRENT);
    EXPECT_EQ(recs[2].msgNum, 2);
    EXPECT_EQ(recs[2].flags, RF_LOADED | RF_DELETED);
    EXPECT_EQ(readFile(dir.file("c.TMP")), "MSG(\"c\", 2)\n");
}

TEST_F(ExtractTest, FinalCheckFixesParameterCounts)
{
    EXPECT_EQ(extr.FinalCheck(), 0);
    EXPECT_EQ(msg.text(), "Error: no message was extracted from source file(s).\r\n");
    msg.clear();
    addLoaded('S', 1, "a.c", 1, "<x id=\"1\" ts=\"%d\" /> of %s");
    addLoaded('S', 2, "a.c", 2, "none");
    EXPECT_EQ(extr.FinalCheck(), 1);
    EXPECT_EQ(msg.text(), "1 incorrect parameter counts were fixed\r\n");
    EXPECT_EQ(records()[0].numParams, 2);
}

} // namespace
