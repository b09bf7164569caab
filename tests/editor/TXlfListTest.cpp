/* TXlfListTest.cpp - the editor's message table: slots, reading and its refusals, writing, display forms, code pages */
#include "EditorFiles.h"
#include "FileReplacement.h"
#include "FileSizeLimit.h"
#include "TXlfList.h"
#include "TestFiles.h"

#include <QTest>

#include <filesystem>
#include <sys/stat.h>

using namespace edrane;
using namespace editor_test;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

namespace {

/* Loads text as a file; the list and the report. */
struct Loaded {
    // The scratch directory is built first, then the text is written there and loaded at once.
    // result holds Load's return, 1 when the file is accepted and 0 when it is refused, with the
    // report in error.
    ScratchDir dir;
    std::string path;
    TXlfList list;
    std::string error;
    int result = 0;
    explicit Loaded(const std::string &text, const std::string &name = "t.xlf")
    {
        path = dir.path(name);
        writeFile(path, text);
        result = list.Load(path, error);
    }
};

// Returns its argument unchanged. It turns a literal into a std::string, so QCOMPARE compares
// values of one type.
std::string q(const std::string &s) { return s; }

} // namespace

class TXlfListTest : public QObject {
    Q_OBJECT
private slots:
    void slotsForBothCountOrders();
    void findMessage();
    void placeholdersFoldsAndFlags();
    void refusals_data();
    void refusals();
    void aDocumentCutShortIsRefused();
    void roundTripKeepsTheEditorsLayout();
    void escapingOnTheWayOut();
    void displayForms_data();
    void displayForms();
    void codePagesOfTheLanguages_data();
    void codePagesOfTheLanguages();
    void hugeCountsCostNothing();
    void textsAcrossEveryChunkSize();
    void saveFailuresLeaveTheFileAsItWas();
    void saveKeepsTheModeAndLeavesNoBackup();
};

void TXlfListTest::slotsForBothCountOrders()
{
    struct Case {
        const char *name;
        std::string counts;
        int64_t slotCount, cstringBase, msgLibBase;
    };
    // Slots follow the order in which the counts appear. With MsgLib 3 before CString 10, MsgLib
    // takes slots 0 to 2 and CString starts at 3, 13 slots in all. A type without a count has base
    // -1, and count-type names match in any case.
    const Case cases[] = {
        {"CString first", countLine("CString", 10) + countLine("MsgLib", 3), 13, 0, 10},
        {"MsgLib first", countLine("MsgLib", 3) + countLine("CString", 10), 13, 3, 0},
        {"CString alone", countLine("CString", 10), 10, 0, -1},
        {"MsgLib alone", countLine("MsgLib", 3), 3, -1, 0},
        {"type names in any case", countLine("msglib", 3) + countLine("CSTRING", 10), 13, 3, 0},
    };
    for (const Case &c : cases) {
        Loaded l(document(c.counts, {}));
        QVERIFY2(l.result == 1, (std::string(c.name) + ": " + l.error).c_str());
        QCOMPARE(l.list.MessageCount(), c.slotCount);
        QCOMPARE(l.list.CStringBase(), c.cstringBase);
        QCOMPARE(l.list.MsgLibBase(), c.msgLibBase);
        QCOMPARE(l.list.NextSlot(0), c.slotCount); /* every slot empty */
    }
}

