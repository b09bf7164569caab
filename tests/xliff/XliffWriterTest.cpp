/* XliffWriterTest.cpp - CreateXliff: the exact document, its variants, its failures, and reading it back */
#include "XliffFileSupport.h"

#include <sys/stat.h>

using namespace xliff_file_tests;

namespace {

class XliffWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CleanUp();
        Init();
    }
    void TearDown() override { CleanUp(); }
    ScratchDir dir;
    MsgBuf msg;
};

/* German texts are held in code page 850: "Grüße" is Gr 0x81 0xE1 e. */
const std::vector<Rec> MixedList = {
    {.dataType = 'M', .msgNum = 1, .source = "Disk full", .note = "Don't <panic>",
     .srcFile = "MSG.MLC", .lineNum = 10},
    {.dataType = 'M', .msgNum = 2, .source = "File <x id=\"1\" ts=\"%s\" /> not found\\n",
     .target = "Datei <x id=\"1\" ts=\"%s\" /> fehlt\\n", .note = "",
     .paramsNotes = "\"1\" is the file name", .srcFile = "MSG.MLC", .lineNum = 11,
     .maxBytes = 80, .numParams = 1, .translate = 0, .lengthPreceded = 1, .internalOnly = 1,
     .flags = RF_LOADED | RF_CHANGED | RF_CURRENT},
    {.dataType = 'M', .msgNum = 3, .source = "Gone", .srcFile = "MSG.MLC",
     .flags = RF_LOADED | RF_DELETED},
    {.dataType = 'S', .msgNum = 1, .source = "Tab\\there & 'quoted' \"x\" > y\\x1B",
     .target = "Gr\x81\xE1"
               "e",
     .note = "a<b", .srcFile = "a.c", .lineNum = 42, .maxBytes = -1,
     .flags = RF_LOADED | RF_CURRENT},
};

const char *const MixedDocument =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" "
    "\"http://www.oasis-open.org/committees/xliff/documents/xliff.dtd\" >\n"
    "<xliff version=\"1.0\">\n"
    "\t<file tool=\"Kortel\" ts=\"mdb\" source-language=\"en\" target-language=\"de\" "
    "original=\"A.xlf\" datatype=\"MsgLib\" category=\"TVM\" product-name=\"PROG\" "
    "product-version=\"1.0\">\n"
    "\t\t<header>\n"
    "\t\t\t<count-group name=\"Holvane\">\n"
    "\t\t\t\t<count count-type=\"MsgLib\">2</count>\n"
    "\t\t\t\t<count count-type=\"CString\">1</count>\n"
    "\t\t\t</count-group>\n"
    "\t\t\t<prop-group name=\"Dev\">\n"
    "\t\t\t\t<prop prop-type=\"Tran\">T1</prop>\n"
    "\t\t\t</prop-group>\n"
    "\t\t</header>\n"
    "\t\t<body>\n"
    "\t\t\t<group datatype=\"MsgLib\">\n"
    "\t\t\t\t<trans-unit id=\"1\" maxbytes=\"0\" translate=\"yes\">\n"
    "\t\t\t\t\t<source>Disk full</source>\n"
    "\t\t\t\t\t<prop-group name=\"Dev\">\n"
    "\t\t\t\t\t\t<prop prop-type=\"Source file\">MSG.MLC</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Line number\">10</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Num params\">0</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Params notes\"></prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Length preceded\">no</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Internal only\">no</prop>\n"
    "\t\t\t\t\t</prop-group>\n"
    "\t\t\t\t\t<note from=\"Dev\">Don&apos;t &lt;panic&gt;</note>\n"
    "\t\t\t\t</trans-unit>\n"
    "\t\t\t\t<trans-unit id=\"2\" maxbytes=\"80\" translate=\"no\">\n"
    "\t\t\t\t\t<source>File <x id=\"1\" ts=\"%s\" /> not found\\n</source>\n"
    "\t\t\t\t\t<target>Datei <x id=\"1\" ts=\"%s\" /> fehlt\\n</target>\n"
    "\t\t\t\t\t<prop-group name=\"Dev\">\n"
    "\t\t\t\t\t\t<prop prop-type=\"Source file\">MSG.MLC</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Line number\">11</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Num params\">1</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Params notes\">&quot;1&quot; is the file name</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Length preceded\">yes</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Internal only\">yes</prop>\n"
    "\t\t\t\t\t</prop-group>\n"
    "\t\t\t\t\t<note from=\"Dev\"></note>\n"
    "\t\t\t\t</trans-unit>\n"
    "\t\t\t</group>\n"
    "\t\t\t<group datatype=\"CString\">\n"
    "\t\t\t\t<trans-unit id=\"1\" maxbytes=\"-1\" translate=\"yes\">\n"
    "\t\t\t\t\t<source>Tab\\there &amp; &apos;quoted&apos; &quot;x&quot; &gt; y\\x1B</source>\n"
    "\t\t\t\t\t<target>Grüße</target>\n"
    "\t\t\t\t\t<prop-group name=\"Dev\">\n"
    "\t\t\t\t\t\t<prop prop-type=\"Source file\">a.c</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Line number\">42</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Num params\">0</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Params notes\"></prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Length preceded\">no</prop>\n"
    "\t\t\t\t\t\t<prop prop-type=\"Internal only\">no</prop>\n"
    "\t\t\t\t\t</prop-group>\n"
    "\t\t\t\t\t<note from=\"Dev\">a&lt;b</note>\n"
    "\t\t\t\t</trans-unit>\n"
    "\t\t\t</group>\n"
    "\t\t</body>\n"
    "\t</file>\n"
    "</xliff>\n";

