/* DialogFormsTest.cpp - the message, restriction and multi-flag dialogs and the find window without widgets */
#include "DialogText.h"
#include "EdraneForm.h"
#include "EditorFiles.h"
#include "FakeEditor.h"
#include "FileReplacement.h"
#include "FindForm.h"
#include "MsgedForm.h"
#include "MultflagForm.h"
#include "QtTestStrings.h"
#include "RestrictForms.h"
#include "TestFiles.h"

#include <QTest>

using namespace edrane;
using namespace editor_test;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

namespace {

using Strings = std::vector<std::string>;

/* The main window's logic over one file, with fake boxes. */
struct Editor {
    ScratchDir dir;
    FakeDialogs dialogs;
    FakeWindows windows;
    FakeProgress progress;
    EdraneForm form{dialogs, windows, progress};
    std::string path;

    explicit Editor(const std::string &text)
    {
        path = dir.path("f.xlf");
        writeFile(path, text);
        form.OpenFile(path);
        if (!form.list())
            qFatal("not loaded: %s", form.loadError().c_str());
    }
    /* Selects rows as the main window does before opening a dialog. */
    void select(const std::vector<int> &rows)
    {
        form.CollectSelection(rows);
        form.enterDialog();
    }
    int row(char type, int num) const
    {
        for (int r = 0; r < form.rowCount(); ++r)
            if (form.rowMessage(r)->dataType == type && form.rowMessage(r)->msgNum == num)
                return r;
        return -1;
    }
    /* The message dialog for a message, filled. */
    MessageForm dialog(char type, int num)
    {
        select({row(type, num)});
        MessageForm d(form);
        d.SetType(type);
        d.MsgNum = std::to_string(num);
        if (!d.Fill())
            qFatal("not filled");
        return d;
    }
    XlfMessage &message(char type, int num) { return *form.list()->FindMessage(type, num); }
    /* The file on disk loaded again: what a save wrote. */
    std::unique_ptr<TXlfList> onDisk() const
    {
        auto list = std::make_unique<TXlfList>();
        std::string error;
        if (!list->Load(path, error))
            qFatal("%s", error.c_str());
        return list;
    }
    std::vector<std::string> column(int c) const { return columnCells(form, c); }
};

/* Counts the renames of file replacements: one for every file written. */
struct CountedRenames {
    static inline int count = 0;
    CountedRenames()
    {
        count = 0;
        platform::renameFile = [](const char *from, const char *to) {
            ++count;
            return ::rename(from, to);
        };
    }
    ~CountedRenames() { platform::renameFile = ::rename; }
};

/* Puts a file in the way of the save's backup, so that the next save fails. */
void blockSaves(const std::string &path) { writeFile(path + "_OLD", "in the way"); }
void unblockSaves(const std::string &path) { std::remove((path + "_OLD").c_str()); }

} // namespace

class DialogFormsTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumbers();
    void messageDialogShowsTheMessage();
    void messageDialogStoresTypedLinesAndTabs();
    void messageDialogLengthLimitAndEmptyWords();
    void messageDialogLengthPrecededAndCancel();
    void messageDialogStoresEachFlag();
    void messageDialogFailures();
    void fileRestrictions();
    void attributeRestrictions();
    void multiFlagDialog();
    void multiFlagFailures();
    void findMatches_data();
    void findMatches();
    void findResultLinesAndStates();
};

void DialogFormsTest::leadingNumbers()
{
    const std::pair<const char *, int> cases[] = {
        {"40", 40}, {"40abc", 40}, {"abc", 0}, {"", 0}, {"  -7", -7}, {"+12x", 12}, {"99999999999", 2147483647},
    };
    for (const auto &[text, n] : cases)
        QVERIFY2(LeadingNumber(text) == n, text);
}