void TXlfListTest::findMessage()
{
    // CString has slots 0 to 9 and MsgLib 10 to 12. Message n of a type sits at that type's base
    // plus n minus 1.
    Loaded l(document(countLine("CString", 10) + countLine("MsgLib", 3),
                      {{"CString", {unit(4, "S four")}}, {"MsgLib", {unit(1, "M one"), unit(3, "M three")}}}));
    QVERIFY2(l.result == 1, l.error.c_str());
    // CString 4 lands in slot 0 + 4 - 1 = 3, and MsgLib 1 in slot 10 + 1 - 1 = 10.
    QVERIFY(l.list.Slot(3) && l.list.Slot(3)->msgNum == 4 && l.list.Slot(3)->dataType == 'S');
    QVERIFY(l.list.Slot(10) && l.list.Slot(10)->dataType == 'M');
    QCOMPARE(l.list.FindMessage('M', 1), l.list.Slot(10));
    QCOMPARE(l.list.FindMessage('S', 4), l.list.Slot(3));
    QVERIFY(l.list.FindMessage('X', 4) == l.list.Slot(3)); /* every type but M is CString */
    QVERIFY(!l.list.FindMessage('M', 2));  /* an empty slot */
    QVERIFY(!l.list.FindMessage('M', 4));  /* beyond the MsgLib count */
    QVERIFY(!l.list.FindMessage('S', 0));
    QVERIFY(!l.list.FindMessage('S', 11)); /* would be MsgLib 1's slot */
    /* The walk over the messages in slot order. */
    std::vector<int64_t> walked;
    // NextSlot(s) gives the first filled slot at or after s, or MessageCount when none is left,
    // which ends the loop.
    for (int64_t s = l.list.NextSlot(0); s < l.list.MessageCount(); s = l.list.NextSlot(s + 1))
        walked.push_back(s);
    // MsgLib 3 is in slot 10 + 3 - 1 = 12.
    QCOMPARE(walked, (std::vector<int64_t>{3, 10, 12}));
}

void TXlfListTest::placeholdersFoldsAndFlags()
{
    // On reading, x placeholders gain a space before their closing />. A line break with the tabs
    // and spaces after it folds into one space, and entities are decoded.
    Unit u = unit(2, "Free <x id=\"1\" ts=\"%d\"/> of <x id=\"2\" ts=\"%s\"/>");
    u.target = "Frei <x id=\"1\" ts=\"%d\"/>\r\n\t\t  von &lt;b&gt;";
    u.note = "a &amp; b";
    u.paramsNotes = "free count";
    u.srcFile = "disk.c";
    u.lineNum = 77;
    u.numParams = 2;
    u.maxBytes = 40;
    u.lengthPreceded = true;
    u.internalOnly = true;
    // A text that starts with a line break keeps one leading space after folding.
    Unit v = unit(1, "\r\n\t\tfolded");
    // translate false reads back as 0, while the flags set on u read back as 1.
    v.translate = false;
    Loaded l(document(countLine("CString", 2), {{"CString", {v, u}}}));
    QVERIFY2(l.result == 1, l.error.c_str());
    const XlfMessage *m = l.list.FindMessage('S', 2);
    QVERIFY(m);
    QCOMPARE(std::string(m->source()), q("Free <x id=\"1\" ts=\"%d\" /> of <x id=\"2\" ts=\"%s\" />"));
    QCOMPARE(std::string(m->target()), q("Frei <x id=\"1\" ts=\"%d\" /> von <b>"));
    QCOMPARE(std::string(m->note()), q("a & b"));
    QCOMPARE(std::string(m->paramsNotes()), q("free count"));
    QCOMPARE(std::string(m->srcFile()), q("disk.c"));
    QCOMPARE(m->lineNum, 77);
    QCOMPARE(m->numParams, 2);
    QCOMPARE(m->maxBytes, 40);
    QCOMPARE(m->translate, 1);
    QCOMPARE(m->lengthPreceded, 1);
    QCOMPARE(m->internalOnly, 1);
    const XlfMessage *first = l.list.FindMessage('S', 1);
    QCOMPARE(std::string(first->source()), q(" folded"));
    QCOMPARE(first->translate, 0);
    QCOMPARE(l.list.Header().productName, q("Sample"));
    QCOMPARE(l.list.Header().tran, q("T1"));
}

