/* EdraneFormTest.cpp - the main window's rules without widgets: open and close, rows, sorting, restrictions, selection */
#include "EdraneForm.h"
#include "EditorFiles.h"
#include "FakeEditor.h"
#include "TestFiles.h"

#include <QTest>

using namespace edrane;
using namespace editor_test;
using test_files::ScratchDir;
using test_files::writeFile;

namespace {

/* Counts what the rows went through. */
struct CountingObserver : RowObserver {
    // resets and sorts count only the end hooks; the begin hooks do nothing. A test compares the
    // sort count before and after a call to see whether that call sorted.
    int resets = 0, sorts = 0;
    // Row indices in the order rowChanged reported them, duplicates kept.
    std::vector<int> changed;
    void beginReset() override {}
    void endReset() override { ++resets; }
    void beginSort() override {}
    void endSort(const std::vector<int> &) override { ++sorts; }
    void rowChanged(int row) override { changed.push_back(row); }
};

// One editor per test: a scratch directory for the files, fakes for boxes, windows and progress,
// and the form under test. Each test makes its own, so no state carries between tests.
struct Editor {
    ScratchDir dir;
    FakeDialogs dialogs;
    FakeWindows windows;
    FakeProgress progress;
    CountingObserver observer;
    // Declared after the fakes it is built from, so they are constructed before it.
    EdraneForm form{dialogs, windows, progress};
    // The observer is attached before any file is opened, so the first fill is already counted.
    Editor() { form.observer = &observer; }

    // Writes text under name in the scratch directory and returns the full path, ready for
    // OpenFile.
    std::string put(const std::string &name, const std::string &text)
    {
        writeFile(dir.path(name), text);
        return dir.path(name);
    }
    /* A column of the rows, top to bottom. */
    std::vector<std::string> column(int c) const { return columnCells(form, c); }
};

using Strings = std::vector<std::string>;

} // namespace

class EdraneFormTest : public QObject {
    Q_OBJECT
private slots:
    void flagString_data();
    void flagString();
    void stateAfterOpenCloseAndAFailedOpen();
    void sortingByColumns();
    void sortColumnIsKeptAcrossFiles();
    void commandLine_data();
    void commandLine();
    void aFileWhoseSlotsAreAllEmpty();
    void lengthPrecededTextsShownAndSortedWithoutTheirPrefix();
    void oneConversionWarningPerFill();
    void okOpensTheDialogs();
    void attributeAndFileRestrictions();
    void updateRow();
};

void EdraneFormTest::flagString_data()
{
    QTest::addColumn<bool>("translate");
    QTest::addColumn<bool>("lengthPreceded");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("paramsNotes");
    QTest::addColumn<bool>("internalOnly");
    QTest::addColumn<QString>("flags");
    QTest::newRow("translated, parameters named") << true << false << "t" << "" << "p" << false << "T.X.P.";
    QTest::newRow("to translate, a note") << true << false << "" << "n" << "" << false << "T..N..";
    QTest::newRow("nothing") << false << false << "" << "" << "" << false << "......";
    QTest::newRow("everything") << true << true << "t" << "n" << "p" << true << "TLXNPI";
}

void EdraneFormTest::flagString()
{
    Unit u = unit(1, "x");
    QFETCH(bool, translate);
    QFETCH(bool, lengthPreceded);
    QFETCH(QString, target);
    QFETCH(QString, note);
    QFETCH(QString, paramsNotes);
    QFETCH(bool, internalOnly);
    u.translate = translate;
    u.lengthPreceded = lengthPreceded;
    u.target = target.toStdString();
    u.note = note.toStdString();
    u.paramsNotes = paramsNotes.toStdString();
    u.internalOnly = internalOnly;
    Editor e;
    // A one-unit CString file, so row 0 is that unit whatever the sort order.
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 1), {{"CString", {u}}})));
    QCOMPARE(e.form.rowCount(), 1);
    QTEST(QString::fromStdString(FlagString(*e.form.rowMessage(0))), "flags");
}