void DialogFormsTest::messageDialogShowsTheMessage()
{
    Unit u = unit(7, "Line one\\nDisk <x id=\"1\" ts=\"%s\"/> full", "disk.c");
    u.target = "Zeile\\nPlatte <x id=\"1\" ts=\"%s\"/> voll";
    u.numParams = 1;
    u.maxBytes = 0;
    Unit bare = unit(2, "Bare");
    bare.translate = false;
    bare.maxBytes = 30;
    bare.internalOnly = true;
    Group lib{"MsgLib", {unit(1, "Library")}};
    Editor e(document(countLine("CString", 7) + countLine("MsgLib", 1), {{"CString", {bare, u}}, lib}));

    MessageForm d = e.dialog('S', 7);
    QCOMPARE(d.caption, std::string("C String Message"));
    QCOMPARE(d.SrcName, std::string("disk.c"));
    /* The escape ends the first line; the length counts it as one byte and
       the placeholder as its specification. */
    QCOMPARE(d.OrgText, std::string("Line one\\n\r\nDisk %s full"));
    QCOMPARE(d.OrgLength, std::to_string(std::string("Line one\nDisk %s full").size()));
    QCOMPARE(d.TranText, std::string("Zeile\\n\r\nPlatte <1> voll"));
    QCOMPARE(d.Params, std::string("Not given"));
    QCOMPARE(d.Notes, std::string("None"));
    QCOMPARE(d.LengthLimit, std::string("None"));
    QCOMPARE(d.NumParam, std::string("1"));
    QVERIFY(d.NeedTran && !d.LengthPreceed && !d.InternalUse);

    MessageForm b = e.dialog('S', 2);
    QCOMPARE(b.LengthLimit, std::string("30"));
    QCOMPARE(b.TranText, std::string());
    QVERIFY(!b.NeedTran && b.InternalUse);

    MessageForm m = e.dialog('M', 1);
    QCOMPARE(m.caption, std::string("Message Library Message"));
    QCOMPARE(m.OrgText, std::string("Library"));
    QVERIFY(e.dialogs.boxes.empty());
}

/* Lines and tabs typed into the fields are stored as the escapes \n and
   \t, and shown again as lines and as the two characters. */
void DialogFormsTest::messageDialogStoresTypedLinesAndTabs()
{
    Unit u = unit(1, "Text");
    u.note = "first\\r\\nsecond"; /* a stored \r\n */
    Editor e(document(countLine("CString", 1), {{"CString", {u}}}));
    MessageForm d = e.dialog('S', 1);
    QCOMPARE(d.Notes, std::string("first\r\nsecond"));

    /* Saved unchanged: \r\n becomes \n. */
    d.SaveBtnClick();
    QVERIFY(d.closed);
    QCOMPARE(std::string(e.onDisk()->FindMessage('S', 1)->note()), std::string("first\\nsecond"));

    MessageForm typed = e.dialog('S', 1);
    typed.Notes = "one line\r\nanother";
    typed.Params = "name\tof the file";
    QCOMPARE(typed.Save(), 1);
    const std::unique_ptr<TXlfList> disk = e.onDisk();
    QCOMPARE(std::string(disk->FindMessage('S', 1)->note()), std::string("one line\\nanother"));
    QCOMPARE(std::string(disk->FindMessage('S', 1)->paramsNotes()), std::string("name\\tof the file"));
    /* The row shows the new note and its P flag. */
    QCOMPARE(e.column(ColNotes)[0], std::string("one line\\nanother"));
    QCOMPARE(e.column(ColFlags)[0], std::string("T..NP."));

    MessageForm again = e.dialog('S', 1);
    QCOMPARE(again.Notes, std::string("one line\r\nanother"));
    QCOMPARE(again.Params, std::string("name\\tof the file"));
    QVERIFY(e.dialogs.boxes.empty());
}

void DialogFormsTest::messageDialogLengthLimitAndEmptyWords()
{
    struct Case {
        const char *limit, *params, *notes;
        int maxBytes;
        const char *storedParams, *storedNote;
    };
    const Case cases[] = {
        {"none", "not given", "none", 0, "", ""},
        {"NoNe", "", "", 0, "", ""},
        {"40", "NOT GIVEN", "NONE", 40, "", ""},
        {"40abc", "Not given.", "None yet", 40, "Not given.", "None yet"},
        {"abc", "p", "n", 0, "p", "n"},
    };
    for (const Case &c : cases) {
        Unit u = unit(1, "Text");
        u.maxBytes = 12;
        u.note = "old note";
        u.paramsNotes = "old params";
        Editor e(document(countLine("CString", 1), {{"CString", {u}}}));
        MessageForm d = e.dialog('S', 1);
        d.LengthLimit = c.limit;
        d.Params = c.params;
        d.Notes = c.notes;
        QVERIFY2(d.Save() == 1, c.limit);
        const std::unique_ptr<TXlfList> disk = e.onDisk();
        const XlfMessage &m = *disk->FindMessage('S', 1);
        QVERIFY2(m.maxBytes == c.maxBytes, c.limit);
        QCOMPARE(std::string(m.paramsNotes()), std::string(c.storedParams));
        QCOMPARE(std::string(m.note()), std::string(c.storedNote));
    }
}