void TXlfListTest::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    const std::string counts = countLine("CString", 3);
    const auto doc = [&](const std::vector<Group> &groups) { return QString::fromStdString(document(counts, groups)); };
    // The limits are in bytes. A source of 2199 bytes is accepted and one of 2200 refused. Targets
    // allow 4399 bytes, notes 2199 and source file names 51.
    Unit longSource = unit(1, std::string(2200, 'a'));
    Unit longestSource = unit(2, std::string(2199, 'a'));
    Unit longTarget = unit(1);
    longTarget.target = std::string(4400, 'b');
    Unit longFile = unit(1);
    longFile.srcFile = std::string(52, 'c');
    Unit longNote = unit(1);
    longNote.note = std::string(2200, 'n');
    std::string version = document(counts, {});
    // 21 is the length of the version tag being swapped.
    version.replace(version.find("<xliff version=\"1.0\">"), 21, "<xliff version=\"1.2\">");
    std::string noId = document(counts, {{"CString", {unit(1)}}});
    // Removes the seven characters of the id attribute and its trailing space.
    noId.replace(noId.find("id=\"1\" "), 7, "");
    // Only CString and MsgLib are accepted as count types.
    std::string badCount = document(countLine("CString", 3) + countLine("Strings", 3), {});
    std::string badGroup = document(counts, {{"Text", {unit(1)}}});
    std::string lateCount = document(counts, {});
    // A replacement of zero length inserts a MsgLib count just before the body's end tag, after
    // the messages.
    lateCount.replace(lateCount.find("\t\t</body>"), 0, countLine("MsgLib", 2));
    /* A count opened before the body and closed after it: its value would
       have replaced the count the table was built from. */
    std::string countAroundBody = document(counts, {{"CString", {unit(1)}}});
    countAroundBody.insert(countAroundBody.find("\t\t<header>"), "<count count-type=\"MsgLib\">");
    countAroundBody.insert(countAroundBody.find("\t</file>"), "0</count>");
    std::string outsideGroup = document(counts, {});
    // A trans-unit placed straight in the body, outside any group, has no datatype to take.
    outsideGroup.replace(outsideGroup.find("\t\t</body>"), 0, unitLines(unit(1)));

    /* The line of the fault: the trans-unit's start line, or the line of
       the end tag of the text that is too long. */
    QTest::newRow("version") << QString::fromStdString(version)
                             << "Error: This is not xliff version 1.0 at line 3\n";
    QTest::newRow("second count type") << QString::fromStdString(badCount)
                                       << "Error: Invalid count-type \"Strings\" in count tag at line 8\n";
    QTest::newRow("group datatype") << QString::fromStdString(badGroup)
                                    << "Error: Invalid datatype in group tag at line 14\n";
    QTest::newRow("count after the body") << QString::fromStdString(lateCount)
                                          << "Error: A count in \"PATH\" comes after the body at line 14\n";
    QTest::newRow("count closed after the body")
        << QString::fromStdString(countAroundBody)
        << "Error: A count in \"PATH\" comes after the body at line 29\n";
    QTest::newRow("no group") << QString::fromStdString(outsideGroup)
                              << "Error: Message with invalid datatype at line 14\n";
    QTest::newRow("number above its count")
        << doc({{"CString", {unit(4)}}})
        << "Error: Message #4 of type CString in \"PATH\" is outside the counts of the file at line 15\n";
    QTest::newRow("number 0") << doc({{"CString", {unit(0)}}})
                              << "Error: Message #0 of type CString in \"PATH\" is outside the counts of the file at line 15\n";
    QTest::newRow("a type without slots")
        << doc({{"MsgLib", {unit(1)}}})
        << "Error: Message #1 of type MsgLib in \"PATH\" is outside the counts of the file at line 15\n";
    // The duplicate is reported at the line of its second copy.
    QTest::newRow("twice") << doc({{"CString", {unit(2), unit(2)}}})
                           << "Error: Message #2 of type CString in \"PATH\" is in the file twice at line 27\n";
    QTest::newRow("no id") << QString::fromStdString(noId)
                           << "Error: A message without id in \"PATH\" at line 15\n";
    // longestSource, at exactly 2199 bytes, is accepted. The refusal is for the second message, at
    // the line of its source end tag.
    QTest::newRow("source too long")
        << doc({{"CString", {longestSource, longSource}}})
        << "Error: The source of Message #1 of type CString in \"PATH\" is longer than 2199 bytes at line 28\n";
    QTest::newRow("target too long")
        << doc({{"CString", {longTarget}}})
        << "Error: The target of Message #1 of type CString in \"PATH\" is longer than 4399 bytes at line 17\n";
    QTest::newRow("note too long")
        << doc({{"CString", {longNote}}})
        << "Error: The note of Message #1 of type CString in \"PATH\" is longer than 2199 bytes at line 25\n";
    QTest::newRow("source file name too long")
        << doc({{"CString", {longFile}}})
        << "Error: The Source file of Message #1 of type CString in \"PATH\" is longer than 51 bytes at line 18\n";
    // Parser errors carry no Error: prefix and end in a bare newline, while the reader's own
    // reports above carry both the prefix and the line number.
    QTest::newRow("not well-formed") << "<xliff version=\"1.0\">\n<file>\n</xliff>\n"
                                     << "mismatched tag at line 3\n";
}

