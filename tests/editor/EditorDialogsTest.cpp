/* EditorDialogsTest.cpp - the editor's real dialogs and find window on Qt's offscreen platform: controls, the main window given back, printing, keys and screen readers */
#include "EditorDialogs.h"
#include "EdraneWin.h"
#include "EditorFiles.h"
#include "FakeDialogs.h"
#include "Find.h"
#include "HelpTopics.h"
#include "HelpViewer.h"
#include "AboutBox.h"
#include "KeyboardAccess.h"
#include "Status.h"
#include "Msged.h"
#include "Multflag.h"
#include "QtTestStrings.h"
#include "RestrictDialogs.h"
#include "RunProgram.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace editor_test;
using desktop_test::FakeDialogs;
using test_files::readFile;

namespace {

/* The main window with its dialogs, a file of five messages open and
   sorted by number. */
struct Editor {
    // The scratch directory is declared first because members are built in declaration order and
    // path below is made from it; likewise dialogs comes before win and win before windows, each
    // being handed the one above it.
    test_files::ScratchDir dir;
    FakeDialogs dialogs;
    TEdraneWin win{dialogs};
    TEditorDialogs windows{win};
    std::string path = dir.path("f.xlf");

    // Builds one CString group of five messages, writes it as the file, attaches the dialog holder
    // to the main window, starts the window on that file as if from the command line and sorts by
    // message number.
    Editor()
    {
        Group g{"CString", {}};
        // Source file of message i is files[i - 1]: messages 2, 3 and 5 come from a.c and 1 and 4
        // from b.c, so excluding b.c leaves three rows.
        const char *files[] = {"b.c", "a.c", "a.c", "b.c", "a.c"};
        for (int i = 1; i <= 5; ++i) {
            Unit u;
            u.id = i;
            u.source = "Message " + std::to_string(i);
            u.srcFile = files[i - 1];
            // Every message starts untranslated, so the first flag character of each row is '.'
            // until a dialog sets it.
            u.translate = false;
            // Only message 2 has a note, which is what the note search and the "Has notes"
            // restriction each narrow the list down to.
            if (i == 2)
                u.note = "a note";
            g.units.push_back(u);
        }
        // The file exists before startUp below reads it.
        test_files::writeFile(path, document(countLine("CString", 5), {g}));
        win.setEditorWindows(&windows);
        // Program name and file path, matching the count of 2 passed to startUp.
        const char *args[] = {"edrane", path.c_str()};
        win.startUp(2, args);
        // After this sort row i holds message i + 1, so row 1 is message 2; the tests select and
        // read cells by these rows.
        win.OnColumnClick(edrane::ColMsgNumber);
    }
    // Looks a control up by object name anywhere under the given widget; a missing name stops the
    // whole run with qFatal rather than handing back a null pointer.
    template <class T = QWidget> static T *get(QWidget *in, const char *name)
    {
        T *w = in->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Uses QAbstractButton::click, which emits clicked as a mouse press would.
    void click(QWidget *in, const char *button) { get<QAbstractButton>(in, button)->click(); }
    // Clears the old selection first, then selects whole rows by view position, so {1} means
    // message 2.
    void select(const std::vector<int> &rows)
    {
        win.msgList()->clearSelection();
        for (int row : rows)
            win.msgList()->selectionModel()->select(win.msgList()->model()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Both the central widget and the list have to be enabled; a dialog that holds the main window
    // disables them until it is closed.
    bool mainEnabled() const { return win.centralWidget()->isEnabled() && win.msgList()->isEnabled(); }
    // Display text of the cell at a view row and column.
    QString cell(int row, int column) const
    {
        return win.msgList()->model()->index(row, column).data().toString();
    }
    QString labelOf(QWidget *field) const { return field->accessibleName(); }
};

/* Prints to a PDF file in place of asking. */
struct PdfChooser : PrintChooser {
    // Set by the test before Print is pressed; a path in a missing directory makes printing fail.
    QString file;
    QString jobName;
    // Records the job name the print code gave, sends the output to the PDF file and returns true
    // as a user accepting the print dialog would.
    bool choose(QPrinter &printer, QWidget *) override
    {
        jobName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
};

} // namespace

// Each private slot is run by QTest as one test, and each builds its own Editor, so no test sees
// another's file or windows.
class EditorDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void messageDialog();
    void multiFlagDialog();
    void restrictionDialogs();
    void findWindow();
    void printingToAPdfFile();
    void everyWindowByKeyboardAndScreenReader();
    void tabLeavesParamsAndNotes();
    void f1HelpF10MenusAndOneControlPerLetter();
    void returnPressesTheDefaultButton();
};

void EditorDialogsTest::messageDialog()
{
    Editor e;
    // With one row selected, OK opens the single-message dialog; two or more rows open the
    // multi-flag dialog.
    e.select({1});
    e.win.OKBtnClick();
    TMsgMessageDialog *d = e.windows.messageDialog();
    QVERIFY(d && d->isVisible());
    // The message dialog holds the main window disabled while it is open.
    QVERIFY(!e.mainEnabled());
    QCOMPARE(d->windowTitle(), QStringLiteral("C String Message"));
    QCOMPARE(d->size(), QSize(775, 626));
    QCOMPARE(Editor::get<QLabel>(d, "MsgNum")->text(), QStringLiteral("2"));
    QCOMPARE(Editor::get<QPlainTextEdit>(d, "OrgText")->toPlainText(), QStringLiteral("Message 2"));
    QVERIFY(Editor::get<QPlainTextEdit>(d, "OrgText")->isReadOnly());
    QCOMPARE(Editor::get<QLineEdit>(d, "SrcName")->text(), QStringLiteral("a.c"));
    // The source name can be clicked into but Tab passes it by.
    QCOMPARE(Editor::get<QLineEdit>(d, "SrcName")->focusPolicy(), Qt::ClickFocus);
    // Message 2 has no parameters and no length limit; these words stand in the fields rather than
    // empty text.
    QCOMPARE(Editor::get<QPlainTextEdit>(d, "Params")->toPlainText(), QStringLiteral("Not given"));
    QCOMPARE(Editor::get<QLineEdit>(d, "LengthLimit")->text(), QStringLiteral("None"));
    const std::pair<const char *, const char *> named[] = {
        {"OrgText", "Original Text:"}, {"TranText", "Translated Text:"}, {"Params", "Params:"},
        {"Notes", "Notes:"},           {"LengthLimit", "Length Limit:"}, {"NumParam", "Number of parameters:"}};
    for (const auto &[field, name] : named)
        QCOMPARE(Editor::get(d, field)->accessibleName(), QString::fromLatin1(name));
    /* The number is read as labelled by "Message Number: ". */
    const auto labels = QAccessible::queryAccessibleInterface(Editor::get(d, "MsgNum"))->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty() && labels.front().first->object() == Editor::get(d, "MsgNumLabel"));
    // Each caption carries its & mnemonic, so the keyboard letters are checked along with the
    // words.
    const std::pair<const char *, const char *> captions[] = {
        {"NeedTran", "&Should be translated"}, {"LengthPreceed", "&Length preceeded"},
        {"InternalUse", "&Internal use only"}, {"SaveBtn", "Sa&ve"},
        {"CancelBtn", "&Cancel"},              {"HelpBtn", "&Help"}};
    for (const auto &[button, caption] : captions)
        QCOMPARE(Editor::get<QAbstractButton>(d, button)->text(), QString::fromLatin1(caption));
    e.click(d, "HelpBtn");
    QCOMPARE(e.win.helpViewer()->context(), 0x50006);

    /* Typing stops at 400 characters. */
    QPlainTextEdit *notes = Editor::get<QPlainTextEdit>(d, "Notes");
    // Message 2 already has the 6-character note "a note"; with the cursor at its end, 394 of the
    // 420 typed x's fit, giving 400.
    notes->setFocus();
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, QString(420, QLatin1Char('x')));
    QCOMPARE(notes->toPlainText().size(), 400);