void DialogFormsTest::messageDialogLengthPrecededAndCancel()
{
    Unit u = unit(1, "\\x05Hello");
    u.target = "\\x05Hallo";
    u.lengthPreceded = true;
    Editor e(document(countLine("CString", 1), {{"CString", {u}}}));
    const std::string before = readFile(e.path);
    MessageForm d = e.dialog('S', 1);
    QCOMPARE(d.OrgText, std::string("Hello"));
    QCOMPARE(d.OrgLength, std::string("5"));
    QCOMPARE(d.TranText, std::string("Hallo"));
    QVERIFY(d.LengthPreceed);

    /* Cancel: nothing changes, in memory or on disk. */
    d.Notes = "changed";
    d.LengthLimit = "9";
    d.CancelBtnClick();
    QVERIFY(d.closed);
    QCOMPARE(readFile(e.path), before);
    QCOMPARE(std::string(e.message('S', 1).note()), std::string());
    QCOMPARE(e.message('S', 1).maxBytes, 0);

    /* Saved: both texts keep their prefix. */
    MessageForm s = e.dialog('S', 1);
    s.Notes = "a note";
    QCOMPARE(s.Save(), 1);
    const std::unique_ptr<TXlfList> disk = e.onDisk();
        const XlfMessage &m = *disk->FindMessage('S', 1);
    QCOMPARE(std::string(m.source()), std::string("\\x05Hello"));
    QCOMPARE(std::string(m.target()), std::string("\\x05Hallo"));
    QCOMPARE(std::string(m.note()), std::string("a note"));
}

/* Each box ticked or unticked alone is written, and the other two stay. */
void DialogFormsTest::messageDialogStoresEachFlag()
{
    const char *const labels[] = {"Should be translated", "Length preceeded", "Internal use only"};
    for (const bool was : {false, true})
        for (int box = 0; box < 3; ++box) {
            const std::string name = std::string(was ? "unticked: " : "ticked: ") + labels[box];
            Unit u = unit(1, "\\x04Text");
            u.translate = u.lengthPreceded = u.internalOnly = was;
            Editor e(document(countLine("CString", 1), {{"CString", {u}}}));
            MessageForm d = e.dialog('S', 1);
            bool *const boxes[] = {&d.NeedTran, &d.LengthPreceed, &d.InternalUse};
            *boxes[box] = !was;
            QVERIFY2(d.Save() == 1, name.c_str());
            const std::unique_ptr<TXlfList> disk = e.onDisk();
            const XlfMessage &m = *disk->FindMessage('S', 1);
            const int stored[] = {m.translate, m.lengthPreceded, m.internalOnly};
            for (int b = 0; b < 3; ++b)
                QVERIFY2(stored[b] == (b == box ? !was : was), (name + ", " + labels[b]).c_str());
        }
}

void DialogFormsTest::messageDialogFailures()
{
    Editor e(document(countLine("CString", 3), {{"CString", {unit(1, "One"), unit(2, "Two")}}}));
    const std::string before = readFile(e.path);

    /* No such message: the dialog is not filled. */
    MessageForm missing(e.form);
    missing.SetType('S');
    missing.MsgNum = "3";
    QCOMPARE(missing.Fill(), 0);
    QCOMPARE(e.dialogs.texts("Error Message"), Strings{"Error in reading message: #3"});
    e.dialogs.boxes.clear();

    /* The file cannot be written: the Part's two messages, the file as it
       was, the change kept in memory and shown in its row. */
    MessageForm d = e.dialog('S', 2);
    d.Notes = "kept";
    blockSaves(e.path);
    d.SaveBtnClick();
    QVERIFY(d.closed);
    QCOMPARE(e.dialogs.texts("Error Message"), (Strings{"Error in Reading a message.", "Error in saving Msg #2"}));
    QCOMPARE(readFile(e.path), before);
    QCOMPARE(e.column(ColNotes)[1], std::string("kept"));
    unblockSaves(e.path);

    /* The next save, of another message, writes both changes. */
    MessageForm next = e.dialog('S', 1);
    next.NeedTran = false;
    QCOMPARE(next.Save(), 1);
    const std::unique_ptr<TXlfList> disk = e.onDisk();
    QCOMPARE(std::string(disk->FindMessage('S', 2)->note()), std::string("kept"));
    QCOMPARE(disk->FindMessage('S', 1)->translate, 0);

    /* A text of a language without a code page cannot be stored. */
    Editor xx(document(countLine("CString", 1), {{"CString", {unit(1, "One")}}}, "Kortel", "source-language=\"xx\""));
    xx.dialogs.boxes.clear();
    MessageForm w = xx.dialog('S', 1);
    QCOMPARE(xx.dialogs.texts("Warning"),
             Strings{"UTF-8 to Ansi coversion for the original text failed.\nIt'll be displayed in UTF-8."});
    w.Notes = "note";
    const std::string untouched = readFile(xx.path);
    w.SaveBtnClick();
    QCOMPARE(xx.dialogs.texts("Error Message"), Strings{"Error in saving Msg #1"});
    QCOMPARE(readFile(xx.path), untouched);

    /* A note longer than a note may be is refused, not cut. */
    MessageForm big = e.dialog('S', 1);
    big.Notes = std::string(1500, '\t');
    QCOMPARE(big.Save(), 0);
    QCOMPARE(std::string(e.message('S', 1).note()), std::string());
}