void TXlfListTest::refusals()
{
    QFETCH(QString, text);
    QFETCH(QString, report);
    Loaded l(text.toStdString());
    QCOMPARE(l.result, 0);
    // The expected report names the file as PATH, which is replaced here by the scratch path.
    QCOMPARE(QString::fromStdString(l.error), QString(report).replace("PATH", QString::fromStdString(l.path)));
    QCOMPARE(l.list.MessageCount(), int64_t(0)); /* nothing kept */

    // A file that does not exist is refused with its own report, ending in CR LF.
    TXlfList list;
    std::string error;
    QCOMPARE(list.Load(l.dir.path("none.xlf"), error), 0);
    QCOMPARE(error, "Error: Cannot open \"" + l.dir.path("none.xlf") + "\"\r\n");
}

/* The parser is told where the input ends: a file that stops inside its
   elements is refused, whether it stops inside a message or after one. */
void TXlfListTest::aDocumentCutShortIsRefused()
{
    // Each cut keeps the document up to and including the marker. The first cut stops after a
    // complete message, the second inside a source text.
    const std::string whole = document(countLine("CString", 2), {cstrings(2)});
    for (const std::string &end : {std::string("\t\t\t\t</trans-unit>\r\n"), std::string("<source>Mess")}) {
        const std::string cut = whole.substr(0, whole.find(end) + end.size());
        Loaded l(cut);
        QCOMPARE(l.result, 0);
        QVERIFY2(l.error.find(" at line ") != std::string::npos, l.error.c_str());
        // The parser's message depends on where the cut falls, so either of two is accepted.
        QVERIFY2(l.error.rfind("no element found", 0) == 0 || l.error.rfind("unclosed token", 0) == 0,
                 l.error.c_str());
    }
    // An empty file is refused because it has no element at all.
    Loaded empty("");
    QCOMPARE(empty.result, 0);
    QCOMPARE(empty.error, q("no element found at line 1\n"));
}

