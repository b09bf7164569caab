/* QuorlisScreens.cpp - shows the real windows on an X display and saves what the screen shows of them
 *
 *     quorlis_screens DIR   writes DIR/create-xliff.png, update-xliff.png,
 *                           update-xliff-change-label.png, create-msg.png,
 *                           directory-dialog.png and status-box.png
 *
 * The pictures are taken from the display's own framebuffer, as a user
 * would see the windows, not drawn again by the program. Exits with 1 when
 * a picture could not be taken or saved. */
#include "Dirlist.h"
#include "QtDialogs.h"
#include "QuorlisWin1.h"
#include "ScreenPicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <optional>

using desktop_test::saveScreenPicture;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlis"));
    const std::optional<QDir> picturesDir = desktop_test::pictureDirectory(argc, argv);
    if (!picturesDir)
        return 2;
    const QDir &out = *picturesDir;

    desktop::QtDialogs dialogs;
    TQuorlisWin1 window(dialogs, QDir::currentPath().toStdString());
    dialogs.setParent(&window);
    window.move(10, 10);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl"));
    bool ok = saveScreenPicture(window, out.filePath(QStringLiteral("create-xliff.png")));
    pages->setCurrentIndex(1);
    ok = saveScreenPicture(window, out.filePath(QStringLiteral("update-xliff.png"))) && ok;
    window.findChild<QAbstractButton *>(QStringLiteral("ChangeLabelCBox1"))->click();
    ok = saveScreenPicture(window, out.filePath(QStringLiteral("update-xliff-change-label.png"))) && ok;
    pages->setCurrentIndex(2);
    /* The status bar as a run leaves it. */
    window.form().setStatus("Completed!");
    ok = saveScreenPicture(window, out.filePath(QStringLiteral("create-msg.png"))) && ok;

    window.findChild<QAbstractButton *>(QStringLiteral("Browse2Btn2"))->click();
    TDirForm *dialog = window.dirForm();
    dialog->move(window.frameGeometry().right() + 20, 10);
    if (!QTest::qWaitForWindowExposed(dialog))
        return 1;
    ok = saveScreenPicture(*dialog, out.filePath(QStringLiteral("directory-dialog.png"))) && ok;

    desktop::StatusBox status(QStringLiteral("Status"), QStringLiteral("Creating XLIFF file\n\n4 new message(s) added.\n"
                                    "/home/user/src/sample.xlf is successfully created."),
                     &window);
    status.show();
    status.move(10, window.frameGeometry().bottom() - status.height());
    if (!QTest::qWaitForWindowExposed(&status))
        return 1;
    ok = saveScreenPicture(status, out.filePath(QStringLiteral("status-box.png"))) && ok;
    return ok ? 0 : 1;
}