void EdraneFormTest::stateAfterOpenCloseAndAFailedOpen()
{
    // What the controls and status panels should show at one moment. listEnabled is the message
    // list; restrictionsAndFind covers Find and both restriction menus together.
    struct State {
        bool open, close, listEnabled, restrictionsAndFind;
        Strings panels;
    };
    const auto check = [](const Editor &e, const State &s, const char *when) {
        const EdraneForm &f = e.form;
        QVERIFY2(f.FileOpen.enabled == s.open, when);
        QVERIFY2(f.FileClose.enabled == s.close, when);
        QVERIFY2(f.MsgList.enabled == s.listEnabled, when);
        for (const Control *c : {&f.SearchFind, &f.FRestrict, &f.ARestrict})
            QVERIFY2(c->enabled == s.restrictionsAndFind, when);
        // Exit, the help items and the message list item stay enabled in every state checked here.
        for (const Control *c : {&f.PorgExit, &f.HelpOverview, &f.MessageList1, &f.HelpAbout})
            QVERIFY2(c->enabled, when);
        Strings panels;
        for (const Control &p : f.StatusBar)
            panels.push_back(p.text);
        QCOMPARE(panels, s.panels);
        QVERIFY2(f.windowEnabled, when);
    };
    // With no file, the four status panels hold their captions instead of values.
    const State closed{true, false, false, false, {"File Name", "Product Name", "Version", "Total Message"}};

    Editor e;
    check(e, closed, "at start");
    // The header counts 3 CString slots but only units 1 and 3 exist, so the list has 2 rows and
    // the last panel reads "Total Message  2".
    const std::string path =
        e.put("f.xlf", document(countLine("CString", 3), {{"CString", {unit(1, "a"), unit(3, "c")}}}));
    e.form.OpenFile(path);
    QVERIFY(e.dialogs.boxes.empty());
    check(e, {false, true, true, true, {path, "Sample", "1.0", "Total Message  2"}}, "open");
    QVERIFY(e.form.list());
    // One open drives the progress dialog exactly once, start and finish.
    QCOMPARE(e.progress.starts, 1);
    QCOMPARE(e.progress.finishes, 1);

    e.form.FileCloseClick();
    check(e, closed, "after Close");
    QVERIFY(!e.form.list());
    QCOMPARE(e.form.rowCount(), 0);

    /* A file that is not there, and one that does not load. */
    e.form.OpenFile(e.dir.path("none.xlf"));
    // A missing file gets an error box, and the form stays in its closed state.
    QCOMPARE(e.dialogs.boxes.back().caption, std::string("Error"));
    QCOMPARE(e.dialogs.boxes.back().text, e.dir.path("none.xlf") + " does not exist.\nPlease check file.\n");
    check(e, closed, "after a file that is not there");
    // A document that is not XLIFF 1.0 fails to load. The box gives the loader's message followed
    // by the path, and loadError() keeps that message for later checks.
    const std::string bad = e.put("bad.xlf", "<xliff version=\"2.0\">\n</xliff>\n");
    e.form.OpenFile(bad);
    QCOMPARE(e.dialogs.boxes.back().caption, std::string("Error"));
    QCOMPARE(e.dialogs.boxes.back().text, "Error: This is not xliff version 1.0 at line 1\n" + bad + " could not be loaded.\n");
    check(e, closed, "after a failed load");
    QCOMPARE(e.form.loadError(), std::string("Error: This is not xliff version 1.0 at line 1\n"));

    /* Open from the menu: the dialog's filter; a cancelled dialog opens nothing. */
    e.form.FileOpenClick();
    // The filter list uses pairs of description and pattern separated by '|'. No answer is queued,
    // so the fake dialog returns nothing and no file opens.
    QCOMPARE(e.dialogs.filters.back(), std::string("XLIFF Files (*.xlf)|*.xlf|All Files (*.*)| *.*"));
    check(e, closed, "after a cancelled dialog");
    // The cancelled open also clears the error left by the failed load above.
    QVERIFY(e.form.loadError().empty());
    e.dialogs.fileAnswers.push_back(path);
    e.form.FileOpenClick();
    QCOMPARE(e.form.path(), path);
    /* Exit closes the file. */
    e.form.ExitBtnClick();
    check(e, closed, "after Exit");
}