void TXlfListTest::roundTripKeepsTheEditorsLayout()
{
    Unit withTarget = unit(2, "Two <x id=\"1\" ts=\"%s\" />");
    withTarget.target = "Zwei <x id=\"1\" ts=\"%s\" />";
    withTarget.note = "shown twice";
    const std::vector<Group> groups = {{"MsgLib", {unit(1, "M one")}}, {"CString", {unit(1), withTarget}}};
    // MsgLib comes first here, and both counts exceed the messages present. This shows that the
    // counts and the group order are kept as read.
    const std::string counts = countLine("MsgLib", 7) + countLine("CString", 9);
    // The file names another tool. On saving, the tool attribute becomes Edrane, and that is the
    // only difference expected.
    Loaded l(document(counts, groups, "Kortel"));
    QVERIFY2(l.result == 1, l.error.c_str());
    QCOMPARE(l.list.Save(), 1);
    const std::string written = readFile(l.path);
    /* The editor's own layout: its file start tag, the counts as read
       (not recomputed), every note present. */
    std::string expected = document(counts, groups, "Edrane");
    QCOMPARE(written, expected);
    QVERIFY(written.find("<file tool=\"Edrane\" ts=\"mdb\" source-language=\"en\" target-language=\"de\"") !=
            std::string::npos);
    // No backup or temporary file is left beside the saved file.
    QCOMPARE(l.dir.files(), std::vector<std::string>{"t.xlf"});

    /* Loading what was written and writing it again changes nothing. */
    TXlfList again;
    std::string error;
    QCOMPARE(again.Load(l.path, error), 1);
    QCOMPARE(again.Save(), 1);
    QCOMPARE(readFile(l.path), written);

    /* No target language: the attribute is left out. */
    Loaded noTarget(document(countLine("CString", 1), {cstrings(1)}, "Kortel", "source-language=\"en\""));
    QCOMPARE(noTarget.list.Save(), 1);
    QVERIFY(readFile(noTarget.path).find("source-language=\"en\" original=") != std::string::npos);
}

void TXlfListTest::escapingOnTheWayOut()
{
    Unit u = unit(1, "Disk <x id=\"1\" ts=\"%s\" /> &amp; more");
    Loaded l(document(countLine("CString", 1), {{"CString", {u}}}));
    QVERIFY2(l.result == 1, l.error.c_str());
    XlfMessage *m = l.list.FindMessage('S', 1);
    // SetText stores the text as given; escaping happens only when the file is written.
    QVERIFY(l.list.SetText(*m, XlfText::Note, "use <b> & \"quotes\""));
    QVERIFY(l.list.SetText(*m, XlfText::ParamsNotes, "it's"));
    // 2200 bytes exceed the note's 2199-byte room, so SetText refuses and the earlier note stays.
    QVERIFY(!l.list.SetText(*m, XlfText::Note, std::string(2200, 'x'))); /* beyond the note's room */
    QCOMPARE(std::string(m->note()), q("use <b> & \"quotes\""));
    QCOMPARE(l.list.Save(), 1);
    const std::string written = readFile(l.path);
    // In notes and props, <, >, &, double quotes and single quotes are written as entities. The
    // source keeps its x placeholder whole and its ampersand escaped.
    QVERIFY(written.find("<note from=\"Dev\">use &lt;b&gt; &amp; &quot;quotes&quot;</note>") != std::string::npos);
    QVERIFY(written.find("<prop prop-type=\"Params notes\">it&apos;s</prop>") != std::string::npos);
    QVERIFY(written.find("<source>Disk <x id=\"1\" ts=\"%s\" /> &amp; more</source>") != std::string::npos);
    // EscapeText passes x placeholders through untouched and escapes a stray less-than.
    QCOMPARE(TXlfList::EscapeText("a<x id=\"2\" ts=\"%d\" />b<c"), q("a<x id=\"2\" ts=\"%d\" />b&lt;c"));
}

void TXlfListTest::displayForms_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("textResult");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("targetResult");
    // DisplayText puts each placeholder's ts value in its place; DisplayTarget shows the
    // placeholder's id in angle brackets.
    QTest::newRow("placeholders") << "Free <x id=\"1\" ts=\"%d\" /> of <x id=\"2\" ts=\"%s\" />"
                                  << "Free %d of %s" << 1 << "Free <1> of <2>" << 1;
    // A line break, with the whitespace after it, becomes one space. Each lone carriage return
    // becomes a space of its own, so a CR CR b gives two spaces.
    QTest::newRow("line breaks") << "one\r\n\t two\rthree\n  \n four" << "one two three four" << 1
                                 << "one two three four" << 1;
    QTest::newRow("carriage returns each") << "a\r\rb" << "a  b" << 1 << "a  b" << 1;
    // A ts without a leading % stops DisplayText, which returns 0 with the text so far.
    // DisplayTarget still succeeds.
    QTest::newRow("no specification") << "a <x id=\"1\" ts=\"s\" /> b" << "a " << 0
                                      << "a <1> b" << 1;
    // An unfinished placeholder fails both forms. The target keeps as much of the id as was read.
    QTest::newRow("cut short") << "a <x id=\"7" << "a " << 0 << "a <7" << 0;
    // A less-than that does not start an x tag passes through unchanged.
    QTest::newRow("a plain less-than") << "a < b" << "a < b" << 1 << "a < b" << 1;
}