    /* Two typed lines, saved: stored with \n, the row shown again, the
       dialog gone and the main window back. */
    notes->setPlainText(QStringLiteral("first\nsecond"));
    Editor::get<QCheckBox>(d, "NeedTran")->setChecked(true);
    // Only the leading digits are kept: "40abc" is stored as maxbytes="40".
    Editor::get<QLineEdit>(d, "LengthLimit")->setText(QStringLiteral("40abc"));
    // The guarded pointer turns null when the dialog is deleted, which shows it was destroyed and
    // not only hidden.
    QPointer<TMsgMessageDialog> gone = d;
    e.click(d, "SaveBtn");
    // Polled, since the dialog is gone only after the event loop has run.
    QTRY_VERIFY(!gone);
    QVERIFY(e.mainEnabled());
    QVERIFY(e.win.form().selection().empty());
    // The list shows the newline as the two characters backslash and n.
    QCOMPARE(e.cell(1, edrane::ColNotes), QStringLiteral("first\\nsecond"));
    // The first character is now T because "Should be translated" was checked.
    QCOMPARE(e.cell(1, edrane::ColFlags), QStringLiteral("T..N.."));
    const std::string file = readFile(e.path);
    // The file also stores the newline escaped as backslash-n.
    QVERIFY(file.find("<note from=\"Dev\">first\\nsecond</note>") != std::string::npos);
    QVERIFY(file.find("<trans-unit id=\"2\" maxbytes=\"40\" translate=\"yes\">") != std::string::npos);