void EdraneFormTest::sortingByColumns()
{
    Editor e;
    const std::vector<Group> groups = {
        {"CString", {unit(10, "b text", "a.c"), unit(9, "a text", "Z.c"), unit(2, "c text", "b.c")}},
        {"MsgLib", {unit(1, "m text", "Y.c")}}};
    // Four rows: MsgLib 1 and CString 10, 9, 2, spread over source files in mixed case.
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 10) + countLine("MsgLib", 1), groups)));
    QCOMPARE(e.form.rowCount(), 4);
    /* Filled sorted by the first column; equal keys keep slot order. */
    QCOMPARE(e.column(ColMsgType), (Strings{"M", "S", "S", "S"}));
    QCOMPARE(e.column(ColMsgNumber), (Strings{"1", "2", "9", "10"}));

    // Numbers compare as numbers, not as text; as text, "10" would come before "9".
    e.form.OnColumnClick(ColMsgNumber);
    QCOMPARE(e.column(ColMsgNumber), (Strings{"1", "2", "9", "10"})); /* 9 before 10 */
    QCOMPARE(e.column(ColMsgType), (Strings{"M", "S", "S", "S"}));
    // Clicking the column already clicked again must not re-sort, so the observer's sort count
    // must stay the same.
    const int sorts = e.observer.sorts;
    e.form.OnColumnClick(ColMsgNumber);
    QCOMPARE(e.observer.sorts, sorts); /* the second click does nothing */

    e.form.OnColumnClick(ColSourceFile);
    // File names compare by byte value, so "Y.c" and "Z.c" come before "a.c".
    QCOMPARE(e.column(ColSourceFile), (Strings{"Y.c", "Z.c", "a.c", "b.c"})); /* capitals first */
    // OnCompare(a, b) orders two entries by the current column: its sign flips when the arguments
    // swap, and it is 0 for an entry against itself.
    QVERIFY(e.form.OnCompare(1, 2) < 0);
    QVERIFY(e.form.OnCompare(2, 1) > 0);
    QCOMPARE(e.form.OnCompare(1, 1), 0);
    e.form.OnColumnClick(ColText);
    QCOMPARE(e.column(ColText), (Strings{"a text", "b text", "c text", "m text"}));
    e.form.OnColumnClick(ColMsgType);
    e.form.OnColumnClick(ColMsgNumber);
    QCOMPARE(e.column(ColMsgNumber), (Strings{"1", "2", "9", "10"}));
    // After clicking type then number, both the column the list is sorted by and the last clicked
    // column are the number column.
    QCOMPARE(e.form.sortColumn, int(ColMsgNumber));
    QCOMPARE(e.form.clickedColumn, int(ColMsgNumber));
}

void EdraneFormTest::sortColumnIsKeptAcrossFiles()
{
    Editor e;
    const std::string path = e.put(
        "f.xlf", document(countLine("CString", 3),
                          {{"CString", {unit(1, "zeta", "b.c"), unit(2, "alpha", "c.c"), unit(3, "mu", "a.c")}}}));
    e.form.OpenFile(path);
    e.form.OnColumnClick(ColSourceFile);
    // Changes the attribute restrictions before closing, to show that reopening resets them.
    e.form.restrictions.maxParams = 0;
    e.form.restrictions.flagRestrictions = "FIIIII";
    e.form.FileCloseClick();
    e.form.OpenFile(path);
    /* Sorted by the column used last; the attribute restrictions back at their defaults. */
    QCOMPARE(e.column(ColSourceFile), (Strings{"a.c", "b.c", "c.c"}));
    QCOMPARE(e.form.sortColumn, int(ColSourceFile));
    // The sort column survives close and open, but the clicked column is cleared. A first click on
    // the source-file column after reopening is therefore not skipped as a repeat.
    QCOMPARE(e.form.clickedColumn, NoColumn); /* a click on it sorts again */
    QCOMPARE(e.form.restrictions.maxParams, 250);
    QCOMPARE(e.form.restrictions.flagRestrictions, std::string("IIIIII"));
}

void EdraneFormTest::commandLine_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("given");
    // words are the arguments after the program name. given says whether a file is reported at
    // all, even an empty one.
    QTest::newRow("none") << QStringList() << "" << false;
    QTest::newRow("a path") << QStringList{"f.xlf"} << "f.xlf" << true;
    // A path split at a blank is joined again with one blank, and its enclosing quotes are
    // dropped.
    QTest::newRow("quoted, with a blank") << QStringList{"\"my", "f.xlf\""} << "my f.xlf" << true;
    QTest::newRow("one word quoted") << QStringList{"\"my f.xlf\""} << "my f.xlf" << true;
    // With no closing quote, the opening quote stays part of the name.
    QTest::newRow("only a first quote") << QStringList{"\"my f.xlf"} << "\"my f.xlf" << true;
    // A lone quote still counts as a file argument, with an empty name.
    QTest::newRow("only a quote") << QStringList{"\""} << "" << true;
}