TEST_F(XliffWriterTest, WritesTheExactDocumentAndReadsItBack)
{
    Header h;
    h.targetLanguage = "de";
    h.datatype = "MsgLib";
    copyHeader(h);
    addRecords(MixedList);
    ASSERT_EQ(PutCountTypeInfo(msg.text), 1);

    const std::string file = dir.path("A.xlf");
    ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();
    EXPECT_EQ(msg.str(), "1 new message(s) added.\r\n" + file + " is successfully created.\r\n\r\n");
    EXPECT_EQ(readFile(file), crlf(MixedDocument));

    CleanUp();
    Init();
    MsgBuf loadMsg;
    ASSERT_EQ(LoadXliff(file.c_str(), loadMsg.text), 1) << loadMsg.str();
    const std::vector<Rec> read = heldRecords();
    const std::vector<Rec> written = {MixedList[0], MixedList[1], MixedList[3]};
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        expectSameContent(read[i], written[i]);
        EXPECT_EQ(read[i].flags, RF_LOADED);
    }
    xlfHeader *header = nullptr;
    GetHeader(&header);
    EXPECT_STREQ(header->targetLanguage, "de");
    EXPECT_STREQ(header->datatype, "MsgLib");
    EXPECT_STREQ(header->tran, "T1");
    EXPECT_EQ(header->countType, 'M');
    EXPECT_EQ(header->count, 2);
    ASSERT_NE(header->nextCount, nullptr);
    EXPECT_EQ(header->nextCount->countType, 'S');
    EXPECT_EQ(header->nextCount->count, 1);
}

