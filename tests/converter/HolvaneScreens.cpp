/* HolvaneScreens.cpp - shows Holvane's real windows on an X display and saves what the screen shows of them
 *
 *     holvane_screens DIR   writes DIR/main-window.png (after converting two
 *                           databases) and DIR/directory-dialog.png
 *
 * The databases are made in a scratch directory, which is the current
 * directory while the windows are shown. The pictures are taken from the
 * display's own framebuffer, as a user would see the windows. Exits with 1
 * when a picture could not be taken or saved. */
#include "ConverterScratch.h"
#include "Dirlist.h"
#include "QtDialogs.h"
#include "ScreenPicture.h"
#include "Xliffmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

#include <cstdio>

using converter_test::message;
using desktop_test::saveScreenPicture;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Holvane"));
    const std::optional<QDir> picturesDir = desktop_test::pictureDirectory(argc, argv);
    if (!picturesDir)
        return 2;
    const QDir &out = *picturesDir;

    converter_test::ConverterScratch scratch;
    converter_test::Message params = message(0, 3, "Value %d of %s, %q");
    params.params = 2;
    for (const auto &[name, messages] :
         {std::pair{"MSGS.MDB", std::vector{message(0, 1, "Disk full"), message(0, 2, "Done"), params}},
          std::pair{"OTHER.MDB", std::vector{message(3, 1, "Library text")}}}) {
        if (const std::string error = scratch.loadExport(name, {}, messages); !error.empty()) {
            fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    /* The engine is registered and runs: this program stands for it. */
    ::setenv("HOLVANE_ENGINE", QCoreApplication::applicationFilePath().toLocal8Bit().constData(), 1);

    desktop::QtDialogs dialogs;
    TXliffMainWin window(dialogs, scratch.m_dir.path());
    dialogs.setParent(&window);
    window.move(10, 10);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.FormCreate({scratch.m_dir.path("MSGS.MDB"), scratch.m_dir.path("OTHER.MDB")});
    bool ok = saveScreenPicture(window, out.filePath(QStringLiteral("main-window.png")));

    window.findChild<QAbstractButton *>(QStringLiteral("BrowseBtn2"))->click();
    TDirForm *dialog = window.dirForm();
    dialog->move(window.frameGeometry().right() + 20, 10);
    if (!QTest::qWaitForWindowExposed(dialog))
        return 1;
    ok = saveScreenPicture(*dialog, out.filePath(QStringLiteral("directory-dialog.png"))) && ok;
    return ok ? 0 : 1;
}
