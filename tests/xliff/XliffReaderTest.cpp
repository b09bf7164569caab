/* XliffReaderTest.cpp - LoadXliff: what each element gives, every rejection, long texts and hostile files */
#include "XliffFileSupport.h"

#include <functional>

using namespace xliff_file_tests;

namespace {

// Each test starts from a fresh library state with a scratch directory and a registered buffer,
// and this fixture adds a helper that goes straight from document text to LoadXliff's result.
class XliffReaderTest : public XliffFileTest {
protected:
    /* Writes text as a file and loads it. */
    int load(const std::string &text)
    {
        // Every call overwrites the same in.xlf and reports into the fixture's one buffer msg. A
        // second load in a test therefore reuses both the path and whatever text the buffer still
        // holds.
        const std::string file = dir.path("in.xlf");
        writeFile(file, text);
        return LoadXliff(file.c_str(), msg.text);
    }
};

/* A document whose trans-units start on line 6. */
std::string document(const std::string &fileAttributes, const std::string &units)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<xliff version=\"1.0\">\n"
           "<file " + fileAttributes + ">\n"
           "<body>\n"
           "<group datatype=\"CString\">\n" +
           units + "</group>\n</body>\n</file>\n</xliff>\n";
}

/* The text up to and including the last occurrence of end. */
std::string cutAfterLast(const std::string &text, const std::string &end)
{
    // With end "</trans-unit>", the final newline and the closing group, body, file and xliff tags
    // are dropped. What remains stops right after the last unit.
    return text.substr(0, text.rfind(end) + end.size());
}

// Returns whatever GetHeader stores. The pointer stays nullptr if GetHeader sets nothing.
xlfHeader *header()
{
    xlfHeader *h = nullptr;
    GetHeader(&h);
    return h;
}