/* The file start line for each tool; everything else is the same. */
TEST_F(XliffWriterTest, ToolVariantsOfTheFileStartTag)
{
    struct Case {
        int toolId;
        const char *line;
    };
    const Case cases[] = {
        {1, "\t<file tool=\"Quorlis\" ts=\"mdb\" source-language=\"en\" original=\"A.xlf\" "
            "datatype=\"CString\" category=\"TVM\" product-name=\"PROG\" product-version=\"1.0\">"},
        {2, "\t<file tool=\"Kortel\" ts=\"mdb\" source-language=\"en\" original=\"A.xlf\" "
            "datatype=\"CString\" category=\"TVM\" product-name=\"PROG\" product-version=\"1.0\">"},
        {3, "\t<file tool=\"Holvane\" ts=\"mdb\" source-language=\"en\" original=\"A.xlf\" "
            "datatype=\"CString\" category=\"TVM\" product-name=\"PROG\" product-version=\"1.0\">"},
        {4, "\t<file tool=\"Holvane\" source-language=\"en\" original=\"A.xlf\" "
            "datatype=\"CString\" product-name=\"PROG\" product-version=\"1.0\">"},
        {0, "\t<file tool=\"Holvane\" source-language=\"en\" original=\"A.xlf\" "
            "datatype=\"CString\" product-name=\"PROG\" product-version=\"1.0\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toolId);
        CleanUp();
        Init();
        copyHeader(Header{});
        addRecords({{.msgNum = 1, .source = "x"}});
        const std::string file = dir.path("tool.xlf");
        ASSERT_EQ(CreateXliff(c.toolId, file.c_str(), msg.text), 1) << msg.str();
        std::istringstream lines(readFile(file));
        std::string line;
        for (int i = 0; i < 4; ++i)
            std::getline(lines, line);
        EXPECT_EQ(line, std::string(c.line) + "\r");
    }
}

/* No count, no target language, a record without target: the lines that
   are left out are left out entirely. */
TEST_F(XliffWriterTest, LeavesOutWhatIsNotThere)
{
    copyHeader(Header{});
    addRecords({{.msgNum = 1, .source = "", .target = "plain \x81"}});
    const std::string file = dir.path("B.xlf");
    ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();
    const std::string text = readFile(file);
    EXPECT_NE(text.find("\t\t\t<count-group name=\"Holvane\">\r\n\t\t\t</count-group>\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("target-language"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t\t\t<source></source>\r\n"), std::string::npos);
    /* Without a target language the target goes out as held. */
    EXPECT_NE(text.find("\t\t\t\t\t<target>plain \x81</target>\r\n"), std::string::npos);
}

/* Header values and source file names are escaped, so a load-definition
   source named PROG.LD& makes a file that reads back. */
TEST_F(XliffWriterTest, EscapesHeaderValuesAndSourceFileNames)
{
    Header h;
    h.original = "R&D \"new\".xlf";
    h.productName = "<Tom's>";
    h.productVersion = "1\t2\n3\r4";
    h.tran = "a&b<x id=\"1\" ts=\"%d\" />\r";
    copyHeader(h);
    addRecords({{.msgNum = 1, .source = "s", .srcFile = "PROG.LD&"}});
    const std::string file = dir.path("C.xlf");
    ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();
    const std::string text = readFile(file);
    EXPECT_NE(text.find(" original=\"R&amp;D &quot;new&quot;.xlf\""), std::string::npos);
    EXPECT_NE(text.find(" product-name=\"&lt;Tom&apos;s&gt;\""), std::string::npos);
    /* Tabs, line feeds and CRs read back only as references. */
    EXPECT_NE(text.find(" product-version=\"1&#9;2&#10;3&#13;4\""), std::string::npos);
    EXPECT_NE(text.find(">a&amp;b&lt;x id=&quot;1&quot; ts=&quot;%d&quot; /&gt;&#13;</prop>"),
              std::string::npos);
    EXPECT_NE(text.find(">PROG.LD&amp;</prop>"), std::string::npos);

    CleanUp();
    Init();
    ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();
    xlfHeader *header = nullptr;
    GetHeader(&header);
    EXPECT_STREQ(header->original, h.original);
    EXPECT_STREQ(header->productName, h.productName);
    EXPECT_STREQ(header->productVersion, h.productVersion);
    EXPECT_STREQ(header->tran, h.tran);
    EXPECT_EQ(heldRecords().at(0).srcFile, "PROG.LD&");
}

/* Texts that grow past their fields on the way out (UTF-8 takes two bytes
   for each Cyrillic letter; an apostrophe becomes six) are written whole
   and come back the same. */
TEST_F(XliffWriterTest, TextsLongerThanTheirFieldsOnceConvertedAreNotCut)
{
    Header h;
    h.sourceLanguage = "ru";
    h.targetLanguage = "ja";
    copyHeader(h);
    const std::string cyrillic(3999, '\xE0');                 /* U+0440 in code page 866 */
    const std::string apostrophes(1999, '\'');
    std::string japanese;
    for (int i = 0; i < 1999; ++i)
        japanese += "\x82\xA0"; /* U+3042 in code page 932: three bytes in UTF-8 */
    addRecords({{.msgNum = 1, .source = cyrillic, .target = japanese, .note = apostrophes}});
    const std::string file = dir.path("D.xlf");
    ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();

    CleanUp();
    Init();
    ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();
    const Rec read = heldRecords().at(0);
    EXPECT_EQ(read.source, cyrillic);
    EXPECT_EQ(read.note, apostrophes);
    EXPECT_EQ(read.target, japanese);
}

TEST_F(XliffWriterTest, FailuresLeaveTheFilesAsTheySay)
{
    struct Case {
        const char *name;
        Header header;
        std::vector<Rec> records;
        std::string file;     /* relative to the scratch directory */
        bool fileIsDirectory; /* a non-empty directory stands where the file goes */
        std::string report;   /* %F stands for the file's path */
        bool fileLeft;
    };
    Header badSource;
    badSource.sourceLanguage = "EN";
    Header badTarget;
    badTarget.targetLanguage = "xx";
    const std::vector<Rec> one = {{.msgNum = 1, .source = "x"}};
    const std::vector<Case> cases = {
        {"empty list", Header{}, {}, "E.xlf", false,
         "Error: no message was extracted from source file(s).\r\n", false},
        {"unsupported source language", badSource, one, "E.xlf", false,
         "Error: OEM to UTF8 conversion failed.\r\n", false},
        {"unsupported target language", badTarget, one, "E.xlf", false,
         "Error: OEM to UTF8 conversion failed.\r\n", false},
        {"no current record", Header{}, {{.msgNum = 1, .source = "x", .flags = RF_LOADED}}, "E.xlf",
         false, "Error: no message is in file \"%F\".\r\n", false},
        {"loaded records only", Header{}, {{.msgNum = 1, .source = "x", .flags = RF_LOADED | RF_CURRENT}},
         "E.xlf", false, "Error: no message is in file \"%F\".\r\n", false},
        {"existing file cannot be deleted", Header{}, one, "Dir.xlf", true,
         "Error: %F already exists and could not delete.\r\n", true},
        {"file cannot be created", Header{}, one, "missing/E.xlf", false,
         "Error: %F could not be created.\r\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        copyHeader(c.header);
        addRecords(c.records);
        const std::string file = dir.path(c.file);
        if (c.fileIsDirectory) {
            mkdir(file.c_str(), 0777);
            writeFile(file + "/keep", "x");
        }
        MsgBuf out;
        EXPECT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), out.text), 0);
        std::string report = c.report;
        if (const size_t at = report.find("%F"); at != std::string::npos)
            report.replace(at, 2, file);
        EXPECT_EQ(out.str(), report);
        EXPECT_EQ(exists(file), c.fileLeft);
    }
}