void EdraneFormTest::commandLine()
{
    QFETCH(QStringList, words);
    // kept owns the strings. It is filled completely before argv takes their c_str pointers,
    // because adding to it afterwards could move the strings and leave argv pointing at freed
    // storage.
    std::vector<std::string> kept{"edrane"};
    for (const QString &w : words)
        kept.push_back(w.toStdString());
    std::vector<const char *> argv;
    for (const std::string &w : kept)
        argv.push_back(w.c_str());
    const std::optional<std::string> file = EdraneForm::CommandLineFile(static_cast<int>(argv.size()), argv.data());
    QTEST(file.has_value(), "given");
    if (file)
        QTEST(QString::fromStdString(*file), "file");

    /* Started with a quoted path, the file opens; with a lone first quote
       the path keeps it and is not there. */
    Editor e;
    const std::string path = e.put("my f.xlf", document(countLine("CString", 1), {cstrings(1)}));
    const std::string quoted = "\"" + path + "\"";
    const char *withQuotes[] = {"edrane", quoted.c_str()};
    // StartUp takes argc and argv as a program receives them and opens the file they name. The
    // quoted path "…/my f.xlf" opens the file written just above.
    e.form.StartUp(2, withQuotes);
    QCOMPARE(e.form.path(), path);
    Editor f;
    const std::string opening = "\"" + path;
    const char *firstQuote[] = {"edrane", opening.c_str()};
    // Here the name keeps its leading quote, matches no file, and yields the not-found box with
    // that quote in it.
    f.form.StartUp(2, firstQuote);
    QVERIFY(!f.form.list());
    QCOMPARE(f.dialogs.boxes.back().text, opening + " does not exist.\nPlease check file.\n");
}

void EdraneFormTest::aFileWhoseSlotsAreAllEmpty()
{
    Editor e;
    // The header declares 57 slots but the body has no units. The file still opens with an empty
    // list, and Find stays enabled.
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 50) + countLine("MsgLib", 7), {})));
    QVERIFY(e.form.list());
    QCOMPARE(e.form.rowCount(), 0);
    QCOMPARE(e.form.StatusBar[3].text, std::string("Total Message  0"));
    QVERIFY(e.form.SearchFind.enabled);
    QVERIFY(e.dialogs.boxes.empty());
}

void EdraneFormTest::lengthPrecededTextsShownAndSortedWithoutTheirPrefix()
{
    /* The prefix as files hold it: a printable byte, a control byte as its
       C escape, a byte above 127 as a UTF-8 character. */
    const Strings sources = {"AHello", "\\x05Hello", "\\nTen chars", "\\\\Hello", "\xC3\x85" "Long text",
                             "\\qHello"};
    // Every unit except the last is length preceded. Shown text drops the prefix: one byte for
    // "A", one escape for \x05, \n and \\, and one UTF-8 character for the two-byte sequence. For
    // \q only the backslash is dropped.
    Group g{"CString", {}};
    for (size_t i = 0; i < sources.size(); ++i) {
        Unit u = unit(static_cast<int>(i) + 1, sources[i]);
        u.lengthPreceded = true;
        g.units.push_back(u);
    }
    // The same text without the length-preceded attribute is shown whole, as "AHello".
    g.units.push_back(unit(7, "AHello")); /* not length preceded */
    Editor e;
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 7), {g})));
    QCOMPARE(e.column(ColText), (Strings{"Hello", "Hello", "Ten chars", "Hello", "Long text", "qHello", "AHello"}));
    QVERIFY(e.dialogs.boxes.empty());
    /* Sorted by what the column shows, not by the prefix. */
    e.form.OnColumnClick(ColText);
    // Sorting uses the shown text by byte value, so "AHello" precedes "Hello", and "qHello" comes
    // last after the capitals.
    QCOMPARE(e.column(ColText), (Strings{"AHello", "Hello", "Hello", "Hello", "Long text", "Ten chars", "qHello"}));
}

/* A file whose source language has no code page: one box for the whole
   fill, with the counts, not two for every message. */
