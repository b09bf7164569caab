/* EdraneWindowTest.cpp - the real main window on Qt's offscreen platform: controls, captions, the list, menus, help, exits, keys */
#include "AboutBox.h"
#include "EdraneWin.h"
#include "EditorFiles.h"
#include "FakeEditor.h"
#include "HelpTopics.h"
#include "HelpViewer.h"
#include "KeyboardAccess.h"
#include "MessageModel.h"
#include "Status.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace editor_test;

namespace {

// Each test builds its own main window over a fresh scratch directory and fake dialogs. Members
// are built in declaration order, so dir and dialogs exist before win takes dialogs. They are
// destroyed in reverse order, so win goes before the objects it refers to.
struct Window {
    test_files::ScratchDir dir;
    FakeDialogs dialogs;
    TEdraneWin win{dialogs};

    // Looks a child up by its object name. A missing name ends the whole run through qFatal, so
    // callers use the pointer without a null check. T defaults to QWidget; actions are found the
    // same way because they are QObject children of the window.
    template <class T = QWidget> T *get(const char *name)
    {
        T *w = win.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QAction *action(const char *name) { return get<QAction>(name); }
    /* Opens a file through the menu and the (fake) file dialog. */
    void open(const std::string &text)
    {
        // Every open writes the same name, f.xlf, so a second open in one Window overwrites the
        // earlier file on disk.
        const std::string path = dir.path("f.xlf");
        test_files::writeFile(path, text);
        // The path is queued as the fake file dialog's answer before the action fires, so the open
        // finds it waiting.
        dialogs.fileAnswers.push_back(path);
        action("FileOpen")->trigger();
    }
    QString cell(int row, int column)
    {
        // Reads through the view's model, so after a header click the rows come back in sorted
        // order, not load order.
        QAbstractItemModel *model = win.msgList()->model();
        return model->data(model->index(row, column)).toString();
    }
    QStringList panels()
    {
        QStringList texts;
        // The four status panels in a fixed order: file name, product name, version, total.
        for (const char *name : {"FileNamePanel", "ProductNamePanel", "VersionPanel", "TotalMessagePanel"})
            texts << get<QLabel>(name)->text();
        return texts;
    }
};

// Three messages under counts of 10 CString and 2 MsgLib: CString 9 and 10 and MsgLib 2. Message
// 10 carries a placeholder and an escaped note. The source file names mix a capital with lower
// case, so sorting by them shows the ordering used.
std::string sample()
{
    Unit noted = unit(10, "Disk <x id=\"1\" ts=\"%s\"/> full", "disk.c");
    noted.note = "shown when &lt;full&gt;";
    return document(countLine("CString", 10) + countLine("MsgLib", 2),
                    {{"CString", {unit(9, "Nine", "Zeta.c"), noted}}, {"MsgLib", {unit(2, "Library", "alpha.c")}}});
}

} // namespace

class EdraneWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowAndControls();
    void menusAndPanelsFollowTheState();
    void theListShowsTheRows();
    void headerClicksSortAndTheSelectionFollows();
    void okOpensTheDialogsThroughTheirInterface();
    void helpPagesForEveryContext();
    void aboutBoxAndExit();
    void everyExitEndsTheProgram();
    void returnOnTheListOpensTheRows();
};

