/* main.cpp - Quorlis, the desktop front end of the message tool */
#include "ProgramInfo.h"
#include "QtDialogs.h"
#include "QuorlisWin1.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <exception>

namespace {

/* An error that escapes a handler is shown, and the program goes on. */
class QuorlisApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            QMessageBox::critical(activeWindow(), QStringLiteral("Quorlis"),
                                  QString::fromUtf8(error.what()));
        }
        return false;
    }
};

void printUsage()
{
    std::fputs("Usage: quorlis [Qt options]\n"
               "Opens the window of the Quorlis Utility, which creates and updates XLIFF files\n"
               "from C sources and writes message files from them, one run per OK, as kortel\n"
               "does on the console. It needs a desktop session (an X or Wayland display).\n",
               stdout);
}

} // namespace

int main(int argc, char **argv)
{
    /* Answered before Qt starts: no display is needed for them. */
    if (const int answered = toolchain::answerVersionOrHelp(argc, argv, "quorlis", printUsage); answered >= 0)
        return answered;
    QuorlisApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlis"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorlis.png")));
    QtDialogs dialogs;
    TQuorlisWin1 window(dialogs, QDir::currentPath().toStdString());
    dialogs.setParent(&window);
    if (const QScreen *screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
