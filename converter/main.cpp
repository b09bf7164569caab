/* main.cpp - holvane: message databases converted to XLIFF files, one per database
 *
 *   holvane --batch MSGS.MDB OTHER.MDB    converts both into MSGS.xlf and OTHER.xlf in the
 *                                          current directory, logging as the window would
 */
#include "MdbConverter.h"
#include "ProgramInfo.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char Usage[] =
    "Usage:  HOLVANE --batch <MDB filename> [<MDB filename> [...]]\n"
    "Converts each MDB file into an XLIFF file of the same name in the current directory;\n"
    "every line also goes to Holvane.log. (The window is not available yet.)\n";

void printUsage() { std::fputs(Usage, stdout); }

void toStandardOutput(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (const int answered = toolchain::answerVersionOrHelp(argc, argv, "holvane", printUsage); answered >= 0)
        return answered;
    if (argc < 3 || std::strcmp(argv[1], "--batch") != 0) {
        std::fputs(Usage, stdout);
        return 1;
    }
    const std::vector<std::string> files(argv + 2, argv + argc);
    MdbConverter converter(toStandardOutput);
    return converter.ConvertFiles(files) ? 0 : 1;
}