/* Files b.c (two messages) and a.c (three), b.c met first. */
std::string twoFiles()
{
    Unit noted = unit(3, "Three", "a.c");
    noted.note = "a note";
    Unit translated = unit(4, "Four", "b.c");
    translated.target = "Vier";
    translated.numParams = 2;
    return document(countLine("CString", 5), {{"CString", {unit(1, "One", "b.c"), unit(2, "Two", "a.c"), noted,
                                                           translated, unit(5, "Five", "a.c")}}});
}

void DialogFormsTest::fileRestrictions()
{
    Editor e(twoFiles());
    FileRestrictionForm d(e.form);
    e.form.FRestrictClick();
    d.Open();
    /* Rows sorted by name, nodes in the order of first appearance. */
    QCOMPARE(d.rows.size(), size_t(2));
    QCOMPARE(d.rows[0].name + " " + d.rows[0].status + ", " + d.rows[1].name + " " + d.rows[1].status,
             std::string("a.c Include, b.c Include"));
    QCOMPARE(e.form.fileRestrictions.nodes().front().name, std::string("b.c"));

    /* Exclude b.c, Cancel: the row is Include again, no rows rebuilt. */
    const int fills = e.progress.starts;
    d.ExcludeBtnClick({1});
    QCOMPARE(d.rows[1].status, std::string("Exclude"));
    d.CancelBtnClick();
    QVERIFY(!d.visible && e.form.windowEnabled && e.form.MsgList.enabled);
    QCOMPARE(d.rows[1].status, std::string("Include"));
    QCOMPARE(e.progress.starts, fills);
    QCOMPARE(e.form.rowCount(), 5);

    /* The close box gives the change up too. */
    e.form.FRestrictClick();
    d.Open();
    d.ExcludeBtnClick({1});
    d.OnCloseEvent();
    QCOMPARE(d.rows[1].status, std::string("Include"));
    QVERIFY(e.form.windowEnabled);

    /* Exclude b.c, OK: only a.c's three messages, one rebuild. */
    e.form.FRestrictClick();
    d.Open();
    d.ExcludeBtnClick({0, 1});
    d.IncludeBtnClick({0});
    d.OKBtnClick();
    QVERIFY(!d.visible && e.form.windowEnabled);
    QCOMPARE(e.progress.starts, fills + 1);
    QCOMPARE(e.column(ColSourceFile), (Strings{"a.c", "a.c", "a.c"}));
    QCOMPARE(e.form.StatusBar[3].text, std::string("Total Message  3"));
    QCOMPARE(e.form.fileRestrictions.find("b.c")->state, '-');

    /* OK without a change rebuilds nothing. */
    d.Open();
    d.OKBtnClick();
    QCOMPARE(e.progress.starts, fills + 1);

    /* An accepted change of the attribute restrictions lists b.c again,
       as Include. */
    AttributeRestrictionForm a(e.form);
    a.LoadFromState();
    a.Maxi = "100";
    a.OKBtnClick();
    QCOMPARE(e.form.rowCount(), 5);
    d.Open();
    QCOMPARE(d.rows[1].name + " " + d.rows[1].status, std::string("b.c Include"));
}