    /* Shown again as two lines; Cancel and the close box change nothing. */
    e.select({1});
    e.win.OKBtnClick();
    d = e.windows.messageDialog();
    QCOMPARE(Editor::get<QPlainTextEdit>(d, "Notes")->toPlainText(), QStringLiteral("first\nsecond"));
    Editor::get<QPlainTextEdit>(d, "Notes")->setPlainText(QStringLiteral("changed"));
    gone = d;
    e.click(d, "CancelBtn");
    QTRY_VERIFY(!gone);
    QVERIFY(e.mainEnabled());
    // The close box is tried on message 1, which was never changed.
    e.select({0});
    e.win.OKBtnClick();
    d = e.windows.messageDialog();
    gone = d;
    d->close();
    QTRY_VERIFY(!gone);
    QVERIFY(e.mainEnabled());
    // The file is byte for byte what Save wrote, so neither Cancel nor the close box saved
    // anything.
    QCOMPARE(readFile(e.path), file);
    // No message box was raised anywhere in this flow.
    QVERIFY(e.dialogs.boxes.empty());
}

void EditorDialogsTest::multiFlagDialog()
{
    Editor e;
    // Three rows, which are messages 1, 3 and 5, so OK opens the multi-flag dialog.
    e.select({0, 2, 4});
    e.win.OKBtnClick();
    TMultiFlagDialog *d = e.windows.multiFlagDialog();
    QVERIFY(d && d->isVisible());
    QVERIFY(!e.mainEnabled());
    QCOMPARE(d->windowTitle(), QStringLiteral("Multiple Message Flags"));
    QCOMPARE(d->size(), QSize(349, 173));
    for (const char *list : {"Trans", "LenPrec", "Internal"}) {
        QComboBox *box = Editor::get<QComboBox>(d, list);
        QCOMPARE(box->currentText(), QStringLiteral("Unchanged"));
        // Each list has three fixed choices and cannot be typed into.
        QCOMPARE(box->count(), 3);
        QVERIFY(!box->isEditable());
    }
    QCOMPARE(Editor::get(d, "LenPrec")->accessibleName(), QStringLiteral("Length preceeded:"));
    e.click(d, "HelpBtn");
    QCOMPARE(e.win.helpViewer()->context(), 0x50007);
    // Choosing entry 1 of the translation list marks the selected messages as to be translated.
    Editor::get<QComboBox>(d, "Trans")->setCurrentIndex(1);
    QPointer<TMultiFlagDialog> gone = d;
    e.click(d, "SaveBtn");
    QTRY_VERIFY(!gone);
    QVERIFY(e.mainEnabled());
    // Rows 0, 2 and 4 were selected and now start with T; rows 1 and 3 keep '.'.
    for (int row = 0; row < 5; ++row)
        QCOMPARE(e.cell(row, edrane::ColFlags).at(0), QLatin1Char(row % 2 == 0 ? 'T' : '.'));
    QVERIFY(e.dialogs.boxes.empty());
}

void EditorDialogsTest::restrictionDialogs()
{
    Editor e;
    e.win.FRestrictClick();
    TFRestDialog *f = e.windows.fileRestrictions();
    QVERIFY(f->isVisible());
    QVERIFY(!e.mainEnabled());
    QCOMPARE(f->windowTitle(), QStringLiteral("File Restrictions"));
    QTreeWidget *list = Editor::get<QTreeWidget>(f, "FRestList");
    // One entry per source file: a.c and b.c, both included at first.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0) + " " + list->topLevelItem(0)->text(1), QStringLiteral("a.c Include"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Status"));
    e.click(f, "HelpBtn");
    QCOMPARE(e.win.helpViewer()->context(), 0x50004);

    /* b.c excluded: a.c's three messages are listed. The list follows
       the window. */
    list->topLevelItem(1)->setSelected(true);
    e.click(f, "ExcludeBtn");
    // The status changes in the list at once, before OK applies it.
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Exclude"));
    const int width = list->width();
    f->resize(f->width() + 100, f->height() + 50);
    // The list's width grows by the same 100 pixels as the dialog's.
    QCOMPARE(list->width(), width + 100);
    e.click(f, "OKBtn");
    QVERIFY(!f->isVisible());
    QVERIFY(e.mainEnabled());
    // Messages 2, 3 and 5 from a.c remain.
    QCOMPARE(e.win.msgList()->model()->rowCount(), 3);

    /* The attribute dialog loads the state; "Has notes" Exclude if FALSE. */
    e.win.ARestrictClick();
    TARestDialog *a = e.windows.attributeRestrictions();
    QVERIFY(a->isVisible());
    QCOMPARE(a->windowTitle(), QStringLiteral("Message Attribute Restrictions"));
    QCOMPARE(a->size(), QSize(466, 355));
    QVERIFY(Editor::get<QCheckBox>(a, "CString")->isChecked());
    QCOMPARE(Editor::get<QLineEdit>(a, "Maxi")->text(), QStringLiteral("250"));
    // The minimum field takes at most six characters.
    QCOMPARE(Editor::get<QLineEdit>(a, "Mini")->maxLength(), 6);
    QCOMPARE(Editor::get(a, "HasTran")->accessibleName(), QStringLiteral("Has been translated:"));
    QCOMPARE(Editor::get<QComboBox>(a, "Note")->currentText(), QStringLiteral("Ignore this flag"));
    e.click(a, "HelpBtn");
    QCOMPARE(e.win.helpViewer()->context(), 0x50005);
    // Entry 2 on the note list keeps only messages that have notes.
    Editor::get<QComboBox>(a, "Note")->setCurrentIndex(2);
    e.click(a, "OKBtn");
    QVERIFY(!a->isVisible());
    QVERIFY(e.mainEnabled());
    // Together with b.c excluded only message 2 is left, the one a.c message with a note.
    QCOMPARE(e.win.msgList()->model()->rowCount(), 1);
    QCOMPARE(e.win.form().restrictions.flagRestrictions, std::string("IIIFII"));

    /* Cancel and the close box store nothing. */
    e.win.ARestrictClick();
    Editor::get<QComboBox>(a, "Note")->setCurrentIndex(0);
    e.click(a, "CancelBtn");
    e.win.ARestrictClick();
    // The stored choice 2 is shown again, so Cancel did not keep entry 0.
    QCOMPARE(Editor::get<QComboBox>(a, "Note")->currentIndex(), 2);
    a->close();
    QVERIFY(e.mainEnabled());
    // The same dialog object is shown again, so list still points at its tree.
    e.win.FRestrictClick();
    /* Made anew by the attribute change: only a.c has a message listed. */
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0) + " " + list->topLevelItem(0)->text(1), QStringLiteral("a.c Include"));
    f->close();
    QVERIFY(!f->isVisible());
    QVERIFY(e.mainEnabled());
}