// Each case loads its text into a fresh state and hands the held records, in list order, to its
// own check.
TEST_F(XliffReaderTest, WhatEachElementGives)
{
    // name labels failures through SCOPED_TRACE, text becomes the whole file, and check receives
    // heldRecords().
    struct Case {
        const char *name;
        std::string text;
        std::function<void(const std::vector<Rec> &)> check;
    };
    const Case cases[] = {
        {"attributes and props, compared as they should be",
         "<xliff><file source-language=\"en\" tool=\"T\" ts=\"mdb\"><body>"
         "<group datatype=\"cstring\"><trans-unit id=\"7\" maxbytes=\"12\" translate=\"YES\">"
         "<source>a &amp; b</source><prop-group name=\"Dev\">"
         "<prop prop-type=\"Length preceded\">Yes</prop><prop prop-type=\"internal ONLY\">yes</prop>"
         "<prop prop-type=\"Source file\">X.C</prop><prop prop-type=\"Line number\">33</prop>"
         "<prop prop-type=\"Num params\">2</prop><prop prop-type=\"Params notes\">p &lt;1&gt;</prop>"
         "</prop-group></trans-unit></group></body></file></xliff>",
         [](const std::vector<Rec> &r) {
             ASSERT_EQ(r.size(), 1u);
             // The group's datatype "cstring" is lower case and still gives 'S', so datatypes are
             // matched without regard to case.
             EXPECT_EQ(r[0].dataType, 'S');
             EXPECT_EQ(r[0].msgNum, 7);
             EXPECT_EQ(r[0].maxBytes, 12);
             // translate="YES" gives 0, while translate="yes" in the next case gives 1, so only
             // the exact lower-case value counts.
             EXPECT_EQ(r[0].translate, 0);
             EXPECT_EQ(r[0].source, "a & b");
             EXPECT_EQ(r[0].target, "");
             // The prop type "internal ONLY" is matched without regard to case and its "yes" gives
             // 1. The value "Yes" under "Length preceded" still gives 0, so prop values must be
             // exactly "yes".
             EXPECT_EQ(r[0].lengthPreceded, 0);
             EXPECT_EQ(r[0].internalOnly, 1);
             EXPECT_EQ(r[0].srcFile, "X.C");
             EXPECT_EQ(r[0].lineNum, 33);
             EXPECT_EQ(r[0].numParams, 2);
             EXPECT_EQ(r[0].paramsNotes, "p <1>");
             // A freshly loaded record carries RF_LOADED and no other flag.
             EXPECT_EQ(r[0].flags, RF_LOADED);
         }},
        {"folding, placeholders, the last note",
         document("source-language=\"en\"",
                  "<trans-unit id=\"1\" translate=\"yes\">\n"
                  "\t<source>\n\t\tDisk <x id=\"1\" ts=\"%s\"/> is\r\n\t\tfull  </source>\n"
                  "\t<target>T</target>\n"
                  "\t<note from=\"Dev\">first</note>\n"
                  "\t<note from=\"Translator\">second\n \n  line</note>\n"
                  "</trans-unit>\n"),
         [](const std::vector<Rec> &r) {
             ASSERT_EQ(r.size(), 1u);
             // A whitespace run that holds a line break folds to one space: the leading "\n\t\t"
             // and the "\r\n\t\t" each become one space. The two trailing spaces have no break and
             // stay. The x placeholder is kept as markup, rewritten with a space before "/>".
             EXPECT_EQ(r[0].source, " Disk <x id=\"1\" ts=\"%s\" /> is full  ");
             EXPECT_EQ(r[0].target, "T");
             // Only the last note is kept. Inside it, "\n \n  " folds to one space.
             EXPECT_EQ(r[0].note, "second line");
             EXPECT_EQ(r[0].translate, 1);
         }},
        {"groups of both types, in document order",
         "<xliff version=\"1.0\"><file source-language=\"en\"><body>"
         "<group datatype=\"MsgLib\"><trans-unit id=\"2\"/></group>"
         "<group datatype=\"CString\"><trans-unit id=\"1\"/></group>"
         "<group datatype=\"MSGLIB\"><trans-unit id=\"1\"/></group></body></file></xliff>",
         [](const std::vector<Rec> &r) {
             ASSERT_EQ(r.size(), 3u);
             // "MsgLib" and "MSGLIB" both give 'M'. Records keep document order rather than id
             // order, and the two records numbered 1 coexist because their types differ.
             EXPECT_EQ(std::string() + r[0].dataType + r[1].dataType + r[2].dataType, "MSM");
             EXPECT_EQ(r[0].msgNum, 2);
         }},
        {"a document cut after a complete trans-unit",
         cutAfterLast(document("source-language=\"en\"",
                               "<trans-unit id=\"1\"><source>a</source></trans-unit>\n"
                               "<trans-unit id=\"2\"><source>b</source></trans-unit>\n"),
                      "</trans-unit>"),
         [](const std::vector<Rec> &r) {
             // The text ends right after the second unit's closing tag, with no closing group,
             // body, file or xliff tags, and both records are still taken.
             ASSERT_EQ(r.size(), 2u);
             EXPECT_EQ(r[1].source, "b");
         }},
        {"CR LF lines, one longer than a read",
         crlf(document("source-language=\"en\"",
                       "<trans-unit id=\"1\"><source>" + std::string(3000, 'a') +
                           "</source><note>n</note></trans-unit>\n")),
         [](const std::vector<Rec> &r) {
             // The 3,000-letter source arrives whole, and the following note is still found on the
             // same CR LF line.
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].source, std::string(3000, 'a'));
             EXPECT_EQ(r[0].note, "n");
         }},
        {"no target language: the target stays as read",
         document("source-language=\"en\"", "<trans-unit id=\"1\"><target>Grüße</target></trans-unit>\n"),
         [](const std::vector<Rec> &r) {
             ASSERT_EQ(r.size(), 1u);
             // Without a target language, the target keeps its UTF-8 bytes unchanged.
             EXPECT_EQ(r[0].target, "Grüße");
             EXPECT_STREQ(header()->targetLanguage, "");
         }},
        {"a target language: the target in its code page",
         document("source-language=\"en\" target-language=\"de\"",
                  "<trans-unit id=\"1\"><target>Grüße</target></trans-unit>\n"),
         [](const std::vector<Rec> &r) {
             ASSERT_EQ(r.size(), 1u);
             // With "de", ü and ß each become a single byte, so the five letters take five bytes.
             EXPECT_EQ(r[0].target, "Gr\x81\xE1"
                                    "e");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the library so that records from earlier cases do not reach this check.
        CleanUp();
        Init();
        MsgBuf out;
        const std::string file = dir.path("case.xlf");
        writeFile(file, c.text);
        ASSERT_EQ(LoadXliff(file.c_str(), out.text), 1) << out.str();
        // A successful load writes nothing to the buffer.
        EXPECT_EQ(out.str(), "");
        c.check(heldRecords());
        rec_Link *first = nullptr;
        Rec_Info *next = nullptr;
        // GetFirstLink returns 0 when no record is held, which is why the cursor check runs only
        // when there is a record.
        if (GetFirstLink(&first)) {
            // No SetFirstRec precedes this call, so the load itself has left the walk cursor on
            // the first record.
            ASSERT_EQ(GetNextRecInfo(&next), 1); /* the cursor is on the first record */
            // The link and the walked node have different types but the same address.
            EXPECT_EQ(static_cast<void *>(next), static_cast<void *>(first));
        }
    }
}

