/* ProgramInfo.cpp - --version and --help, the same in every program */
#include "ProgramInfo.h"

#include <cstdio>
#include <cstring>

namespace toolchain {

int answerVersionOrHelp(int argc, char **argv, const char *program, void (*printUsage)())
{
    if (argc < 2)
        return -1;
    if (std::strcmp(argv[1], "--version") == 0)
        std::printf("%s (message tool chain) %s\n", program, TOOLCHAIN_VERSION);
    else if (std::strcmp(argv[1], "--help") == 0)
        printUsage();
    else
        return -1;
    /* A help piped into a full disk or a closed reader is no success. */
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace toolchain