void DialogFormsTest::attributeRestrictions()
{
    struct Case {
        const char *name;
        int list;  /* which list, -1 none */
        int item;  /* its item */
        const char *mini, *maxi;
        Strings texts; /* what is listed, in number order */
    };
    const Case cases[] = {
        {"has notes, exclude if false", 3, 2, "0", "250", {"Three"}},
        {"has been translated, exclude if true", 2, 1, "0", "250", {"One", "Two", "Three", "Five"}},
        {"minimum above maximum", -1, 0, "2", "1", {}},
        {"abc as minimum counts as 0", -1, 0, "abc", "0", {"One", "Two", "Three", "Five"}},
        {"at least two parameters", -1, 0, "2", "250", {"Four"}},
    };
    for (const Case &c : cases) {
        Editor e(twoFiles());
        AttributeRestrictionForm d(e.form);
        e.form.ARestrictClick();
        d.LoadFromState();
        if (c.list >= 0)
            d.lists[c.list] = c.item;
        d.Mini = c.mini;
        d.Maxi = c.maxi;
        d.OKBtnClick();
        QVERIFY2(e.form.windowEnabled && !d.visible, c.name);
        e.form.OnColumnClick(ColMsgNumber);
        QCOMPARE(e.column(ColText), c.texts);
    }

    /* Two changes stored, one rebuild; no change, no rebuild. */
    Editor e(twoFiles());
    AttributeRestrictionForm d(e.form);
    d.LoadFromState();
    QVERIFY(d.CString && d.MsgLib);
    QCOMPARE(d.Mini + " " + d.Maxi, std::string("0 250"));
    const int fills = e.progress.starts;
    d.OKBtnClick();
    QCOMPARE(e.progress.starts, fills);
    d.LoadFromState();
    d.CString = false;
    d.lists[0] = 1;
    d.OKBtnClick();
    QCOMPARE(e.progress.starts, fills + 1);
    QCOMPARE(e.form.restrictions.includeCStrings, 0);
    QCOMPARE(e.form.restrictions.flagRestrictions, std::string("TIIIII"));
    QCOMPARE(e.form.rowCount(), 0);

    /* Loaded from the state: a field that reads as the value keeps its
       text; Cancel stores nothing. */
    d.LoadFromState();
    QCOMPARE(d.lists[0], 1);
    QVERIFY(!d.CString);
    e.form.restrictions.minParams = 7;
    d.Mini = "007";
    d.Maxi = "250 params";
    d.LoadFromState();
    QCOMPARE(d.Mini + "|" + d.Maxi, std::string("007|250 params"));
    d.Mini = "3";
    d.CancelBtnClick();
    QCOMPARE(e.form.restrictions.minParams, 7);
    d.LoadFromState();
    QCOMPARE(d.Mini, std::string("7"));
}

void DialogFormsTest::multiFlagDialog()
{
    Group g = cstrings(4);
    for (Unit &u : g.units)
        u.translate = false;
    g.units[1].internalOnly = true;
    Editor e(document(countLine("CString", 4), {g}));
    e.form.OnColumnClick(ColMsgNumber);
    e.select({0, 1, 3});
    MultiFlagForm d(e.form);
    d.Trans = MultiFlagForm::Yes;
    d.Internal = MultiFlagForm::No;
    {
        CountedRenames renames;
        d.SaveBtnClick();
        QCOMPARE(CountedRenames::count, 1); /* the file written once */
    }
    QVERIFY(d.closed);
    QVERIFY(e.dialogs.boxes.empty());
    QCOMPARE(e.column(ColFlags), (Strings{"T.....", "T.....", "......", "T....."}));
    const std::unique_ptr<TXlfList> disk = e.onDisk();
    for (int n : {1, 2, 4})
        QVERIFY(disk->FindMessage('S', n)->translate == 1 && disk->FindMessage('S', n)->internalOnly == 0);
    QCOMPARE(disk->FindMessage('S', 3)->translate, 0);

    /* Every list Unchanged: the file is still written, the flags kept. */
    e.select({2});
    MultiFlagForm same(e.form);
    CountedRenames renames;
    same.SaveBtnClick();
    QCOMPARE(CountedRenames::count, 1);
    QCOMPARE(e.column(ColFlags)[2], std::string("......"));

    /* The rows are sorted again by the sort column. */
    e.form.OnColumnClick(ColFlags);
    e.select({0});
    MultiFlagForm first(e.form);
    first.Trans = MultiFlagForm::Yes;
    first.SaveBtnClick();
    QCOMPARE(e.column(ColFlags), (Strings{"T.....", "T.....", "T.....", "T....."}));

    /* Texts that do not convert for display: one warning for the whole
       change, as a fill gives, not two boxes a message. */
    Editor xx(document(countLine("CString", 3), {cstrings(3)}, "Kortel", "source-language=\"xx\""));
    xx.form.OnColumnClick(ColMsgNumber);
    xx.dialogs.boxes.clear();
    xx.select({0, 1, 2});
    MultiFlagForm many(xx.form);
    many.Internal = MultiFlagForm::Yes;
    many.SaveBtnClick();
    QCOMPARE(xx.dialogs.texts("Warning"),
             Strings{"UTF-8 to Ansi conversion failed for 3 original texts and 0 notes.\n"
                     "They are displayed in UTF-8."});
    QVERIFY(xx.dialogs.texts("Error Message").empty());
}

