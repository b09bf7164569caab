/* main.cpp - holvane: message databases converted to XLIFF files, one per database
 *
 *   holvane MSGS.MDB OTHER.MDB            opens the window and converts both into
 *                                          MSGS.xlf and OTHER.xlf at once
 *   holvane --batch MSGS.MDB OTHER.MDB    the same without a window, every line of
 *                                          the window's log on standard output
 */
#include "Application.h"
#include "MdbConverter.h"
#include "ProgramInfo.h"
#include "QtDialogs.h"
#include "Xliffmain.h"

#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char Usage[] =
    "Usage:  HOLVANE [<MDB filename> [<MDB filename> [...]]]\n"
    "        HOLVANE --batch <MDB filename> [<MDB filename> [...]]\n"
    "Converts each MDB file into an XLIFF file of the same name; every line of the log\n"
    "also goes to Holvane.log. Without --batch the window opens and converts the files\n"
    "given at once; with --batch the files are converted into the current directory\n"
    "without a window, and the log is written to standard output.\n";

void printUsage() { std::fputs(Usage, stdout); }

void toStandardOutput(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int runBatch(const std::vector<std::string> &files)
{
    MdbConverter converter(toStandardOutput);
    converter.Processes().failed = [](const std::string &text) {
        std::fprintf(stderr, "holvane: DLL ERROR: %s\n", text.c_str());
    };
    return converter.ConvertFiles(files) ? 0 : 1;
}

int runWindow(int argc, char **argv)
{
    desktop::Application app(argc, argv, QStringLiteral("Holvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/holvane.png")));
    /* Qt has taken its own options out of the arguments. */
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        files.emplace_back(argv[i]);
    desktop::QtDialogs dialogs;
    TXliffMainWin window(dialogs, QFile::encodeName(QDir::currentPath()).toStdString());
    dialogs.setParent(&window);
    desktop::centreOnScreen(window);
    window.show();
    /* The files are converted once the window is up, so that the log shows
       each line as it comes. */
    QTimer::singleShot(0, &window, [&window, files] { window.FormCreate(files); });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    /* Answered before Qt starts: no display is needed for them. */
    if (const int answered = toolchain::answerVersionOrHelp(argc, argv, "holvane", printUsage); answered >= 0)
        return answered;
    if (argc >= 2 && std::strcmp(argv[1], "--batch") == 0) {
        if (argc < 3) {
            std::fputs(Usage, stdout);
            return 1;
        }
        return runBatch(std::vector<std::string>(argv + 2, argv + argc));
    }
    return runWindow(argc, argv);
}
