/* main.cpp - Quorlis, the desktop front end of the message tool */
#include "Application.h"
#include "ProgramInfo.h"
#include "QtDialogs.h"
#include "QuorlisWin1.h"

#include <QDir>
#include <QIcon>

#include <cstdio>

namespace {

// Printed for the help request that answerVersionOrHelp handles before Qt starts.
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
    desktop::Application app(argc, argv, QStringLiteral("Quorlis"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorlis.png")));
    desktop::QtDialogs dialogs;
    // The directory dialog starts in the current working directory.
    TQuorlisWin1 window(dialogs, QDir::currentPath().toStdString());
    // The dialogs can be parented only once the window exists, and the window needs the dialogs
    // first.
    dialogs.setParent(&window);
    desktop::centreOnScreen(window);
    window.show();
    return app.exec();
}