void DialogFormsTest::multiFlagFailures()
{
    Group g = cstrings(3);
    Editor e(document(countLine("CString", 3), {g}));
    e.form.OnColumnClick(ColMsgNumber);
    const std::string before = readFile(e.path);
    const Strings failed = {"Error in Reading a message.", "Some problem occurred while updating new flags."};

    /* The file cannot be written. */
    e.select({0, 1});
    MultiFlagForm d(e.form);
    d.LenPrec = MultiFlagForm::Yes;
    blockSaves(e.path);
    d.SaveBtnClick();
    QVERIFY(d.closed);
    QCOMPARE(e.dialogs.texts("Error Message"), failed);
    QCOMPARE(readFile(e.path), before);
    QCOMPARE(e.column(ColFlags)[1], std::string("TL...."));
    unblockSaves(e.path);

    /* A selected message that is not there: the update stops at it, the
       file is not written. */
    e.dialogs.boxes.clear();
    e.select({2});
    e.form.selection().push_back({'S', 99, 0});
    MultiFlagForm missing(e.form);
    missing.Internal = MultiFlagForm::Yes;
    missing.SaveBtnClick();
    QCOMPARE(e.dialogs.texts("Error Message"), failed);
    QCOMPARE(readFile(e.path), before);
    QCOMPARE(e.column(ColFlags)[2], std::string("T....I"));

    /* The next save writes every change kept in memory. */
    e.select({0});
    MultiFlagForm next(e.form);
    next.SaveBtnClick();
    const std::unique_ptr<TXlfList> disk = e.onDisk();
    QVERIFY(disk->FindMessage('S', 1)->lengthPreceded && disk->FindMessage('S', 2)->lengthPreceded);
    QCOMPARE(disk->FindMessage('S', 3)->internalOnly, 1);
}

/* Rows 1 "Disk is full", 2 "valid id" with note "the ID here", 3 "ID_X
   id" note "disk", 4 "Out of memory"; MsgLib 1 "Read error" note "Disk
   read". */
std::string findFixture()
{
    Unit two = unit(2, "valid id");
    two.note = "the ID here";
    Unit three = unit(3, "ID_X id");
    three.note = "disk";
    Unit lib = unit(1, "Read error");
    lib.note = "Disk read";
    return document(countLine("CString", 4) + countLine("MsgLib", 1),
                    {{"CString", {unit(1, "Disk is full"), two, three, unit(4, "Out of memory")}}, {"MsgLib", {lib}}});
}

