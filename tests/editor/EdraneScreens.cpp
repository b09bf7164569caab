/* EdraneScreens.cpp - shows the editor's real windows on an X display and saves what the screen shows of them
 *
 *     edrane_screens DIR   writes DIR/main-window.png (a file loaded, sorted by
 *                          Source File, a row selected), progress.png,
 *                          about-box.png, help-message-list.png, and the
 *                          dialogs: message-dialog.png (a message with a
 *                          translation and notes), file-restrictions.png,
 *                          attribute-restrictions.png, multi-flag.png and
 *                          find-window.png (expanded, with hits)
 *
 * The pictures are taken from the display's own framebuffer, as a user
 * would see the windows. Exits with 1 when a picture could not be taken or
 * saved. */
#include "AboutBox.h"
#include "EditorDialogs.h"
#include "Find.h"
#include "Msged.h"
#include "Multflag.h"
#include "RestrictDialogs.h"
#include "EdraneWin.h"
#include "EditorFiles.h"
#include "HelpTopics.h"
#include "HelpViewer.h"
#include "QtDialogs.h"
#include "ScreenPicture.h"
#include "Status.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <optional>

using namespace editor_test;

namespace {

// True when the window's picture from the display was saved to path.
bool save(QWidget &window, const QString &path) { return desktop_test::saveScreenPicture(window, path); }

/* A small program's messages, as kortel writes them and a translator
   has begun to translate them. */
std::string sampleFile()
{
    // One C string per entry. Sources and targets may hold inline <x/> placeholders and &amp;,
    // passed to the XML unescaped, and params is the placeholder count.
    struct Text {
        const char *file;
        const char *source;
        const char *target;
        const char *note;
        const char *paramsNotes;
        int params;
    };
    const Text texts[] = {
        {"disk.c", "Disk <x id=\"1\" ts=\"%c\"/>: is full", "Datentr\xC3\xA4ger <x id=\"1\" ts=\"%c\"/>: ist voll",
         "Shown when a copy stops", "drive letter", 1},
        {"disk.c", "Free space: <x id=\"1\" ts=\"%lu\"/> KB", "", "", "kilobytes free", 1},
        {"disk.c", "Cannot read sector <x id=\"1\" ts=\"%d\"/>", "", "Low-level error", "", 1},
        {"main.c", "Usage: sample [-v] FILE", "Aufruf: sample [-v] DATEI", "", "", 0},
        {"main.c", "Hello, <x id=\"1\" ts=\"%s\"/>!", "Hallo, <x id=\"1\" ts=\"%s\"/>!", "Greeting at start",
         "user name", 1},
        {"main.c", "Goodbye.", "Auf Wiedersehen.", "", "", 0},
        {"Net.c", "Connecting to <x id=\"1\" ts=\"%s\"/> port <x id=\"2\" ts=\"%d\"/>", "",
         "Progress line", "host name, port number", 2},
        {"Net.c", "Connection refused", "Verbindung abgelehnt", "", "", 0},
        {"Net.c", "Timed out after <x id=\"1\" ts=\"%d\"/> seconds", "", "", "", 1},
        {"report.c", "<x id=\"1\" ts=\"%d\"/> message(s) written", "", "Summary line", "count", 1},
        {"report.c", "Report &amp; summary", "Bericht &amp; Zusammenfassung", "", "", 0},
        {"report.c", "Internal check failed at line <x id=\"1\" ts=\"%d\"/>", "", "Never shown to users", "", 1},
    };
    Group cstrings{"CString", {}};
    // Ids count from 1 in table order, and the final value, 12, is the CString count in the
    // header.
    int id = 0;
    for (const Text &t : texts) {
        Unit u;
        u.id = ++id;
        u.srcFile = t.file;
        u.source = t.source;
        u.target = t.target;
        u.note = t.note;
        u.paramsNotes = t.paramsNotes;
        u.numParams = t.params;
        u.lineNum = 10 * id + 3;
        // Only the last text, the internal check, is internal only and marked not to translate.
        u.internalOnly = id == 12;
        u.translate = id != 12;
        cstrings.units.push_back(u);
    }
    Group library{"MsgLib", {}};
    const char *libraryTexts[] = {"File not found", "Access denied", "Out of memory"};
    for (int i = 0; i < 3; ++i) {
        Unit u;
        u.id = i + 1;
        u.srcFile = "errors.mlc";
        u.source = libraryTexts[i];
        // Each library message gets its own note.
        u.note = i == 0 ? "ERR_NOT_FOUND" : i == 1 ? "ERR_ACCESS" : "ERR_MEMORY";
        library.units.push_back(u);
    }
    return document(countLine("CString", id) + countLine("MsgLib", 3), {cstrings, library});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Message Editor for XLIFF file"));
    // With no usable output directory the program stops with 2 before any window is shown.
    const std::optional<QDir> picturesDir = desktop_test::pictureDirectory(argc, argv);
    if (!picturesDir)
        return 2;
    const QDir &out = *picturesDir;
    test_files::ScratchDir dir;
    const std::string path = dir.path("sample.xlf");
    test_files::writeFile(path, sampleFile());

    desktop::QtDialogs dialogs;
    TEdraneWin window(dialogs);
    // The dialogs get the main window as their parent only after it exists. The editor windows are
    // then linked to it, so the dialog clicks below have windows to open.
    dialogs.setParent(&window);
    TEditorDialogs editorWindows(window);
    window.setEditorWindows(&editorWindows);
    window.move(10, 10);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const char *args[] = {"edrane", path.c_str()};
    // Loads the sample through the command-line path, as a user starting the program with a file
    // would.
    window.startUp(2, args);
    window.form().OnColumnClick(edrane::ColSourceFile);
    window.refresh();
    window.msgList()->selectRow(4);
    // Each later save comes first in its && expression, so every picture is still taken after one
    // fails, and ok ends false if any save failed.
    bool ok = save(window, out.filePath(QStringLiteral("main-window.png")));

    TStatusDialog progress(&window);
    progress.start();
    QTest::qWait(60); /* it is drawn at most every 50 ms */
    // Shows a sample count, then centers the dialog on the main window by moving it the difference
    // between the two centers.
    progress.show(int64_t(48213));
    progress.move(window.frameGeometry().center() - progress.rect().center());
    if (!QTest::qWaitForWindowExposed(&progress))
        return 1;
    ok = save(progress, out.filePath(QStringLiteral("progress.png"))) && ok;
    progress.finish();

    window.HelpAboutClick();
    TAboutBox *about = window.aboutBox();
    about->move(window.frameGeometry().right() - about->width() - 40, 60);
    if (!QTest::qWaitForWindowExposed(about))
        return 1;
    ok = save(*about, out.filePath(QStringLiteral("about-box.png"))) && ok;
    about->close();

    window.HelpBtnClick();
    THelpViewer *help = window.helpViewer();
    help->move(40, 80);
    if (!QTest::qWaitForWindowExposed(help))
        return 1;
    ok = save(*help, out.filePath(QStringLiteral("help-message-list.png"))) && ok;
    help->close();

    /* The message dialog on "Hello, %s!" (main.c), which has a
       translation, a note and parameter notes. */
    window.form().OnColumnClick(edrane::ColMsgNumber);
    window.refresh();
    window.msgList()->clearSelection();
    for (int row = 0; row < window.form().rowCount(); ++row)
        if (window.form().rowMessage(row)->dataType == 'S' && window.form().rowMessage(row)->msgNum == 5)
            window.msgList()->selectRow(row);
    window.OKBtnClick();
    // A missing dialog counts as a failed picture instead of ending the run.
    if (TMsgMessageDialog *message = editorWindows.messageDialog()) {
        if (!QTest::qWaitForWindowExposed(message))
            return 1;
        ok = save(*message, out.filePath(QStringLiteral("message-dialog.png"))) && ok;
        message->CancelBtnClick();
    } else {
        ok = false;
    }

    /* The file restrictions with Net.c excluded (pending), then the
       attribute restrictions with notes required. */
    window.FRestrictClick();
    TFRestDialog *files = editorWindows.fileRestrictions();
    files->move(window.frameGeometry().center() - files->rect().center());
    if (!QTest::qWaitForWindowExposed(files))
        return 1;
    auto *fileList = files->findChild<QTreeWidget *>(QStringLiteral("FRestList"));
    // Selects the first file in the list and marks it excluded; the dialog is then cancelled after
    // its picture is taken.
    fileList->topLevelItem(0)->setSelected(true);
    files->ExcludeBtnClick();
    ok = save(*files, out.filePath(QStringLiteral("file-restrictions.png"))) && ok;
    files->CancelBtnClick();

    window.ARestrictClick();
    TARestDialog *attributes = editorWindows.attributeRestrictions();
    attributes->move(window.frameGeometry().center() - attributes->rect().center());
    if (!QTest::qWaitForWindowExposed(attributes))
        return 1;
    // Sets the Note choice to its third entry before the picture.
    attributes->findChild<QComboBox *>(QStringLiteral("Note"))->setCurrentIndex(2);
    ok = save(*attributes, out.filePath(QStringLiteral("attribute-restrictions.png"))) && ok;
    attributes->CancelBtnClick();

    /* The multi-flag dialog over three rows. */
    window.msgList()->clearSelection();
    // Rows are selected whole, so three rows open the multi-flag dialog instead of the message
    // dialog.
    for (int row : {1, 2, 3})
        window.msgList()->selectionModel()->select(window.msgList()->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.OKBtnClick();
    if (TMultiFlagDialog *flags = editorWindows.multiFlagDialog()) {
        if (!QTest::qWaitForWindowExposed(flags))
            return 1;
        flags->findChild<QComboBox *>(QStringLiteral("Trans"))->setCurrentIndex(1);
        ok = save(*flags, out.filePath(QStringLiteral("multi-flag.png"))) && ok;
        flags->CancelBtnClick();
    } else {
        ok = false;
    }

    /* The find window after a search in text and notes. */
    window.SearchFindClick();
    TFindWin *find = editorWindows.findWindow();
    find->move(window.frameGeometry().right() - find->width() - 40, 120);
    if (!QTest::qWaitForWindowExposed(find))
        return 1;
    // Search for "s" as a whole word in texts and notes, so the picture shows the expanded window
    // with its hits.
    find->findChild<QLineEdit *>(QStringLiteral("TextToFind"))->setText(QStringLiteral("s"));
    find->findChild<QCheckBox *>(QStringLiteral("MatchWholeCBox"))->setChecked(true);
    find->findChild<QRadioButton *>(QStringLiteral("TextAndNoteRBtn"))->setChecked(true);
    find->FindBtnClick();
    ok = save(*find, out.filePath(QStringLiteral("find-window.png"))) && ok;
    // Exits 0 only when every picture was saved.
    return ok ? 0 : 1;
}