void EditorDialogsTest::findWindow()
{
    Editor e;
    e.win.SearchFindClick();
    TFindWin *f = e.windows.findWindow();
    QVERIFY(f->isVisible());
    // Unlike the other dialogs, the find window leaves the main window usable.
    QVERIFY(e.mainEnabled()); /* the find window leaves it enabled */
    QCOMPARE(f->windowTitle(), QStringLiteral("Find"));
    // Collapsed height: the result area and Print button are hidden until a search finds
    // something.
    QCOMPARE(f->height(), 154);
    QVERIFY(!Editor::get(f, "ResultMemo")->isVisible() && !Editor::get(f, "PrintBtn")->isVisible());
    QVERIFY(Editor::get<QRadioButton>(f, "TextOnlyRBtn")->isChecked());
    QCOMPARE(Editor::get(f, "TextToFind")->accessibleName(), QStringLiteral("Text to find:"));
    e.click(f, "HelpBtn");
    QCOMPARE(e.win.helpViewer()->context(), 0x50003);

    // Upper-case "NOTE" still matches "a note", and with notes included in the search only message
    // 2 is found.
    Editor::get<QLineEdit>(f, "TextToFind")->setText(QStringLiteral("NOTE"));
    Editor::get<QRadioButton>(f, "TextAndNoteRBtn")->setChecked(true);
    e.click(f, "FindBtn");
    // A search with hits grows the window to show the result and the Print button.
    QCOMPARE(f->height(), 395);
    QVERIFY(Editor::get(f, "ResultMemo")->isVisible() && Editor::get(f, "PrintBtn")->isVisible());
    QCOMPARE(f->resultText(), QStringLiteral("  Message\nType Number                Find In\n"
                                             "  S           2        Note->\"a note\""));

    /* The close box keeps everything; Close resets it. */
    f->close();
    QVERIFY(!f->isVisible());
    e.win.SearchFindClick();
    QCOMPARE(f->height(), 395);
    QCOMPARE(Editor::get<QLineEdit>(f, "TextToFind")->text(), QStringLiteral("NOTE"));
    // Close clears the text, the result and the choice of where to search, and collapses the
    // window.
    e.click(f, "CloseBtn");
    QVERIFY(!f->isVisible());
    e.win.SearchFindClick();
    QCOMPARE(f->height(), 154);
    QVERIFY(Editor::get<QLineEdit>(f, "TextToFind")->text().isEmpty());
    QVERIFY(Editor::get<QRadioButton>(f, "TextOnlyRBtn")->isChecked());
    QVERIFY(f->resultText().isEmpty());
}

