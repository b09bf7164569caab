/* HolvaneWindowTest.cpp - Holvane's real windows on Qt's offscreen platform: controls, names, the log, browsing, the directory dialog, keys */
#include "AnnouncedName.h"
#include "ConverterScratch.h"
#include "Dirlist.h"
#include "FakeDialogs.h"
#include "KeyboardAccess.h"
#include "Xliffmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

using converter_test::ConverterScratch;
using converter_test::message;
using desktop_test::announcedName;
using desktop_test::FakeDialogs;

namespace {

// The real Qt window with fake dialogs, its current directory the scratch directory.
struct Window : ConverterScratch {
    FakeDialogs dialogs;
    // Built after dialogs, by declaration order, so the window receives a dialogs object that
    // already exists.
    TXliffMainWin win{dialogs, m_dir.path()};

    template <class T = QWidget> T *get(const char *name, QWidget *in = nullptr)
    {
        // Controls are found by objectName, in the main window unless another widget is given.
        // qFatal aborts on a missing name, so the result is never null.
        T *w = (in ? in : &win)->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QStringList listed()
    {
        QStringList items;
        // Reads the items the list widget shows, not the form's FileListBox.
        auto *list = get<QListWidget>("FileListBox");
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
};

} // namespace

class HolvaneWindowTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAsTheyStart();
    void theLogGrowsWithTheWindow();
    void convertingFillsTheLog();
    void browseReplacesTheList();
    void directoryDialog();
    void everyWindowByKeyboardAndScreenReader();
    void returnPressesTheDefaultButton();
};

void HolvaneWindowTest::controlsAsTheyStart()
{
    Window w;
    QCOMPARE(w.win.windowTitle(), QStringLiteral("Holvane Conversion Tool v2.2"));
    // At least 378 by 389 pixels.
    QVERIFY(w.win.width() >= 378 && w.win.height() >= 389);
    /* A screen reader meets a frame, as for the other programs' main windows. */
    QCOMPARE(QAccessible::queryAccessibleInterface(&w.win)->role(), QAccessible::Window);
    struct Row {
        const char *name;
        const char *caption;
    };
    const Row captions[] = {
        {"MdbLabel", "MDB file(s):"}, {"BrowseBtn1", "..."}, {"DestLabel", "Destination :"},
        {"BrowseBtn2", "..."}, {"NativeSetCBox", "Native Settings"}, {"LogLabel", "Log:"},
        {"OKBtn", "OK"}, {"CloseBtn", "Close"},
    };
    for (const Row &r : captions) {
        QWidget *c = w.get(r.name);
        // Each row names a QLabel or a button, so the static_cast to QAbstractButton applies only
        // to the buttons.
        const QString shown = qobject_cast<QLabel *>(c) ? static_cast<QLabel *>(c)->text()
                                                       : static_cast<QAbstractButton *>(c)->text();
        QVERIFY2(shown == QString::fromUtf8(r.caption), r.name);
    }
    auto *native = w.get<QCheckBox>("NativeSetCBox");
    QVERIFY(!native->isChecked());
    QCOMPARE(native->toolTip(), QStringLiteral("MSG file will not be a deliverable file."));
    QCOMPARE(w.get<QLineEdit>("Destination")->text(), QString());
    QCOMPARE(w.get<QListWidget>("FileListBox")->count(), 0);

    auto *memo = w.get<QPlainTextEdit>("MessageMemo");
    QCOMPARE(memo->parentWidget()->objectName(), QStringLiteral("MessagePanel"));
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The log is left out of the Tab order, while the Destination field stays in it.
    QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
    QVERIFY(w.get("Destination")->focusPolicy() & Qt::TabFocus);

    /* What a screen reader announces for each field: its label; for a
       "..." button what it browses for. */
    const Row names[] = {
        {"FileListBox", "MDB file(s):"}, {"Destination", "Destination :"}, {"MessageMemo", "Log:"},
        {"BrowseBtn1", "Browse for the MDB files"}, {"BrowseBtn2", "Browse for the destination directory"},
    };
    for (const Row &r : names)
        QVERIFY2(announcedName(w.get(r.name)) == QString::fromUtf8(r.caption), r.name);
    // The directory dialog already exists before it is first opened, so its names can be checked
    // here.
    TDirForm *dialog = w.win.dirForm();
    QCOMPARE(announcedName(w.get("DestDir", dialog)), QStringLiteral("Selected Destination Directory:"));
    QCOMPARE(announcedName(w.get("DirListBox", dialog)), QStringLiteral("Directory:"));
}

void HolvaneWindowTest::theLogGrowsWithTheWindow()
{
    Window w;
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    auto *memo = w.get("MessageMemo");
    auto *list = w.get("FileListBox");
    const QSize memoBefore = memo->size(), listBefore = list->size();
    w.win.resize(w.win.width() + 100, w.win.height() + 120);
    // Gives the layout time to apply the new size before the sizes are compared.
    QTest::qWait(50);
    // The log takes all the added width and height, 100 by 120. The list takes only the width.
    QCOMPARE(memo->size(), memoBefore + QSize(100, 120));
    QCOMPARE(list->size(), listBefore + QSize(100, 0)); /* wider, not higher */
}

void HolvaneWindowTest::convertingFillsTheLog()
{
    Window w;
    QCOMPARE(w.loadExport("a.mdb", {}, {message(0, 1, "One")}), std::string());
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    /* Each line is in the log while the run goes on, and the list shows
       the files from the start. */
    auto *memo = w.get<QPlainTextEdit>("MessageMemo");
    // The window's own handler is kept and called first, so the memo is already updated when the
    // check below runs.
    const auto show = w.win.form().lineAdded;
    int linesSeen = 0;
    w.win.form().lineAdded = [&](const std::string &line) {
        show(line);
        // A line counts only if it is the memo's last block when it is told and both files are
        // already listed.
        if (memo->document()->lastBlock().text() == QString::fromStdString(line) && w.listed().size() == 2)
            ++linesSeen;
    };
    w.win.FormCreate({"a.mdb", "missing.mdb"});
    // Nine lines: a's three (Creating, created, blank), missing's five (Creating, two errors, not
    // created, blank) and "Done with error.".
    QCOMPARE(linesSeen, 9);
    QCOMPARE(w.listed(), (QStringList{"a.mdb", "missing.mdb"}));
    // toPlainText has no newline after the last line.
    QCOMPARE(memo->toPlainText(),
             QStringLiteral("Creating \"a.xlf\".\na.xlf is successfully created.\n\n"
                            "Creating \"missing.xlf\".\n---->Error: File MISSING.MDB not found\n"
                            "----> Error: missing.mdb could not be opened.\nmissing.xlf is not created.\n\n"
                            "Done with error."));

    /* OK runs the list again with what the window shows. */
    QTest::keyClicks(w.get<QLineEdit>("Destination"), QStringLiteral("out"));
    w.get<QCheckBox>("NativeSetCBox")->click();
    QCOMPARE(w.win.form().Destination.text, std::string("out"));
    QVERIFY(w.win.form().NativeSetCBox.checked);
    // The output directory is made before OK so that the run can write into it.
    std::filesystem::create_directory(w.m_dir.path("out"));
    w.get<QAbstractButton>("OKBtn")->click();
    QVERIFY(w.get<QPlainTextEdit>("MessageMemo")->toPlainText().contains(
        QStringLiteral("out/a_fr.xlf is successfully created.")));
}

void HolvaneWindowTest::browseReplacesTheList()
{
    Window w;
    w.dialogs.filesAnswers = {{"/d/a.mdb", "/d/b.mdb"}, {"/d/c.mdb"}};
    w.get<QAbstractButton>("BrowseBtn1")->click();
    QCOMPARE(w.listed(), (QStringList{"/d/a.mdb", "/d/b.mdb"}));
    w.get<QAbstractButton>("BrowseBtn1")->click();
    QCOMPARE(w.listed(), QStringList{"/d/c.mdb"});
}

void HolvaneWindowTest::directoryDialog()
{
    Window w;
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    TDirForm *dialog = w.win.dirForm();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Destination"));
    const std::pair<const char *, const char *> captions[] = {
        {"DirLabel", "Directory:"}, {"DestDirLabel", "Selected Destination Directory:"}};
    for (const auto &[name, caption] : captions)
        QCOMPARE(w.get<QLabel>(name, dialog)->text(), QString::fromUtf8(caption));
    QCOMPARE(w.get<QGroupBox>("GroupBox1", dialog)->title(), QStringLiteral("Destination Path:"));
    // This dialog has no drive selector.
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("DriveBox")));

    w.get<QAbstractButton>("BrowseBtn2")->click();
    QVERIFY(dialog->isVisible());
    // The dialog is not modal, so the main window stays usable while it is open.
    QVERIFY(!dialog->isModal() && !QApplication::activeModalWidget());
    auto *destDir = w.get<QLineEdit>("DestDir", dialog);
    QCOMPARE(destDir->text(), QString::fromStdString(w.m_dir.path()));
    destDir->setText(QStringLiteral("/somewhere"));
    w.get<QAbstractButton>("CancelButton", dialog)->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.get<QLineEdit>("Destination")->text(), QString());

    w.get<QAbstractButton>("BrowseBtn2")->click();
    // Each opening starts again at the current directory, dropping the "/somewhere" left by the
    // cancelled opening.
    QCOMPARE(destDir->text(), QString::fromStdString(w.m_dir.path()));
    destDir->setText(QStringLiteral("/somewhere"));
    w.get<QAbstractButton>("OKButton", dialog)->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.get<QLineEdit>("Destination")->text(), QStringLiteral("/somewhere"));
    QCOMPARE(w.win.form().Destination.text, std::string("/somewhere"));
}