void EdraneWindowTest::windowAndControls()
{
    Window w;
    QCOMPARE(w.win.windowTitle(), QStringLiteral("Message Editor for XLIFF file"));
    QCOMPARE(w.win.size(), QSize(889, 637));
    QVERIFY(w.get("Bevel1"));
    QTableView *list = w.win.msgList();
    QCOMPARE(list->objectName(), QStringLiteral("MsgList"));
    QCOMPARE(list->accessibleName(), QStringLiteral("Message List"));
    // The list stays disabled until a file has been loaded.
    QVERIFY(!list->isEnabled());
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    const char *captions[] = {"Msg Type", "Msg Number", "Source File", "Flags", "Text", "Notes"};
    const int widths[] = {60, 80, 100, 70, 300, 260};
    QAbstractItemModel *model = list->model();
    QCOMPARE(model->columnCount(), 6);
    // Captions are checked for all six columns. The header's alignment role is right-aligned for
    // column 1, Msg Number, only. Widths are compared for the first five columns.
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(captions[c]));
        const int align = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        QCOMPARE(bool(align & Qt::AlignRight), c == 1); /* Msg Number right-aligned */
        if (c < 5)
            QCOMPARE(list->columnWidth(c), widths[c]);
    }
    /* Alt+H is the Help menu's: the Help button has no letter. */
    const char *buttons[][2] = {{"OKBtn", "&OK"}, {"ExitBtn", "&Exit"}, {"HelpBtn", "Help"}};
    for (const auto &b : buttons)
        QCOMPARE(w.get<QAbstractButton>(b[0])->text(), QString::fromLatin1(b[1]));
    QStringList menus;
    for (QAction *menu : w.win.menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, (QStringList{"&File", "&Search", "&Restrictions", "&Help"}));
    const char *items[][2] = {{"FileOpen", "Open"},
                              {"FileClose", "Close"},
                              {"PorgExit", "Exit"},
                              {"SearchFind", "Find"},
                              {"FRestrict", "File Restrictions"},
                              {"ARestrict", "Attribute Restictions"},
                              {"HelpOverview", "Overview"},
                              {"MessageList1", "Message List"},
                              {"HelpAbout", "About..."}};
    for (const auto &i : items)
        QCOMPARE(w.action(i[0])->text(), QString::fromLatin1(i[1]));
    // Separators are actions too, found by their object names.
    QVERIFY(w.action("N1")->isSeparator());
    QVERIFY(w.action("N2")->isSeparator());
    QCOMPARE(w.get<QLabel>("TotalMessagePanel")->alignment() & Qt::AlignRight, Qt::AlignRight);
    QCOMPARE(w.get<QLabel>("FileNamePanel")->minimumWidth(), 400);

    // The progress dialog exists before any fill. Without a close button it cannot be dismissed
    // halfway through filling the list.
    TStatusDialog *status = w.win.statusDialog();
    QCOMPARE(status->windowTitle(), QStringLiteral("Adding messages to list...."));
    QCOMPARE(w.get<QLabel>("Label1")->text(), QStringLiteral("Adding Message Number:"));
    QVERIFY(!(status->windowFlags() & Qt::WindowCloseButtonHint));
}

void EdraneWindowTest::menusAndPanelsFollowTheState()
{
    Window w;
    // Returns the names of the enabled actions in the order given, so one list comparison checks
    // exactly which actions are on.
    const auto enabled = [&](std::initializer_list<const char *> names) {
        QStringList on;
        for (const char *name : names)
            if (w.action(name)->isEnabled())
                on << QString::fromLatin1(name);
        return on;
    };
    const auto all = {"FileOpen", "FileClose", "PorgExit", "SearchFind", "FRestrict", "ARestrict",
                      "HelpOverview", "MessageList1", "HelpAbout"};
    // With no file open, only opening, exiting and help are on, and the panels show their captions
    // in place of values.
    const QStringList closed{"FileOpen", "PorgExit", "HelpOverview", "MessageList1", "HelpAbout"};
    const QStringList closedPanels{"File Name", "Product Name", "Version", "Total Message"};
    QCOMPARE(enabled(all), closed);
    QCOMPARE(w.panels(), closedPanels);

    w.open(sample());
    // After a load the roles swap: Open is off and every file command is on. The total shown is 3,
    // the messages read, not 12, the sum of the counts.
    QCOMPARE(enabled(all), (QStringList{"FileClose", "PorgExit", "SearchFind", "FRestrict", "ARestrict",
                                        "HelpOverview", "MessageList1", "HelpAbout"}));
    QCOMPARE(w.panels(), (QStringList{QString::fromStdString(w.dir.path("f.xlf")), "Sample", "1.0",
                                      "Total Message  3"}));
    QVERIFY(w.win.msgList()->isEnabled());
    QVERIFY(!w.win.statusDialog()->isVisible()); /* shown while filling only */
    // The dialog was painted at least once during the fill, although it is hidden again by the
    // time the open returns.
    QVERIFY(w.win.statusDialog()->repaints() >= 1);

    // Closing returns the window to the same state as before any load: the same actions, the
    // captions, and an empty, disabled list.
    w.action("FileClose")->trigger();
    QCOMPARE(enabled(all), closed);
    QCOMPARE(w.panels(), closedPanels);
    QVERIFY(!w.win.msgList()->isEnabled());
    QCOMPARE(w.win.msgList()->model()->rowCount(), 0);

    /* A file that does not load leaves the window as it was. */
    w.open("<xliff version=\"1.0\">\n<file>\n");
    // The truncated document is reported through the fake dialogs in a box captioned Error.
    QCOMPARE(w.dialogs.boxes.back().caption, std::string("Error"));
    QCOMPARE(enabled(all), closed);
    QCOMPARE(w.panels(), closedPanels);
}