void TXlfListTest::displayForms()
{
    QFETCH(QString, in);
    std::string out;
    // out is reused, and each call overwrites what the call before it left there.
    QTEST(TXlfList::DisplayText(out, in.toStdString()), "textResult");
    QTEST(QString::fromStdString(out), "text");
    QTEST(TXlfList::DisplayTarget(out, in.toStdString()), "targetResult");
    QTEST(QString::fromStdString(out), "target");
}

void TXlfListTest::codePagesOfTheLanguages_data()
{
    QTest::addColumn<QString>("languages");
    QTest::addColumn<int>("sourcePage");
    QTest::addColumn<int>("sourceCharset");
    QTest::addColumn<int>("targetPage");
    QTest::addColumn<int>("targetCharset");
    // Expected code page and charset for each language. A missing target language counts as
    // English. Codes match case-sensitively, so EN is unknown and gives -1.
    QTest::newRow("de, ja") << "source-language=\"de\" target-language=\"ja\"" << 1252 << 0 << 932 << 128;
    QTest::newRow("no target: English") << "source-language=\"ru\"" << 1251 << 204 << 1252 << 0;
    QTest::newRow("unknown codes") << "source-language=\"xx\" target-language=\"EN\"" << -1 << 0 << -1 << 0;
    QTest::newRow("eastern Europe, Thai") << "source-language=\"pl\" target-language=\"th\"" << 1250 << 238 << 874
                                          << 222;
}

void TXlfListTest::codePagesOfTheLanguages()
{
    QFETCH(QString, languages);
    Loaded l(document(countLine("CString", 1), {cstrings(1)}, "Kortel", languages.toStdString()));
    QVERIFY2(l.result == 1, l.error.c_str());
    QTEST(l.list.SourceCodePage(), "sourcePage");
    QTEST(l.list.SourceCharset(), "sourceCharset");
    QTEST(l.list.TargetCodePage(), "targetPage");
    QTEST(l.list.TargetCharset(), "targetCharset");

    /* An empty text always converts; another only with a code page. */
    char empty[1] = "";
    QCOMPARE(l.list.Utf8ToSourceAnsi(empty), 1);
    // The UTF-8 text is converted in place into the source code page, and the result is 0 when
    // there is no code page. The 32-byte buffer leaves room for the reverse conversion to grow the
    // text again.
    char text[32] = "M\xC3\xBCnchen \xE2\x82\xAC";
    const int converted = l.list.Utf8ToSourceAnsi(text);
    QCOMPARE(converted, l.list.SourceCodePage() < 0 ? 0 : 1);
    if (l.list.SourceCodePage() == 1252) {
        QCOMPARE(std::string(text), q("M\xFCnchen \x80"));
        // Converting back restores the original UTF-8 bytes exactly.
        QCOMPARE(l.list.SourceAnsiToUtf8(text, sizeof text), 1);
        QCOMPARE(std::string(text), q("M\xC3\xBCnchen \xE2\x82\xAC"));
        char small[9] = "\xFC\xFC\xFC\xFC\xFC"; /* ten bytes as UTF-8 */
        // Ten bytes plus the terminator do not fit the 9-byte buffer, so the conversion reports 0.
        QCOMPARE(l.list.SourceAnsiToUtf8(small, sizeof small), 0);
    }
    // A byte that cannot occur in UTF-8 makes the target conversion fail.
    char notUtf8[8] = "a\xFF" "b";
    QCOMPARE(l.list.Utf8ToTargetAnsi(notUtf8), 0);
}