void EdraneFormTest::oneConversionWarningPerFill()
{
    // Units 3, 6, …, 300 get a note, giving 100 notes.
    Group g = cstrings(300);
    for (Unit &u : g.units)
        if (u.id % 3 == 0)
            u.note = "note";
    // Unit 1 has an empty source, so only 299 texts fail to convert, which shows that empty texts
    // are not counted.
    g.units[0].source.clear();
    Editor e;
    // A source language with no code page makes every non-empty text and note fail conversion. One
    // box must sum them for the whole fill.
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 300), {g}, "Kortel", "source-language=\"xx\"")));
    QCOMPARE(e.form.rowCount(), 300);
    QCOMPARE(e.dialogs.boxes.size(), size_t(1));
    QCOMPARE(e.dialogs.texts("Warning"),
             Strings{"UTF-8 to Ansi conversion failed for 299 original texts and 100 notes.\n"
                     "They are displayed in UTF-8."});
    /* Rows still show the texts as they are. */
    QCOMPARE(e.column(ColText)[1], std::string("Message 2"));

    // The language code "EN" in capitals also draws the warning, and a count of one takes the
    // singular "text".
    Editor one;
    one.form.OpenFile(one.put("g.xlf", document(countLine("CString", 1), {cstrings(1)}, "Kortel",
                                                 "source-language=\"EN\"")));
    QCOMPARE(one.dialogs.boxes.at(0).text,
             std::string("UTF-8 to Ansi conversion failed for 1 original text and 0 notes.\n"
                         "They are displayed in UTF-8."));
}

void EdraneFormTest::okOpensTheDialogs()
{
    Editor e;
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 3) + countLine("MsgLib", 2),
                                            {{"CString", {unit(1, "a"), unit(3, "c")}}, {"MsgLib", {unit(2, "m")}}})));
    // An empty selection opens no window.
    e.form.OKBtnClick({});
    QVERIFY(e.windows.opened.empty());

    /* One row: the message dialog for its message; the window waits for it. */
    e.form.OKBtnClick({0});
    QCOMPARE(e.windows.opened, Strings{"message"});
    QCOMPARE(e.windows.messageDialogs[0].dataType, 'M');
    QCOMPARE(e.windows.messageDialogs[0].msgNum, 2);
    QCOMPARE(e.windows.messageDialogs[0].row, 0);
    QVERIFY(!e.form.windowEnabled);
    QVERIFY(!e.form.MsgList.enabled);
    QCOMPARE(e.form.selection().size(), size_t(1));
    // leaveDialog re-enables the window and the list and clears the selection the dialog was
    // given.
    e.form.leaveDialog();
    QVERIFY(e.form.windowEnabled);
    QVERIFY(e.form.MsgList.enabled);
    QVERIFY(e.form.selection().empty());

    /* A message that cannot be shown. */
    e.windows.fillSucceeds = false;
    e.form.MsgListDblClick({2});
    QCOMPARE(e.dialogs.texts("Error Message"), Strings{"Error in setting Message Data"});
    QVERIFY(e.form.windowEnabled);

    /* Several rows: the multi-flag dialog, with the selection in row order. */
    e.form.OKBtnClick({0, 2});
    QCOMPARE(e.windows.opened.back(), std::string("multi-flag"));
    QCOMPARE(e.form.selection().size(), size_t(2));
    // Rows are M2, S1, S3, so selecting rows 0 and 2 gives S3 as the second entry.
    QCOMPARE(e.form.selection()[1].dataType, 'S');
    QCOMPARE(e.form.selection()[1].msgNum, 3);
    QVERIFY(!e.form.windowEnabled);
    e.form.leaveDialog();

    // The two restriction dialogs are handled like the message dialogs: each disables the main
    // window until leaveDialog.
    e.form.FRestrictClick();
    QCOMPARE(e.windows.opened.back(), std::string("file restrictions"));
    QVERIFY(!e.form.windowEnabled);
    e.form.leaveDialog();
    e.form.ARestrictClick();
    QCOMPARE(e.windows.opened.back(), std::string("attribute restrictions"));
    e.form.leaveDialog();
    e.form.SearchFindClick();
    QCOMPARE(e.windows.opened.back(), std::string("find"));
    QVERIFY(e.form.windowEnabled); /* the find window leaves the main window usable */
}