TEST_F(XliffReaderTest, HeaderAttributesAndCounts)
{
    ASSERT_EQ(load("<xliff version=\"1.0\"><file source-language=\"en\" target-language=\"ja\" "
                   "original=\"o.xlf\" datatype=\"MsgLib\" category=\"ZUVAve\" product-name=\"P\" "
                   "product-version=\"2\"><header><count-group name=\"Holvane\">"
                   "<count count-type=\"msglib\">5</count><count count-type=\"CString\">9</count>"
                   "</count-group><prop-group name=\"Dev\"><prop prop-type=\"Tran\">T&amp;1</prop>"
                   "</prop-group></header><body/></file></xliff>"),
              1)
        << msg.str();
    const xlfHeader *h = header();
    EXPECT_STREQ(h->sourceLanguage, "en");
    EXPECT_STREQ(h->targetLanguage, "ja");
    EXPECT_STREQ(h->original, "o.xlf");
    EXPECT_STREQ(h->datatype, "MsgLib");
    EXPECT_STREQ(h->category, "ZUVAve");
    EXPECT_STREQ(h->productName, "P");
    EXPECT_STREQ(h->productVersion, "2");
    // The Tran prop fills tran, with its entity decoded.
    EXPECT_STREQ(h->tran, "T&1");
    // The first count fills the header's own countType and count. Each further count hangs off
    // nextCount in document order, and "msglib" in lower case still gives 'M'.
    EXPECT_EQ(h->countType, 'M');
    EXPECT_EQ(h->count, 5);
    ASSERT_NE(h->nextCount, nullptr);
    EXPECT_EQ(h->nextCount->countType, 'S');
    EXPECT_EQ(h->nextCount->count, 9);
}

