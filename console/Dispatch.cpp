/* Dispatch.cpp - one run per process, chosen by the first argument */
#include "Kortel.h"

#include "ConsoleState.h"
#include "ProgramInfo.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

using namespace kortel;

namespace {

using Run = int (*)(int, char **);

struct Mode {
    const char *name; /* after the leading '-' or '/' */
    Run run;
    bool passMode; /* the run gets the mode argument as args[0] */
};

const Mode modes[] = {
    {"i", RunCreateXliff, false}, {"u", RunUpdateXliff, true}, {"ul", RunUpdateXliff, true},
    {"uol", RunUpdateXliff, true}, {"em", RunCreateMsg, false},
};

bool isHelp(const char *arg)
{
    return (arg[0] == '-' || arg[0] == '/') && (strcasecmp(arg + 1, "h") == 0 || strcmp(arg + 1, "?") == 0);
}

const Mode *modeOf(const char *arg)
{
    if (arg[0] != '-' && arg[0] != '/')
        return nullptr;
    for (const Mode &m : modes)
        if (strcasecmp(arg + 1, m.name) == 0)
            return &m;
    return nullptr;
}

} // namespace

int Dispatch(int argc, char **argv)
{
    if (const int answered = toolchain::answerVersionOrHelp(argc, argv, "kortel", PrintHelp); answered >= 0)
        return answered;
    emptyMsgBuf();
    if (argc < 2)
        PrintUsageAndExit();
    const char *first = argv[1];
    if (isHelp(first))
        PrintUsageAndExit();
    const Mode *mode = modeOf(first);
    if (!mode) {
        printf("Error: Invalid option %s\n", first);
        PrintUsageAndExit();
    }
    const int skip = mode->passMode ? 1 : 2;
    const int ok = mode->run(argc - skip, argv + skip);
    /* The buffer is printed as it stands; its text is never a format. */
    printMsgBuf();
    if (!ok)
        return 1;
    emptyMsgBuf();
    return 0;
}
