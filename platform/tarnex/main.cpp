/* main.cpp - tarnex, the host of the directory source handlers */
#include "ProgramInfo.h"
#include "Tarnex.h"
#include "TarnexOptions.h"

#include <cstdio>

namespace {

/* As tarnex -h: the usage and every option. */
void printUsage()
{
    std::fputs(tarnex::UsageText, stdout);
    std::fputs(tarnex::OptionsText, stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (const int answered = toolchain::answerVersionOrHelp(argc, argv, "tarnex", printUsage); answered >= 0)
        return answered;
    return tarnex::runTarnex(argc, argv);
}