/* Counts far beyond the messages of a file take no memory of their own,
   and a walk over the messages skips the empty slots. */
void TXlfListTest::hugeCountsCostNothing()
{
    // Two counts of 2147483647 add up to 4294967294 slots, which does not fit in 32 bits; the
    // count is read as int64_t.
    Loaded l(document(countLine("CString", 2147483647) + countLine("MsgLib", 2147483647),
                      {{"CString", {unit(2147483647)}}, {"MsgLib", {unit(5)}}}));
    QVERIFY2(l.result == 1, l.error.c_str());
    QCOMPARE(l.list.MessageCount(), int64_t(2) * 2147483647);
    const int64_t first = l.list.NextSlot(0);
    // CString 2147483647 sits at slot 2147483646, and MsgLib 5 at the MsgLib base, 2147483647,
    // plus 4.
    QCOMPARE(first, int64_t(2147483646));
    QCOMPARE(l.list.NextSlot(first + 1), int64_t(2147483647) + 4);
    QVERIFY(l.list.FindMessage('M', 5));
    // A negative count gives no CString slots, leaving only the two MsgLib slots.
    Loaded negative(document(countLine("CString", -5) + countLine("MsgLib", 2), {{"MsgLib", {unit(2)}}}));
    QVERIFY2(negative.result == 1, negative.error.c_str());
    QCOMPARE(negative.list.MessageCount(), int64_t(2));
    QVERIFY(negative.list.FindMessage('M', 2));
}

/* Texts are packed into chunks that grow from 64 KB to 2 MB: a file of
   some 9 MB crosses the end of every size, and every text reads back
   whole, changed texts included, and is written back as read. */
void TXlfListTest::textsAcrossEveryChunkSize()
{
    const int count = 1500;
    Group group{"CString", {}};
    for (int id = 1; id <= count; ++id) {
        // Sources of about 1990 bytes and targets of about 3990 stay under the 2199 and 4399
        // limits. Lengths vary with id mod 7 and mod 5, so texts end at varied offsets. At about 6
        // KB a message, 1500 messages make the 9 MB.
        Unit u = unit(id, std::to_string(id) + std::string(1990 - id % 7, 's'), "f" + std::to_string(id % 3) + ".c");
        u.target = std::string(3990 + id % 5, 't') + std::to_string(id);
        u.note = "note " + std::to_string(id);
        group.units.push_back(u);
    }
    Loaded l(document(countLine("CString", count), {group}));
    QVERIFY2(l.result == 1, l.error.c_str());
    for (const Unit &u : group.units) {
        const XlfMessage *m = l.list.FindMessage('S', u.id);
        QVERIFY(m);
        QCOMPARE(std::string(m->source()), u.source);
        QCOMPARE(std::string(m->target()), u.target);
        QCOMPARE(std::string(m->note()), u.note);
        QCOMPARE(std::string(m->srcFile()), u.srcFile);
    }
    // Message 700 is group.units[699], since ids start at 1. Its new target is much shorter than
    // the one read.
    XlfMessage *changed = l.list.FindMessage('S', 700);
    QVERIFY(l.list.SetText(*changed, XlfText::Target, "changed"));
    group.units[699].target = "changed";
    QCOMPARE(l.list.Save(), 1);
    QCOMPARE(readFile(l.path), document(countLine("CString", count), {group}, "Edrane"));
}

/* Every failure of a save leaves the file as it was and the change in
   memory, so a later save writes it. */