/* The result printed into a PDF file holds its lines; the work file is
   gone from the temporary directory. */
void EditorDialogsTest::printingToAPdfFile()
{
    Editor e;
    test_files::ScratchDir temp;
    // The old value and whether one existed are saved so the variable can be put back exactly at
    // the end.
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The print work file goes into the scratch directory, so listing that directory shows whether
    // it was removed.
    qputenv("TMPDIR", QByteArray::fromStdString(temp.path()));
    e.win.SearchFindClick();
    TFindWin *f = e.windows.findWindow();
    PdfChooser chooser;
    chooser.file = QString::fromStdString(temp.path("result.pdf"));
    f->setPrintChooser(&chooser);
    // "message" matches the text of all five messages.
    Editor::get<QLineEdit>(f, "TextToFind")->setText(QStringLiteral("message"));
    Editor::get<QRadioButton>(f, "TextAndNoteRBtn")->setChecked(true);
    e.click(f, "FindBtn");
    e.click(f, "PrintBtn");
    QCOMPARE(chooser.jobName, QStringLiteral("Edranor - Search Result"));
    // Only the PDF is left; the work file has been removed.
    QCOMPARE(temp.files(), std::vector<std::string>{"result.pdf"});
    // A PDF file starts with "%PDF-".
    QCOMPARE(readFile(temp.path("result.pdf")).substr(0, 5), std::string("%PDF-"));
    // pdftotext with -layout keeps each result line together, and "-" sends the text to standard
    // output.
    const test_files::ProgramResult text =
        test_files::runProgram("pdftotext", temp.path(), {"-layout", temp.path("result.pdf"), "-"});
    QCOMPARE(text.exitCode, 0);
    /* pdftotext gives the words of a line, not its blanks. */
    for (const char *line : {"Type Number", "Find In", "Text->\"Message 1\"", "Text->\"Message 5\""})
        QVERIFY2(text.output.find(line) != std::string::npos, text.output.c_str());

    /* A file that cannot be written: said, and still no work file left. */
    chooser.file = QString::fromStdString(temp.path("no/such/dir/result.pdf"));
    e.click(f, "PrintBtn");
    // The failure is reported in a box titled "Error Message", which the fake dialogs record.
    QCOMPARE(e.dialogs.texts("Error Message"), std::vector<std::string>{"The search result could not be printed."});
    // The failed print also left no work file behind.
    QCOMPARE(temp.files(), std::vector<std::string>{"result.pdf"});
    /* An empty TMPDIR is no temporary directory: unset stays unset. */
    if (hadTemp)
        qputenv("TMPDIR", oldTemp);
    else
        qunsetenv("TMPDIR");
}

