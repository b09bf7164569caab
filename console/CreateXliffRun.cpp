/* CreateXliffRun.cpp - -i: a new XLIFF file from source files */
#include "Kortel.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "ExtractorFlags.h"
#include "SourceArgs.h"
#include "TMsgExtr.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

using namespace kortel;

namespace {

/* -o of a create run: the user asked for a new file, so an existing one
   goes at once, even if a later option turns out bad. */
bool removeOld(const char *name)
{
    if (unlink(name) == 0 || errno == ENOENT)
        return true;
    printf("Error: %s already exists and could not be deleted.\n", name);
    printf("       Please check file attributes.\n");
    return false;
}

} // namespace

int RunCreateXliff(int argc, char **args)
{
    TMsgExtr extractor;
    extractor.msgBuf = msgBuf();
    SourceListGuard listGuard;

    if (argc < 6)
        PrintUsageAndExit();
    const bool list = isNamed(args[0], "ls");
    if (!list && !isNamed(args[0], "s")) {
        printf("Error: Source filename needs to be specified\n");
        PrintUsageAndExit();
    }

    SourceArgs sourceArgs;
    if (!sourceArgs.takeFirst(args[0] + (list ? 3 : 2)))
        return 0;
    int i = 1;
    if (list && (i = sourceArgs.takeList(argc, args, i, true)) < 0)
        return 0;

    if ((i = sourceArgs.takeUntilXliff(argc, args, i, removeOld, false)) < 0)
        return 0;
    if (i >= argc) {
        printf("Error: Missing parameter(s).\n");
        PrintUsage();
        return 0;
    }

    const int labels = ParseLabels(1, argc - i, args + i, 0);
    if (labels < 0)
        return 0;
    i += labels;

    ExtractorOptions options;
    if (!ParseExtractorFlags(extractor, options, argc - i, args + i, UnknownFlag::UsageOnly))
        return 0;

    CleanUpGuard cleanUp;
    return RunExtractor(extractor, options, 1);
}