void HolvaneWindowTest::everyWindowByKeyboardAndScreenReader()
{
    using desktop_test::WindowKind;
    // Each entry gives a name, a kind and a way to bring up that window. checkEveryWindow collects
    // each problem it finds as a line of text.
    const desktop_test::WindowCase<Window> windows[] = {
        {"Holvane, main window", WindowKind::Window, [](Window &w) -> QWidget * { return &w.win; }},
        {"Holvane, Select Destination", WindowKind::Dialog,
         [](Window &w) -> QWidget * {
             // The main window is shown before the click that opens the dialog.
             w.win.show();
             w.get<QAbstractButton>("BrowseBtn2")->click();
             return w.win.dirForm();
         }},
    };
    const QStringList problems = desktop_test::checkEveryWindow(windows);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

/* Return in the window, which is no dialog, runs OK; in the directory
   dialog it is OK. */
void HolvaneWindowTest::returnPressesTheDefaultButton()
{
    Window w;
    QCOMPARE(w.loadExport("a.mdb", {}, {message(0, 1, "One")}), std::string());
    w.dialogs.filesAnswers = {{"a.mdb"}};
    w.get<QAbstractButton>("BrowseBtn1")->click();
    QVERIFY(desktop_test::activate(w.win));
    // Return in each of the three controls runs OK, so a.xlf is reported created exactly 3 times.
    for (const char *control : {"Destination", "FileListBox", "NativeSetCBox"}) {
        w.get(control)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(w.get<QPlainTextEdit>("MessageMemo")->toPlainText().count(QStringLiteral("a.xlf is successfully created.")), 3);

    w.get<QAbstractButton>("BrowseBtn2")->click();
    TDirForm *dialog = w.win.dirForm();
    QVERIFY(desktop_test::activate(*dialog));
    auto *destDir = w.get<QLineEdit>("DestDir", dialog);
    destDir->setFocus();
    destDir->setText(QStringLiteral("/chosen"));
    // Keypad Enter in DestDir acts as OK: it closes the dialog and copies "/chosen" into
    // Destination.
    QTest::keyClick(destDir, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.get<QLineEdit>("Destination")->text(), QStringLiteral("/chosen"));
}

QTEST_MAIN(HolvaneWindowTest)
#include "HolvaneWindowTest.moc"