namespace {

/* The dialogs and windows a user opens from the main window. */
QWidget *openMessageDialog(Editor &e)
{
    // One row, message 2, so OK opens the single-message dialog.
    e.select({1});
    e.win.OKBtnClick();
    return e.windows.messageDialog();
}

QWidget *openMultiFlagDialog(Editor &e)
{
    // Two rows, so OK opens the multi-flag dialog.
    e.select({0, 2});
    e.win.OKBtnClick();
    return e.windows.multiFlagDialog();
}

QWidget *openFileRestrictions(Editor &e)
{
    e.win.FRestrictClick();
    return e.windows.fileRestrictions();
}

QWidget *openAttributeRestrictions(Editor &e)
{
    e.win.ARestrictClick();
    return e.windows.attributeRestrictions();
}

QWidget *openFind(Editor &e)
{
    e.win.SearchFindClick();
    return e.windows.findWindow();
}

// Searching "message" finds every message, so the window is returned expanded with its result and
// Print button.
QWidget *openFindWithHits(Editor &e)
{
    openFind(e);
    Editor::get<QLineEdit>(e.windows.findWindow(), "TextToFind")->setText(QStringLiteral("message"));
    e.click(e.windows.findWindow(), "FindBtn");
    return e.windows.findWindow();
}

/* Presses a key where the focus is, in the window given the focus first. */
void press(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A failed activation ends this helper and is counted against the test that called it.
    QVERIFY(desktop_test::activate(*window));
    // Falls back to the window itself when no widget has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key(key), modifiers);
}

} // namespace