void TXlfListTest::saveFailuresLeaveTheFileAsItWas()
{
    struct Case {
        const char *name;
        const char *report; /* the reason, after "Error: Cannot save "PATH": " */
    };
    // Each case blocks one step of the save: a file already holding the backup name, a directory
    // in place of the new file, a limit on file size, and a rename that fails.
    const Case cases[] = {
        {"backup name taken", "a file \"PATH_OLD\" is in the way of its backup.\r\n"},
        {"cannot create", "the new file could not be created (File exists).\r\n"},
        {"write fails", "writing the new file failed (File too large).\r\n"},
        {"rename fails", "the new file could not take its name (Invalid cross-device link).\r\n"},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        Loaded l(document(countLine("CString", 40), {cstrings(40)}));
        QVERIFY2(l.result == 1, l.error.c_str());
        const std::string before = readFile(l.path);
        XlfMessage *m = l.list.FindMessage('S', 3);
        QVERIFY(l.list.SetText(*m, XlfText::Note, "changed"));
        m->translate = 0;
        int saved;
        if (name == "backup name taken") {
            // The backup name is taken by a file of the user's, which must survive the refused
            // save.
            writeFile(l.path + "_OLD", "the user's");
            saved = l.list.Save();
        } else if (name == "cannot create") {
            // A non-empty directory bearing the new file's name makes creating that file fail.
            std::filesystem::create_directory(l.path + "_NEW");
            writeFile(l.path + "_NEW/keep", "");
            saved = l.list.Save();
        } else if (name == "write fails") {
            // With a 4096-byte limit, writing the 40-message document fails partway.
            test_files::FileSizeLimit limit(4096);
            saved = l.list.Save();
        } else {
            // Swaps in a rename that fails with EXDEV, then puts ::rename back so that later saves
            // use the real call.
            platform::renameFile = [](const char *, const char *) {
                errno = EXDEV;
                return -1;
            };
            saved = l.list.Save();
            platform::renameFile = ::rename;
        }
        QVERIFY2(saved == 0, c.name);
        std::string report = std::string("Error: Cannot save \"PATH\": ") + c.report;
        // Every PATH is replaced, since the backup case names the path twice.
        for (size_t at; (at = report.find("PATH")) != std::string::npos;)
            report.replace(at, 4, l.path);
        QCOMPARE(l.list.SaveError(), report);
        QVERIFY2(readFile(l.path) == before, c.name);
        QCOMPARE(std::string(l.list.FindMessage('S', 3)->note()), q("changed"));
        if (name == "backup name taken")
            QCOMPARE(readFile(l.path + "_OLD"), q("the user's"));
        // Clears the obstacles. Afterwards only t.xlf remains, so a failed save leaves no new or
        // backup file behind.
        std::filesystem::remove_all(l.path + "_OLD");
        std::filesystem::remove_all(l.path + "_NEW");
        QCOMPARE(l.dir.files(), std::vector<std::string>{"t.xlf"});

        /* The way cleared, the next save writes the change. */
        QCOMPARE(l.list.Save(), 1);
        QVERIFY(readFile(l.path).find("<note from=\"Dev\">changed</note>") != std::string::npos);
        QCOMPARE(l.dir.files(), std::vector<std::string>{"t.xlf"});
    }
}

void TXlfListTest::saveKeepsTheModeAndLeavesNoBackup()
{
    Loaded l(document(countLine("CString", 1), {cstrings(1)}));
    // The mode is set to 0640 before saving, and the save goes through a symbolic link.
    chmod(l.path.c_str(), 0640);
    std::filesystem::create_symlink(l.path, l.dir.path("link.xlf"));
    TXlfList viaLink;
    std::string error;
    QCOMPARE(viaLink.Load(l.dir.path("link.xlf"), error), 1);
    QCOMPARE(viaLink.Save(), 1);
    struct stat info {};
    QCOMPARE(stat(l.path.c_str(), &info), 0);
    // The real file keeps its mode, and the link is still a link after the save.
    QCOMPARE(info.st_mode & 07777, 0640u);
    QVERIFY(std::filesystem::is_symlink(l.dir.path("link.xlf")));
    QCOMPARE(l.dir.files(), (std::vector<std::string>{"link.xlf", "t.xlf"}));
}

// Nothing here needs widgets, so the tests run under a core application.
QTEST_GUILESS_MAIN(TXlfListTest)
#include "TXlfListTest.moc"
