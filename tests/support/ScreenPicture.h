/* ScreenPicture.h - what an X display shows of a window, saved as a PNG, for the programs that take screenshots */
#pragma once

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <optional>

namespace desktop_test {

/* The directory a screenshot program's one argument names, made absolute
   (the program may change its current directory); none, after a usage
   line on standard error, when there is not exactly one argument. */
inline std::optional<QDir> pictureDirectory(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return std::nullopt;
    }
    return QDir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
}

/* Waits a moment for the display to draw the window (and a directory
   list to fill), then saves what the screen shows of it, frame included,
   taken from the display's own framebuffer as a user would see it. False
   (and a line on standard error) when the picture could not be taken or
   saved. */
inline bool saveScreenPicture(QWidget &window, const QString &path)
{
    QTest::qWait(400);
    const QRect frame = window.frameGeometry();
    const QPixmap picture = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %dx%d\n", qPrintable(path), picture.width(), picture.height());
    return true;
}

} // namespace desktop_test