/* Refusals replace the message buffer and free what was read. */
TEST_F(XliffReaderTest, RefusedDocuments)
{
    struct Case {
        const char *name;
        std::string text;
        std::string report;
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- x -->\n";
    const std::string unit = "<trans-unit id=\"1\"><source>a</source></trans-unit>\n";
    // Each refusal report ends in a bare "\n" and names the line where reading stopped. The last
    // four reports are the XML parser's own messages. When two refusals fall on one line, both
    // messages run together before a single line number.
    const Case cases[] = {
        {"version 1.2", head + "<xliff version=\"1.2\">\n<file>\n" + unit,
         "Error: This is not xliff version 1.0 at line 3\n"},
        {"first count type",
         head + "<xliff>\n<file>\n" + unit + "<count count-type=\"Foo\">1</count>\n" + unit,
         "Error: Invalid of count-type \"Foo\" in count tag at line 6\n"},
        {"later count type",
         head + "<xliff>\n<count count-type=\"MsgLib\">1</count>\n<count count-type=\"Bar\">1</count>\n",
         "Error: Invalid count-type \"Bar\" in count tag at line 5\n"},
        {"group datatype", head + "<xliff>\n<group datatype=\"Text\">\n" + unit,
         "Error: Invalid datatype in group tag at line 4\n"},
        {"two refusals in one line",
         head + "<xliff version=\"2\"><group datatype=\"Text\">\n" + unit,
         "Error: This is not xliff version 1.0Error: Invalid datatype in group tag at line 3\n"},
        {"mismatched tag", head + "<xliff>\n<file>\n" + unit + "</xliff>\n",
         "mismatched tag at line 6\n"},
        {"not XML at all", "hello\n", "syntax error at line 1\n"},
        /* A file that ends inside a message was cut short (a cut after a
           complete trans-unit loads, see above). */
        {"cut inside a trans-unit",
         head + "<xliff>\n<file><group datatype=\"CString\">\n" + unit +
             "<trans-unit id=\"2\"><source>b</source>\n",
         "no element found at line 7\n"},
        {"cut inside a tag of a trans-unit",
         head + "<xliff>\n<file><group datatype=\"CString\">\n<trans-unit id=\"2\"><sou",
         "unclosed token at line 5\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        MsgBuf out;
        // The earlier text is absent from every expected report: a refusal replaces the buffer
        // instead of appending to it.
        AppendMsgBuf(out.text, "earlier lines\r\n");
        const std::string file = dir.path("bad.xlf");
        writeFile(file, c.text);
        EXPECT_EQ(LoadXliff(file.c_str(), out.text), 0);
        EXPECT_EQ(out.str(), c.report);
        rec_Link *first = nullptr;
        // After a refusal, no record is held.
        EXPECT_EQ(GetFirstLink(&first), 0);
    }
}

/* Until Init, the refusals of earlier loads are listed again, and a load
   fails after its first line. */
TEST_F(XliffReaderTest, RefusalsGatherUntilInit)
{
    EXPECT_EQ(load("<xliff version=\"1.2\">\n"), 0);
    EXPECT_EQ(load("<xliff><group datatype=\"T\">\n<file source-language=\"en\">\n"), 0);
    // The second report is preceded by the first load's refusal, even though refusals replace the
    // buffer.
    EXPECT_EQ(msg.str(), "Error: This is not xliff version 1.0 at line 1\n"
                         "Error: Invalid datatype in group tag at line 1\n");
    // After Init, the earlier refusals no longer stand in the way and a valid document loads.
    Init();
    EXPECT_EQ(load("<xliff version=\"1.0\"><file source-language=\"en\"><body/></file></xliff>"), 1)
        << msg.str();
}

/* A fault many lines into a file is reported as a read a line at a time
   finds it, and nothing the lines after it say reaches the header. */
TEST_F(XliffReaderTest, AFaultFarIntoTheFileLeavesTheHeaderAsItWas)
{
    xlfHeader before{};
    before.sourceLanguage = "en";
    before.productName = "BEFORE";
    before.countType = ' ';
    // A known header is set first, so that any change made by the refused file would show.
    CopyHeader(&before);
    std::string units;
    for (int i = 1; i <= 3000; ++i)
        units += "<trans-unit id=\"" + std::to_string(i) + "\"><source>message " + std::to_string(i) +
                 "</source></trans-unit>\n";
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xliff version=\"1.0\">\n"
                             "<group datatype=\"CString\">\n" + units +
                             "<group datatype=\"Text\">\n"
                             "<file source-language=\"de\" product-name=\"AFTER\">\n"
                             "<count count-type=\"MsgLib\">5</count>\n" + units;
    // The text is longer than three times 65,536 bytes, so the fault lies far beyond the start of
    // the file.
    ASSERT_GT(text.size(), 3u << 16);
    EXPECT_EQ(load(text), 0);
    EXPECT_EQ(msg.str(), "Error: Invalid datatype in group tag at line 3004\n");
    // The file tag and the count placed after the fault change nothing: the product name, source
    // language and count chain stay as set.
    EXPECT_STREQ(header()->productName, "BEFORE");
    EXPECT_STREQ(header()->sourceLanguage, "en");
    EXPECT_EQ(header()->nextCount, nullptr);
    rec_Link *first = nullptr;
    // The 3,000 records read before the fault are not kept.
    EXPECT_EQ(GetFirstLink(&first), 0);
}

TEST_F(XliffReaderTest, ReportsThatAreAppended)
{
    struct Case {
        const char *name;
        std::string fileAttributes;
        std::string report;
    };
    // "EN" is refused while "en" loads elsewhere, so languages are compared with case. These
    // reports end in CR LF and are appended.
    const Case cases[] = {
        {"source language EN", "source-language=\"EN\"",
         "Error: Non-supported Source Language.  Conversion failed.\r\n"
         "       Please check Source Language in XLIFF file.\r\n"},
        {"target language xx", "source-language=\"en\" target-language=\"xx\"",
         "Error: Non-supported Target Language.  Conversion failed.\r\n"
         "       Please check Target Language in XLIFF file.\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        MsgBuf out;
        // The buffer already holds "before", and these reports keep it: they are added after it
        // rather than replacing it.
        AppendMsgBuf(out.text, "before\r\n");
        const std::string file = dir.path("lang.xlf");
        writeFile(file, document(c.fileAttributes,
                                 "<trans-unit id=\"1\"><source>s</source><target>t</target></trans-unit>\n"));
        EXPECT_EQ(LoadXliff(file.c_str(), out.text), 0);
        EXPECT_EQ(out.str(), "before\r\n" + c.report);
        // The load returns 0, yet the record read stays held.
        EXPECT_EQ(heldRecords().size(), 1u); /* kept until CleanUp */
    }

    CleanUp();
    Init();
    MsgBuf out;
    AppendMsgBuf(out.text, "before\r\n");
    const std::string missing = dir.path("missing.xlf");
    // For a file that is missing, the "Cannot open" report is appended after the earlier text.
    EXPECT_EQ(LoadXliff(missing.c_str(), out.text), 0);
    EXPECT_EQ(out.str(), "before\r\nError: Cannot open \"" + missing + "\"\r\n");

    /* A file that opens but cannot be read is not taken for an empty one. */
    MsgBuf unreadable;
    // dir.path("") names the scratch directory itself, which the test passes as a file that opens
    // but cannot be read.
    const std::string directory = dir.path("");
    EXPECT_EQ(LoadXliff(directory.c_str(), unreadable.text), 0);
    EXPECT_EQ(unreadable.str(), "Error: Cannot read \"" + directory + "\"\r\n");
}

/* A text that does not fit its field is reported with its message number
   and line, and the load fails; every such text of the file is listed.
   UTF-8 that shrinks into its field once converted is taken. */
TEST_F(XliffReaderTest, TextsTooLongForTheirFields)
{
    struct Case {
        const char *name;
        std::string fileAttributes;
        std::string units; /* from line 6 */
        std::string report;
    };
    // Each "р" takes two bytes of UTF-8. The "ru" note converts to one byte per letter, 1,500
    // bytes, which fits the 1,999 of a note.
    std::string cyrillic; /* 1,500 letters, 3,000 bytes of UTF-8 */
    for (int i = 0; i < 1500; ++i)
        cyrillic += "р";
    // Each "é" takes two bytes. Converted for "fr", the target is 2,500 bytes and fits 3,999.
    // Without a target language it stays 5,000 bytes and is refused.
    std::string accents; /* 2,500 letters, 5,000 bytes of UTF-8 */
    for (int i = 0; i < 2500; ++i)
        accents += "é";
    // The reports give the field sizes as 51 for a source file, 1,999 for a note and 3,999 for a
    // source or target. A source longer than 65,536 bytes is reported only as "more than". In the
    // fourth case, the lines are 7 for the prop, 8 for the note and 9 for the source. "P.MLC_"
    // plus 77 letters makes 83 bytes.
    const Case cases[] = {
        {"a note that shrinks into its field", "source-language=\"ru\"",
         "<trans-unit id=\"4\"><note>" + cyrillic + "</note></trans-unit>\n", ""},
        {"a target that shrinks into its field", "source-language=\"en\" target-language=\"fr\"",
         "<trans-unit id=\"4\"><target>" + accents + "</target></trans-unit>\n", ""},
        {"a target too long without a target language", "source-language=\"en\"",
         "<trans-unit id=\"4\"><target>" + accents + "</target></trans-unit>\n",
         "Error: Msg #4 at line 6: target is too long (5000 bytes; the field holds 3999).\r\n"},
        {"a source file name, a note and a source", "source-language=\"en\"",
         "<trans-unit id=\"4\">\n<prop-group><prop prop-type=\"Source file\">" + std::string(60, 'f') +
             "</prop></prop-group>\n<note>" + std::string(2500, 'n') + "</note>\n<source>" +
             std::string(70000, 's') + "</source>\n</trans-unit>\n",
         "Error: Msg #4 at line 7: Source file is too long (60 bytes; the field holds 51).\r\n"
         "Error: Msg #4 at line 8: note is too long (2500 bytes; the field holds 1999).\r\n"
         "Error: Msg #4 at line 9: source is too long (more than 65536 bytes; the field holds "
         "3999).\r\n"},
        /* The field held a text when the long one came: it is emptied. */
        {"a source file name given again, too long", "source-language=\"en\"",
         "<trans-unit id=\"1\"><source>a</source><prop-group name=\"Dev\">"
         "<prop prop-type=\"Source file\">a.c</prop>\n<prop prop-type=\"Source file\">P.MLC_" +
             std::string(77, 'n') + "</prop></prop-group></trans-unit>\n",
         "Error: Msg #1 at line 7: Source file is too long (83 bytes; the field holds 51).\r\n"},
        {"a note given again, too long", "source-language=\"en\"",
         "<trans-unit id=\"2\"><note>short</note>\n<note>" + std::string(2500, 'n') +
             "</note></trans-unit>\n",
         "Error: Msg #2 at line 7: note is too long (2500 bytes; the field holds 1999).\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CleanUp();
        Init();
        MsgBuf out;
        const std::string file = dir.path("long.xlf");
        writeFile(file, document(c.fileAttributes, c.units));
        // A case loads only when no report is expected. Every too-long text is listed, so the
        // fourth case gives three lines.
        EXPECT_EQ(LoadXliff(file.c_str(), out.text), c.report.empty() ? 1 : 0);
        EXPECT_EQ(out.str(), c.report);
    }
}

/* A note that fits only once converted still counts as read from the file:
   normalising a changed record leaves it alone (its apostrophes are not
   doubled again). */
TEST_F(XliffReaderTest, ALongNoteFromTheFileStaysAsRead)
{
    // The text starts "it''s " in six bytes, with its apostrophe already doubled, followed by
    // 1,500 letters of two UTF-8 bytes each.
    std::string note = "it''s ";
    for (int i = 0; i < 1500; ++i)
        note += "р";
    ASSERT_EQ(load(document("source-language=\"ru\"",
                            "<trans-unit id=\"1\"><source>s</source><note>" + note + "</note></trans-unit>\n")),
              1)
        << msg.str();
    rec_Link *rec = nullptr;
    ASSERT_EQ(GetFirstLink(&rec), 1);
    const std::string held = rec->note;
    // Converted, each letter is one byte: 6 + 1,500 bytes, under the 1,999 a note holds.
    EXPECT_EQ(held.size(), 6u + 1500u);
    // The record is marked current and changed so that ChangeParmsAndCtrls normalises it.
    rec->flags |= RF_CURRENT | RF_CHANGED;
    ChangeParmsAndCtrls(msg.text);
    EXPECT_EQ(std::string(rec->note), held);
}

/* Nested entities that would expand to gigabytes are stopped by the
   parser's own amplification limit, long before memory runs out. */
TEST_F(XliffReaderTest, RefusesAnEntityBomb)
{
    // a0 is three bytes, and each further level refers to the one below ten times. a9 would
    // therefore expand to 3 × 10^9 bytes.
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE xliff [\n<!ENTITY a0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        text += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            text += "&a" + std::to_string(i - 1) + ";";
        text += "\">\n";
    }
    text += "]>\n<xliff version=\"1.0\"><file source-language=\"en\"><body><group datatype=\"CString\">"
            "<trans-unit id=\"1\"><source>&a9;</source></trans-unit></group></body></file></xliff>\n";
    EXPECT_EQ(load(text), 0);
    // rfind at position 0 returns 0 only when the report starts with the parser's amplification
    // message.
    EXPECT_EQ(msg.str().rfind("limit on input amplification factor", 0), 0u) << msg.str();
    rec_Link *first = nullptr;
    // The refusal leaves no record held.
    EXPECT_EQ(GetFirstLink(&first), 0);
}

} // namespace