void EdraneWindowTest::theListShowsTheRows()
{
    Window w;
    w.open(sample());
    QCOMPARE(w.win.msgList()->model()->rowCount(), 3);
    // Row 0 is the MsgLib message although its group comes second in the file. The fourth flag
    // position reads N when a message has a note. The Text column shows a placeholder's ts value
    // in place of its x tag, and the note's entities come out decoded.
    const QStringList row1{"S", "9", "Zeta.c", "T.....", "Nine", ""};
    const QStringList row2{"S", "10", "disk.c", "T..N..", "Disk %s full", "shown when <full>"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(w.cell(0, c), (QStringList{"M", "2", "alpha.c", "T.....", "Library", ""}[c]));
        QCOMPARE(w.cell(1, c), row1[c]);
        QCOMPARE(w.cell(2, c), row2[c]);
    }
    QAbstractItemModel *model = w.win.msgList()->model();
    // Number cells are right-aligned, like their header.
    QCOMPARE(model->data(model->index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
}

void EdraneWindowTest::headerClicksSortAndTheSelectionFollows()
{
    Window w;
    w.open(sample());
    QTableView *list = w.win.msgList();
    // The S 10 row is selected before sorting, to show that the selection follows the message
    // rather than the row index.
    list->selectRow(2); /* S 10 */
    QHeaderView *header = list->horizontalHeader();
    const auto click = [&](int column) {
        // Clicks 5 pixels into the section, halfway down the header, so the press lands on that
        // column and not on a section border.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    click(2); /* Source File: capitals first */
    // Source File sorts by byte value, so Zeta.c comes before alpha.c. The selected message,
    // disk.c, is again at row 2.
    QCOMPARE((QStringList{w.cell(0, 2), w.cell(1, 2), w.cell(2, 2)}), (QStringList{"Zeta.c", "alpha.c", "disk.c"}));
    QCOMPARE(w.win.selectedRows(), std::vector<int>{2});
    QCOMPARE(w.cell(w.win.selectedRows()[0], 1), QStringLiteral("10"));
    click(1);
    // Msg Number sorts as numbers, 2, 9, 10, where a text sort would put 10 before 2.
    QCOMPARE((QStringList{w.cell(0, 1), w.cell(1, 1), w.cell(2, 1)}), (QStringList{"2", "9", "10"}));
    QCOMPARE(w.win.selectedRows(), std::vector<int>{2});
    // The form records the last header column clicked.
    QCOMPARE(w.win.form().clickedColumn, 1);
}

void EdraneWindowTest::okOpensTheDialogsThroughTheirInterface()
{
    Window w;
    // Recording fakes stand in for the editor's dialogs. The window is shown and exposed so that
    // mouse events reach real widgets.
    FakeWindows windows;
    w.win.setEditorWindows(&windows);
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    w.open(sample());
    QTableView *list = w.win.msgList();
    w.get<QAbstractButton>("OKBtn")->click();
    QVERIFY(windows.opened.empty()); /* nothing selected */

    // In load order, row 1 is CString 9.
    list->selectRow(1);
    w.get<QAbstractButton>("OKBtn")->click();
    QCOMPARE(windows.opened, (std::vector<std::string>{"message"}));
    QCOMPARE(windows.messageDialogs[0].msgNum, 9);
    QVERIFY(w.win.selectedRows().empty()); /* the rows walked are deselected */
    // While a dialog is open, the central widget and the menu bar are disabled. leaveDialog
    // followed by refresh hands the window back.
    QVERIFY(!w.win.centralWidget()->isEnabled());
    QVERIFY(!w.win.menuBar()->isEnabled());
    w.win.form().leaveDialog();
    w.win.refresh();
    QVERIFY(w.win.centralWidget()->isEnabled());
    QVERIFY(list->isEnabled());

    /* A double click on a row. */
    list->selectRow(0);
    const QRect cell = list->visualRect(list->model()->index(0, 4));
    // The single click selects row 0, the MsgLib message, and the double click on it opens the
    // message dialog with type M.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(windows.opened.back(), std::string("message"));
    QCOMPARE(windows.messageDialogs.back().dataType, 'M');
    w.win.form().leaveDialog();
    w.win.refresh();

    /* Until the dialogs exist, an opening gives the window back at once. */
    w.win.setEditorWindows(nullptr);
    list->selectAll();
    w.get<QAbstractButton>("OKBtn")->click();
    QVERIFY(!w.win.centralWidget()->isEnabled());
    QTRY_VERIFY(w.win.centralWidget()->isEnabled());
    QVERIFY(w.win.form().selection().empty());
    QVERIFY(w.dialogs.boxes.empty());
}

void EdraneWindowTest::helpPagesForEveryContext()
{
    Window w;
    // The help viewer is built with the window and stays hidden until it is asked for.
    THelpViewer *help = w.win.helpViewer();
    QVERIFY(!help->isVisible());
    w.action("HelpOverview")->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(help->context(), 0x50001);
    // The Help button and the Message List menu item lead to the same topic.
    w.get<QAbstractButton>("HelpBtn")->click();
    QCOMPARE(help->context(), 0x50002);
    w.action("MessageList1")->trigger();
    QCOMPARE(help->context(), 0x50002);
    auto *page = help->findChild<QTextBrowser *>(QStringLiteral("HelpPage"));
    auto *topics = help->findChild<QListWidget *>(QStringLiteral("HelpTopics"));
    // Seven topics, one for each context from 0x50001 to 0x50007. Each context selects the item
    // bearing its own title and shows a page of more than 100 characters.
    QCOMPARE(topics->count(), 7);
    for (int context = 0x50001; context <= 0x50007; ++context) {
        w.win.showHelp(context);
        QCOMPARE(help->context(), context);
        QCOMPARE(topics->currentItem()->text(), QString::fromUtf8(edrane::HelpTopicOf(context).title));
        QVERIFY(page->toPlainText().size() > 100);
    }
    /* A link names another topic. */
    w.win.showHelp(0x50001);
    // Emitting the browser's signal stands in for a click on the link.
    emit page->anchorClicked(QUrl(QStringLiteral("#327683")));
    QCOMPARE(help->context(), 0x50003);
    // A context outside the table falls back to the first topic.
    QCOMPARE(edrane::HelpTopicOf(0x12345).context, 0x50001);
}

void EdraneWindowTest::aboutBoxAndExit()
{
    Window w;
    w.win.show();
    w.action("HelpAbout")->trigger();
    QVERIFY(w.win.aboutBox()->isVisible());
    // The about box is modeless, so the main window stays enabled while it shows.
    QVERIFY(!w.win.aboutBox()->isModal());
    QVERIFY(w.win.isEnabled());
    w.open(sample());
    w.action("HelpOverview")->trigger();
    // Exit from the menu hides the window and the help viewer opened just before. It also closes
    // the file and empties the list.
    w.action("PorgExit")->trigger();
    QVERIFY(!w.win.isVisible());
    QVERIFY(!w.win.helpViewer()->isVisible());
    QVERIFY(!w.win.form().list()); /* the file is closed */
    QCOMPARE(w.win.msgList()->model()->rowCount(), 0);

    // A second window checks that the Exit button does the same.
    Window x;
    x.win.show();
    x.open(sample());
    x.get<QAbstractButton>("ExitBtn")->click();
    QVERIFY(!x.win.isVisible());
    QVERIFY(!x.win.form().list());
}

/* However the user leaves, the file is closed and the program's event
   loop ends, as it does when the main window closes. */
void EdraneWindowTest::everyExitEndsTheProgram()
{
    // Builds a case that presses Alt with the given key on whatever widget has focus. The list is
    // focused before each case, so there always is one.
    const auto altKey = [](Qt::Key key) {
        return [key](Window &) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); };
    };
    struct Case {
        const char *way;
        std::function<void(Window &)> leave;
    };
    const Case cases[] = {
        {"the Exit button", [](Window &w) { w.get<QAbstractButton>("ExitBtn")->click(); }},
        {"Alt+E", altKey(Qt::Key_E)},
        {"File, Exit by keys",
         [](Window &) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
             QTRY_VERIFY(QApplication::activePopupWidget());
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Up); /* the last item: Exit */
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
         }},
        {"the close box", [](Window &w) { w.win.close(); }},
    };
    // Each way out gets a fresh window and file, so one exit does not disturb the next case.
    for (const Case &c : cases) {
        Window w;
        w.open(sample());
        QVERIFY(desktop_test::activate(w.win));
        w.win.msgList()->setFocus();
        // The leaving is queued, so it runs only once exec has started the event loop that it is
        // expected to end.
        QTimer::singleShot(0, &w.win, [&] { c.leave(w); });
        /* A loop that the program would never leave ends after a while. */
        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        // After 5 seconds the timer ends the loop with code 1. A way out that fails to quit then
        // makes exec return 1 and the case fails instead of hanging.
        connect(&stillRunning, &QTimer::timeout, [] { QApplication::exit(1); });
        stillRunning.start(5000);
        // exec returns 0 only when the program itself ended the loop.
        QVERIFY2(QApplication::exec() == 0, c.way);
        QVERIFY2(!w.win.isVisible() && !w.win.form().list(), c.way);
    }
}

