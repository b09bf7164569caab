/* main.cpp - edrane, the XLIFF message editor
 *
 *   edrane               opens the window, no file open
 *   edrane sample.xlf    opens the window with the messages of sample.xlf
 */
#include "Application.h"
#include "EdraneWin.h"
#include "EditorDialogs.h"
#include "ProgramInfo.h"
#include "QtDialogs.h"

#include <QIcon>

#include <cstdio>

namespace {

void printUsage()
{
    std::fputs("Usage: edrane [Qt options] [XLIFF file]\n"
               "Opens the message editor for XLIFF files, with the messages of the file given.\n"
               "The words after the program's name are the file's path, joined by blanks;\n"
               "double quotes around the whole path are taken off.\n",
               stdout);
}

} // namespace

int main(int argc, char **argv)
{
    /* Answered before Qt starts: no display is needed for them. */
    if (const int answered = toolchain::answerVersionOrHelp(argc, argv, "edrane", printUsage); answered >= 0)
        return answered;
    desktop::Application app(argc, argv, QStringLiteral("Message Editor for XLIFF file"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/edrane.png")));
    desktop::QtDialogs dialogs;
    TEdraneWin window(dialogs);
    dialogs.setParent(&window);
    TEditorDialogs editorWindows(window);
    window.setEditorWindows(&editorWindows);
    desktop::centreOnScreen(window);
    window.show();
    /* Qt has taken its own options out of the arguments by now. */
    window.startUp(argc, argv);
    return app.exec();
}