/* A write that fails (here a file size limit, as a full disk would) is
   reported and leaves no truncated file behind. */
/* The document is written beside the file: a write that fails leaves a
   file of that name as it was, and nothing beside it. */
TEST_F(XliffWriterTest, AFailedWriteLeavesTheOldFile)
{
    copyHeader(Header{});
    std::vector<Rec> many;
    for (int i = 1; i <= 200; ++i)
        many.push_back({.msgNum = i, .source = std::string(100, 'x')});
    addRecords(many);
    const std::string file = dir.path("F.xlf");
    writeFile(file, "old");
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 0);
    }
    EXPECT_EQ(msg.str(),
              "Error: Writing " + file + " failed (File too large); the file was not written.\r\n");
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(dir.files(), std::vector<std::string>{"F.xlf"});
}

/* The PC code pages hold the ASCII controls at their ASCII places, as on
   Windows: a 0x7F in a message is U+007F in the file, which XML allows.
   (Read through the IBM tables it became U+001A, and the written file no
   longer loaded.) */
TEST_F(XliffWriterTest, ControlBytesOfTheCodePagesLoadAgain)
{
    struct Case {
        const char *source;
        const char *target;
    };
    const Case cases[] = {{"en", "de"}, {"ru", "ja"}, {"gr", "tr"}, {"ja", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.target);
        CleanUp();
        Init();
        Header h;
        h.sourceLanguage = c.source;
        h.targetLanguage = c.target;
        copyHeader(h);
        const std::string text = "a\x7F" "b";
        addRecords({{.msgNum = 1, .source = text, .target = *c.target ? text : ""}});
        const std::string file = dir.path("C.xlf");
        ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();
        EXPECT_NE(readFile(file).find("<source>a\x7F" "b</source>"), std::string::npos);

        CleanUp();
        Init();
        ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();
        const Rec read = heldRecords().at(0);
        EXPECT_EQ(read.source, text);
        EXPECT_EQ(read.target, *c.target ? text : "");
    }
}

/* A note, a source file name or a header value may hold a control
   character XML allows in no form (a symbol name of a message library, a
   -p argument): it is written as its C escape, and the file loads. */
TEST_F(XliffWriterTest, ControlCharactersXmlCannotHoldAreWrittenAsEscapes)
{
    Header h;
    h.productName = "P\x02";
    copyHeader(h);
    addRecords({{.msgNum = 1, .source = "s", .note = "BAD_\x03NAME", .srcFile = "A\x01.c"}});
    const std::string file = dir.path("E.xlf");
    ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();
    const std::string text = readFile(file);
    EXPECT_NE(text.find(" product-name=\"P\\x02\""), std::string::npos);
    EXPECT_NE(text.find(">BAD_\\x03NAME</note>"), std::string::npos);
    EXPECT_NE(text.find(">A\\x01.c</prop>"), std::string::npos);

    CleanUp();
    Init();
    ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();
    EXPECT_EQ(heldRecords().at(0).note, "BAD_\\x03NAME");
}

/* A CR in a text (one read from a reference &#13;) is written as a
   reference: written as it stands it would read back as a line feed and be
   folded into a blank. */
TEST_F(XliffWriterTest, ACarriageReturnInATextReadsBackUnchanged)
{
    Header h;
    h.targetLanguage = "de";
    copyHeader(h);
    addRecords({{.msgNum = 1, .source = "s\rt", .target = "u\rv", .note = "n\rm"}});
    const std::string file = dir.path("R.xlf");
    ASSERT_EQ(CreateXliff(TOOL_KORTEL, file.c_str(), msg.text), 1) << msg.str();
    EXPECT_NE(readFile(file).find("<source>s&#13;t</source>"), std::string::npos);

    CleanUp();
    Init();
    ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();
    const Rec read = heldRecords().at(0);
    EXPECT_EQ(read.source, "s\rt");
    EXPECT_EQ(read.target, "u\rv");
    EXPECT_EQ(read.note, "n\rm");
}

} // namespace