/* Return and Enter on the list do what a double click does: one row
   opens the message dialog, several the multi-flag dialog. */
void EdraneWindowTest::returnOnTheListOpensTheRows()
{
    // Each case names the key, its modifiers, the rows to select and the dialog expected.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> rows;
        const char *opened;
    };
    // Enter on the keypad carries the keypad modifier. Rows 0 and 2 together open the multi-flag
    // dialog instead of the message dialog.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, {1}, "message"},
        {Qt::Key_Enter, Qt::KeypadModifier, {1}, "message"},
        {Qt::Key_Return, Qt::NoModifier, {0, 2}, "multi-flag"},
    };
    for (const Case &c : cases) {
        Window w;
        FakeWindows windows;
        w.win.setEditorWindows(&windows);
        w.open(sample());
        QVERIFY(desktop_test::activate(w.win));
        QTableView *list = w.win.msgList();
        list->setFocus();
        // Selecting through the selection model with Rows marks whole rows and adds to the
        // selection, so two rows can be chosen without mouse clicks.
        for (int row : c.rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(list, c.key, c.modifiers);
        // A key press opens exactly one dialog.
        QCOMPARE(windows.opened, std::vector<std::string>{c.opened});
    }
}

// QTEST_MAIN creates the QApplication that widgets need, then runs each private slot as a test.
QTEST_MAIN(EdraneWindowTest)
#include "EdraneWindowTest.moc"