void EditorDialogsTest::everyWindowByKeyboardAndScreenReader()
{
    using desktop_test::WindowKind;
    const desktop_test::WindowCase<Editor> windows[] = {
        {"Edrane, main window", WindowKind::Window, [](Editor &e) -> QWidget * { return &e.win; }},
        {"Edrane, message dialog", WindowKind::Dialog, openMessageDialog},
        {"Edrane, multi-flag dialog", WindowKind::Dialog, openMultiFlagDialog},
        {"Edrane, File Restrictions", WindowKind::Dialog, openFileRestrictions},
        {"Edrane, Message Attribute Restrictions", WindowKind::Dialog, openAttributeRestrictions},
        {"Edrane, Find", WindowKind::Dialog, openFind},
        {"Edrane, Find with hits", WindowKind::Dialog, openFindWithHits},
        {"Edrane, help", WindowKind::Window,
         [](Editor &e) -> QWidget * {
             e.win.HelpBtnClick();
             return e.win.helpViewer();
         }},
        {"Edrane, About box", WindowKind::Dialog,
         [](Editor &e) -> QWidget * {
             e.win.HelpAboutClick();
             return e.win.aboutBox();
         }},
    };
    // Each case is opened and checked for keyboard and screen-reader use; any problems come back
    // as lines of text and are printed together.
    const QStringList problems = desktop_test::checkEveryWindow(windows);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

/* Return makes a new line in Params and Notes; Tab goes on to the next
   control, Shift+Tab back, and no tab is stored; Ctrl+Tab types one. */
void EditorDialogsTest::tabLeavesParamsAndNotes()
{
    Editor e;
    QWidget *d = openMessageDialog(e);
    QVERIFY(desktop_test::activate(*d));
    auto *params = Editor::get<QPlainTextEdit>(d, "Params");
    auto *notes = Editor::get<QPlainTextEdit>(d, "Notes");
    params->setFocus();
    // Selecting all first makes the typed text replace "Not given".
    params->selectAll();
    QTest::keyClicks(params, QStringLiteral("count"));
    // Ctrl+Tab puts a tab character into the text instead of moving the focus.
    QTest::keyClick(params, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(params, QStringLiteral("of files"));
    // Plain Tab leaves Params for Notes.
    QTest::keyClick(params, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), notes);
    notes->selectAll();
    QTest::keyClicks(notes, QStringLiteral("first"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("second"));
    QTest::keyClick(notes, Qt::Key_Tab);
    // After Notes the focus goes on to the first check box.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("NeedTran"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), notes);
    QTest::keyClick(notes, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), params);
    // Only the one Ctrl+Tab left a tab; none of the plain Tabs or Shift+Tabs did.
    QCOMPARE(params->toPlainText(), QStringLiteral("count\tof files"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("first\nsecond"));

    /* Alt+V is Save. */
    QPointer<QWidget> gone = d;
    // V is the mnemonic of "Sa&ve"; the focus is still in Params.
    QTest::keyClick(params, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(!gone);
    const std::string file = readFile(e.path);
    QVERIFY(file.find("<note from=\"Dev\">first\\nsecond</note>") != std::string::npos);
    // The tab is stored escaped as backslash-t.
    QVERIFY(file.find("count\\tof files") != std::string::npos);
}

/* F1 opens the help of the window that has the focus; F10 opens the
   first menu. Alt+H opens the Help menu, no longer also a button; Alt+S
   in the multi-flag dialog is Save, Alt+T its first list. */
void EditorDialogsTest::f1HelpF10MenusAndOneControlPerLetter()
{
    struct Case {
        const char *window;
        QWidget *(*open)(Editor &);
        int context;
    };
    const Case cases[] = {
        {"main window", [](Editor &e) -> QWidget * { return &e.win; }, edrane::HelpMessageListContext},
        {"message dialog", openMessageDialog, edrane::HelpMessageDialogContext},
        {"multi-flag dialog", openMultiFlagDialog, edrane::HelpMultiFlagContext},
        {"File Restrictions", openFileRestrictions, edrane::HelpFileRestrictionsContext},
        {"Message Attribute Restrictions", openAttributeRestrictions, edrane::HelpAttributeRestrictionsContext},
        {"Find", openFind, edrane::HelpFindContext},
    };
    // A new Editor for each case, so a help viewer opened by one case cannot pass for the next.
    for (const Case &c : cases) {
        Editor e;
        // The main window is shown so it can be activated and take keys.
        e.win.show();
        QWidget *window = c.open(e);
        press(window, Qt::Key_F1);
        // The help viewer must be open and on the context of the window that had the focus.
        QVERIFY2(e.win.helpViewer()->isVisible() && e.win.helpViewer()->context() == c.context, c.window);
    }

    Editor e;
    e.win.show();
    press(&e.win, Qt::Key_F10);
    // F10 opens the popup of the first menu in the menu bar.
    QCOMPARE(QApplication::activePopupWidget(), e.win.menuBar()->actions().front()->menu());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // Alt+H opens the last menu, the Help menu.
    press(&e.win, Qt::Key_H, Qt::AltModifier);
    // Polled, as the popup appears only after events are processed.
    QTRY_COMPARE(QApplication::activePopupWidget(), e.win.menuBar()->actions().back()->menu());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // Alt+H did not also press a Help button.
    QVERIFY(!e.win.helpViewer()->isVisible());

    QWidget *d = openMultiFlagDialog(e);
    QVERIFY(desktop_test::activate(*d));
    // The focus starts on the Help button, so Alt+T must move it.
    Editor::get(d, "HelpBtn")->setFocus();
    press(d, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Editor::get(d, "Trans"));
    // Down moves from "Unchanged" to "Yes".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); /* "Yes" */
    QPointer<QWidget> gone = d;
    press(d, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!gone);
    QCOMPARE(e.cell(0, edrane::ColFlags).at(0), QLatin1Char('T'));
    // Message 1 is now stored with translate="yes" and a maxbytes of 0.
    QVERIFY(readFile(e.path).find("<trans-unit id=\"1\" maxbytes=\"0\" translate=\"yes\">") != std::string::npos);
}

/* Return presses the default button of each dialog from a control that
   does not take it itself, and a focused button itself. */
void EditorDialogsTest::returnPressesTheDefaultButton()
{
    struct Case {
        const char *what;
        QWidget *(*open)(Editor &);
        const char *focus;
        // Tells whether Return did its work; polled for up to 2000 ms.
        bool (*done)(Editor &);
    };
    const Case cases[] = {
        {"Find from the text to find", openFind, "TextToFind",
         [](Editor &e) { return e.windows.findWindow()->resultText().count(QStringLiteral("Type Number")) == 1; }},
        {"Save from a list of the multi-flag dialog", openMultiFlagDialog, "Trans",
         [](Editor &e) { return !e.windows.multiFlagDialog() && e.mainEnabled(); }},
        {"OK from the file list", openFileRestrictions, "FRestList",
         [](Editor &e) { return !e.windows.fileRestrictions()->isVisible() && e.mainEnabled(); }},
        {"Cancel when it has the focus", openFileRestrictions, "CancelBtn",
         [](Editor &e) { return !e.windows.fileRestrictions()->isVisible() && e.mainEnabled(); }},
        {"OK from the minimum", openAttributeRestrictions, "Mini",
         [](Editor &e) { return !e.windows.attributeRestrictions()->isVisible() && e.mainEnabled(); }},
    };
    // A fresh Editor for each case, so an earlier press has no effect on the next.
    for (const Case &c : cases) {
        Editor e;
        QWidget *window = c.open(e);
        QVERIFY(desktop_test::activate(*window));
        // The focus is put on the named control before Return is pressed there.
        Editor::get(window, c.focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(QTest::qWaitFor([&] { return c.done(e); }, 2000), c.what);
    }

    /* Cancel was pressed, not OK: the exclusion is not kept. */
    Editor e;
    QWidget *files = openFileRestrictions(e);
    QVERIFY(desktop_test::activate(*files));
    // Item 1 is b.c; excluding it would leave 3 rows if OK were pressed.
    Editor::get<QTreeWidget>(files, "FRestList")->topLevelItem(1)->setSelected(true);
    e.click(files, "ExcludeBtn");
    Editor::get(files, "CancelBtn")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // All five rows are still listed, so the exclusion was dropped.
    QCOMPARE(e.win.msgList()->model()->rowCount(), 5);
}

QTEST_MAIN(EditorDialogsTest)
#include "EditorDialogsTest.moc"