void DialogFormsTest::findMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("textAndNotes");
    QTest::addColumn<QStringList>("hits"); /* the hits' lines after the prefix */

    QTest::newRow("any case") << "disk" << false << false << false << QStringList{"Text->\"Disk is full\""};
    QTest::newRow("match case") << "disk" << true << false << false << QStringList{};
    QTest::newRow("match case, capitals") << "Disk" << true << false << false << QStringList{"Text->\"Disk is full\""};
    /* The first occurrence lies inside "valid"; the whole word after it counts. */
    QTest::newRow("whole word after a part") << "id" << false << true << false
                                             << QStringList{"Text->\"valid id\"", "Text->\"ID_X id\""};
    QTest::newRow("whole word, case") << "id" << true << true << false
                                      << QStringList{"Text->\"valid id\"", "Text->\"ID_X id\""};
    QTest::newRow("part of words only") << "al" << false << true << false << QStringList{};
    QTest::newRow("underscore is a word character") << "ID" << true << true << false
                                                    << QStringList{};
    QTest::newRow("not whole words") << "id" << true << false << false
                                     << QStringList{"Text->\"valid id\"", "Text->\"ID_X id\""};
    QTest::newRow("text and notes") << "disk" << false << false << true
                                    << QStringList{"Note->\"Disk read\"", "Text->\"Disk is full\"",
                                                   "Note->\"disk\""};
    QTest::newRow("text and notes, both in one row") << "id" << false << true << true
                                                     << QStringList{"Text->\"valid id\"\n"
                                                                    "  S           2        Note->\"the ID here\"",
                                                                    "Text->\"ID_X id\""};
}

void DialogFormsTest::findMatches()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(bool, textAndNotes);
    QFETCH(QStringList, hits);
    Editor e(findFixture());
    e.form.OnColumnClick(ColMsgNumber);
    FindForm f(e.form);
    f.TextToFind = text.toStdString();
    f.MatchCase = matchCase;
    f.MatchWhole = wholeWords;
    f.TextAndNotes = textAndNotes;
    f.FindBtnClick();
    QStringList found;
    for (size_t i = 2; i < f.result.size(); ++i) {
        const QString entry = QString::fromStdString(f.result[i]);
        found << (entry.startsWith(QLatin1String("  ")) ? entry.mid(23) : entry);
    }
    if (hits.isEmpty())
        hits << QString("Search string '%1' not found\n").arg(text);
    QCOMPARE(found, hits);
    QCOMPARE(f.found, hits.size() - (f.found == 0 ? 1 : 0));
}

void DialogFormsTest::findResultLinesAndStates()
{
    Editor e(findFixture());
    e.form.OnColumnClick(ColText);
    FindForm f(e.form);
    int added = 0;
    f.entryAdded = [&] { ++added; };
    f.Show();
    QCOMPARE(f.height(), 154);

    /* An empty text is found at the start of every cell, in the rows'
       order (here by text); under whole words not where a cell starts with
       a word character. */
    f.FindBtnClick();
    QCOMPARE(f.height(), 395);
    QCOMPARE(f.result, (Strings{"  Message", "Type Number                Find In",
                                "  S           1        Text->\"Disk is full\"",
                                "  S           3        Text->\"ID_X id\"",
                                "  S           4        Text->\"Out of memory\"",
                                "  M           1        Text->\"Read error\"",
                                "  S           2        Text->\"valid id\""}));
    QCOMPARE(added, 7);
    f.TextAndNotes = true;
    f.FindBtnClick();
    QCOMPARE(f.found, 5);
    QCOMPARE(f.ResultLines().size(), size_t(2 + 2 * 5)); /* a text line and a note line each */
    QCOMPARE(f.ResultLines()[3], std::string("  S           1        Note->\"\""));
    f.MatchWhole = true;
    f.FindBtnClick();
    QCOMPARE(f.found, 2); /* the empty notes of 1 and 4 */

    /* Rows hidden by a restriction are not searched. */
    f.MatchWhole = false;
    f.TextAndNotes = false;
    f.TextToFind = "error";
    f.FindBtnClick();
    QCOMPARE(f.found, 1);
    e.form.restrictions.includeMsgLib = 0;
    e.form.FillList(true);
    f.FindBtnClick();
    QCOMPARE(f.result, (Strings{"  Message", "Type Number                Find In",
                                "Search string 'error' not found\n"}));
    QCOMPARE(f.ResultLines().back(), std::string("Search string 'error' not found"));

    /* The close box keeps everything; Close resets it. */
    f.MatchCase = true;
    f.OnClose();
    QVERIFY(!f.visible && f.expanded && f.MatchCase && f.result.size() == 3);
    f.Show();
    f.CloseBtnClick();
    QVERIFY(!f.visible && !f.expanded && !f.MatchCase && !f.MatchWhole && !f.TextAndNotes);
    QVERIFY(f.TextToFind.empty() && f.result.empty());
    QCOMPARE(f.height(), 154);
    QCOMPARE(FindForm::Prefix("M", "12345"), std::string("  M        12345        "));
}

QTEST_GUILESS_MAIN(DialogFormsTest)
#include "DialogFormsTest.moc"
