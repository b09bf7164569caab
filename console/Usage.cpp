/* Usage.cpp - the usage texts, the key wait between them, and fatal messages */
#include "Kortel.h"

#include "Pellora.h"
#include "ToolchainVersion.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

/* The version is kept with its marker so that it can be found in the
   binary; only the part after the marker is shown. */
const char VersionText[] = "VeRsIoN=" TOOLCHAIN_VERSION " , Kortel Message Tool";

// The first usage text: create and update syntax, the label and flag options, and the numbered
// language IDs, printed after the version line.
const char MainUsageText[] =
    "Usage: \n"
    "Create XLIFF: Kortel -i -s<source file> [-s<source file>]  -o<XLIFF file> \n"
    "                   -p<program name> -v<program version> [-tv<trans version>]\n"
    "                   -st<MsgLib|CString> -ff<TVM|DVSysMsg|ZUVAve> [flag options]\n"
    "\n"
    "Update XLIFF: Kortel <-u|-ul|-uol> -s<source file> [-s<source file>] -o<XLIFF file>\n"
    "                   [-p<program name> -v<program version> [-tv<trans version>\n"
    "                   -lg<target langID>] -st<MsgLib|CString> -ff<TVM|DVSysMsg|ZUVAve>]\n"
    "                   [flag options]\n"
    "\n"
    "     -i         Create XLIFF file\n"
    "     -u         Update XLIFF file w/o updating label\n"
    "     -ul        Update XLIFF file w/ updating label\n"
    "     -uol       Update XLIFF file with updating label only\n"
    "           With this option, source file is omitted or ignored.\n"
    "Label:\n"
    "     -p         Program name\n"
    "     -v         Program version\n"
    "     -tv        Translation version (Optional and default is 1.0)\n"
    "     -lg        Target Language ID (Only for Update and optional)\n"
    "     -st        Message type in source file\n"
    "                MsgLib  - messages in *.MLC & *.MLH files\n"
    "                CString - messages in Other files\n"
    "     -ff        File format to be created from the XLIFF file\n"
    "                TVM      - TVM Message File format\n"
    "                DVSysMsg - Msglib System Message File format\n"
    "                ZUVAve   - Format used by DOS system programs\n"
    "\n"
    "Flag options:\n"
    "     Create and Updated XLIFF:\n"
    "     -c         Allow nested comments in C files\n"
    "     -e         Equate messages with same text\n"
    "     -f         Check length preceded strings\n"
    "     -d[TEXT]   Disregard text\n"
    "     -l[LENGTH] Set maximum length of all messages\n"
    "     -t[TAG]    Tag for isolating strings\n"
    "     -w         Write output over the source file\n"
    "     -x         Disable automatic message tagging\n"
    "\n"
    "Language IDs:\n"
    "0 French (Canadian)         10 Korean                     20 Czech\n"
    "1 Chinese (Simplified)      11 Norwegian                  21 Hungarian\n"
    "2 Danish                    12 Portuguese (Brazil)        22 Arabic\n"
    "3 Dutch                     13 Russian                    23 Hebrew\n"
    "4 English                   14 Spanish                    24 Thai\n"
    "5 Finnish                   15 Swedish                    25 Turkish\n"
    "6 French                    16 Chinese (Traditional)      26 Greek\n"
    "7 German                    17 Polish                     27 Ukrainian\n"
    "8 Italian                   18 Portuguese (Portugal)\n"
    "9 Japanese                  19 Spanish (Spain)\n"
    "\n";

// The second usage text, for the -em option, printed after the key wait so that it does not scroll
// the first text out of view.
const char MsgUsageText[] =
    "Create Msg: Kortel -em -s<XLIFF filename> -o<Msg filename> [flag options]\n"
    " \n"
    "Flag options:\n"
    "     Create Msg:\n"
    "     -%         Don't expand '%' to '%%'\n"
    "     -e         Explicit mode\n"
    "     -d         Use DOS data sizes\n"
    "     -w         Use Watcom 386 data sizes\n"
    "     -b         Use Borland Floating point data sizes\n"
    "     -i         Don't export Internal messages\n"
    "     -t         Export target messages\n"
    "     -f         Pointers are far\n"
    "     -n         Pointers are near\n"
    "\n";

/* One key press, without echo, so that the first text can be read before
   the second scrolls it away. Without a terminal there is nobody to wait
   for. */
void waitForKey()
{
    // When standard input is a pipe or a file, nobody can press a key, so the wait returns at once
    // instead of blocking or consuming input.
    if (!isatty(STDIN_FILENO))
        return;
    // These settings are put back after the key is read; if they cannot be read, nothing is
    // changed and there is no wait.
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return;
    termios raw = saved;
    // Without canonical mode, read returns on a single byte instead of a whole line; without echo,
    // the key does not appear on the screen.
    raw.c_lflag &= ~(ICANON | ECHO);
    // With VMIN 1 and VTIME 0, read blocks until exactly one byte arrives, with no timeout.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0)
        return;
    char key;
    // A read interrupted by a signal (EINTR) is retried; end of input or any other error ends the
    // wait.
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    // Restores the saved settings, so the terminal is back to line input with echo whatever the
    // key was.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

/* The two texts, with the key wait between them or without it. */
void printUsageTexts(bool wait)
{
    fputs("\n", stdout);
    // Skips the marker up to and including '=', so the printed line starts with the toolchain
    // version.
    fputs(strchr(VersionText, '=') + 1, stdout);
    fputs("\n", stdout);
    fputs("\n", stdout);
    fputs(MainUsageText, stdout);
    fputs("\n", stdout);
    // Flushed before the wait so that the whole first text is on screen while the program sits in
    // read.
    fflush(stdout);
    if (wait)
        waitForKey();
    fputs("\n", stdout);
    fputs(MsgUsageText, stdout);
    fputs("\n", stdout);
}

} // namespace

// Both texts with the key wait between them, the form used after argument errors.
void PrintUsage() { printUsageTexts(true); }

// The same two texts without any wait.
void PrintHelp() { printUsageTexts(false); }

void PrintUsageAndExit()
{
    // Never returns: prints both texts with the key wait, then ends the process with status 1.
    PrintUsage();
    fflush(stdout);
    exit(1);
}

void FatalMessage(const char *format, ...)
{
    fputs("\n", stdout);
    va_list args;
    va_start(args, format);
    // The caller's printf-style format and arguments, framed by blank lines.
    vprintf(format, args);
    va_end(args);
    fputs("\n", stdout);
    fflush(stdout);
    // Lets the library release whatever a run still holds before the process exits with status 1.
    CleanUp();
    exit(1);
}