void EdraneFormTest::attributeAndFileRestrictions()
{
    Unit noted = unit(1, "a", "A.c");
    noted.note = "n";
    noted.numParams = 2;
    Unit translated = unit(2, "b", "A.c");
    translated.target = "t";
    Unit third = unit(3, "c", "A.c");
    Editor e;
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 5) + countLine("MsgLib", 1),
                                            {{"CString", {noted, translated, third, unit(4, "d", "B.c"), unit(5, "e", "B.c")}},
                                             {"MsgLib", {unit(1, "m", "B.c")}}})));
    QCOMPARE(e.form.rowCount(), 6);
    // One node per distinct source file, A.c then B.c; the MsgLib unit's B.c adds no node.
    const auto &nodes = e.form.fileRestrictions.nodes();
    QCOMPARE(nodes.size(), size_t(2));
    QCOMPARE(nodes[0].name, std::string("A.c")); /* in the order of first appearance, slot by slot */
    QCOMPARE(nodes[1].name, std::string("B.c"));

    struct Case {
        const char *name;
        std::string letters;
        int minParams, maxParams, cstrings, msgLib;
        Strings numbers;
    };
    const Case cases[] = {
        {"has notes: exclude if false", "IIIFII", 0, 250, 1, 1, {"1"}},
        {"translated: exclude if true", "IITIII", 0, 250, 1, 1, {"1", "1", "3", "4", "5"}},
        {"minimum above maximum", "IIIIII", 2, 1, 1, 1, {}},
        {"two parameters or more", "IIIIII", 2, 250, 1, 1, {"1"}},
        {"no MsgLib messages", "IIIIII", 0, 250, 1, 0, {"1", "2", "3", "4", "5"}},
        {"no C strings", "IIIIII", 0, 250, 0, 1, {"1"}},
    };
    e.form.OnColumnClick(ColMsgNumber);
    for (const Case &c : cases) {
        // Fields in order: minimum and maximum parameter count, CString and MsgLib inclusion, flag
        // letters. A minimum of 2 above a maximum of 1 leaves nothing.
        e.form.restrictions = {c.minParams, c.maxParams, c.cstrings, c.msgLib, c.letters};
        // FillList(true) refills using the attribute restrictions and returns 1. The number column
        // is sorted, so the MsgLib 1 and CString 1 rows both read "1".
        QCOMPARE(e.form.FillList(true), 1);
        QVERIFY2(e.column(ColMsgNumber) == c.numbers, c.name);
        QCOMPARE(e.form.StatusBar[3].text, "Total Message  " + std::to_string(c.numbers.size()));
    }

    /* File mode: B excluded lists A's three messages whatever their
       attributes; an attribute fill includes every file again. */
    e.form.restrictions = AttributeRestrictions();
    e.form.restrictions.flagRestrictions = "IITIII";
    QCOMPARE(e.form.FillList(true), 1);
    QCOMPARE(e.form.rowCount(), 5);
    // '-' marks B.c as excluded for the next fill that uses the file restrictions.
    e.form.fileRestrictions.find("B.c")->state = '-';
    // FillList(false) filters by file alone. All three A.c messages show, including the translated
    // one that "IITIII" dropped.
    QCOMPARE(e.form.FillList(false), 1);
    QCOMPARE(e.column(ColSourceFile), (Strings{"A.c", "A.c", "A.c"}));
    QCOMPARE(e.form.StatusBar[3].text, std::string("Total Message  3"));
    // The attribute fill resets B.c to '+' and applies "IITIII" again, giving 5 rows.
    QCOMPARE(e.form.FillList(true), 1);
    QCOMPARE(e.form.fileRestrictions.find("B.c")->state, '+');
    QCOMPARE(e.form.rowCount(), 5);
}

void EdraneFormTest::updateRow()
{
    Editor e;
    e.form.OpenFile(e.put("f.xlf", document(countLine("CString", 2), {cstrings(2)})));
    // A pointer to the message behind row 1. Changing it and then calling UpdateRow redraws only
    // that row.
    XlfMessage *m = e.form.rowMessage(1);
    m->translate = 0;
    QVERIFY(e.form.list()->SetText(*m, XlfText::Note, "now noted"));
    // UpdateRow returns 1 and reports row 1 to the observer. Its flags now read "...N..":
    // translate is off and the new note is present.
    QCOMPARE(e.form.UpdateRow(*m, 1), 1);
    QCOMPARE(e.observer.changed, std::vector<int>{1});
    QCOMPARE(e.column(ColFlags)[1], std::string("...N.."));
    QCOMPARE(e.column(ColNotes)[1], std::string("now noted"));
    // Row 2 and row -1 are out of range: UpdateRow returns 0 without a box and reports no change.
    QCOMPARE(e.form.UpdateRow(*m, 2), 0);
    QCOMPARE(e.form.UpdateRow(*m, -1), 0);
    QVERIFY(e.dialogs.boxes.empty());
}

QTEST_GUILESS_MAIN(EdraneFormTest)
#include "EdraneFormTest.moc"
