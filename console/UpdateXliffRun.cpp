/* UpdateXliffRun.cpp - -u, -ul, -uol: an existing XLIFF file brought up to date */
#include "Kortel.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "ExtractorFlags.h"
#include "SourceArgs.h"
#include "TMsgExtr.h"

#include <cstdio>
#include <strings.h>

using namespace kortel;

namespace {

/* The XLIFF file of an update must be there, and be a file: the library
   would move a directory aside as if it were the old file. */
bool xliffExists(const char *name)
{
    return fileThere(name, "Error: %s does not exist.\n", "Error: %s is a directory.\n");
}

bool isSource(const char *arg) { return isNamed(arg, "s") || isNamed(arg, "ls"); }

/* -u changes no label; any label option is a mistake worth stopping for. */
bool labelGiven(int argc, char **args)
{
    static const char *const names[] = {"p", "v", "tv", "lg", "st", "ff"};
    for (int i = 0; i < argc; ++i)
        for (const char *name : names)
            if (isNamed(args[i], name))
                return true;
    return false;
}

} // namespace

int RunUpdateXliff(int argc, char **args)
{
    TMsgExtr extractor;
    extractor.msgBuf = msgBuf();
    SourceListGuard listGuard;

    const char *mode = args[0] + 1;
    const bool labelOnly = strcasecmp(mode, "uol") == 0;
    const bool withLabels = strcasecmp(mode, "ul") == 0;
    if (argc < (withLabels ? 7 : labelOnly ? 6 : 3))
        PrintUsageAndExit();

    if (!labelOnly && !isSource(args[1])) {
        printf("Error: Source filename needs to be specified\n");
        PrintUsageAndExit();
    }
    if (labelOnly && isSource(args[1]))
        printf("Error: Source file is ignored\n");

    SourceArgs sourceArgs;
    int i = 2;
    if (isNamed(args[1], "s")) {
        if (!labelOnly && !sourceArgs.takeFirst(args[1] + 2))
            return 0;
    } else if (isNamed(args[1], "ls")) {
        if (!labelOnly && !sourceArgs.takeFirst(args[1] + 3))
            return 0;
        if ((i = sourceArgs.takeList(argc, args, i, !labelOnly)) < 0)
            return 0;
    } else {
        i = 1; /* a label-only run may name its XLIFF file first */
    }
    if ((i = sourceArgs.takeUntilXliff(argc, args, i, xliffExists, true)) < 0)
        return 0;

    /* Without -o the name stays empty and the load says it cannot open "". */
    CleanUpGuard cleanUp;
    if (!LoadXliff(xliffName().c_str(), msgBuf()))
        return 0;
    CheckUsage(labelOnly, sources().head());

    if (withLabels || labelOnly) {
        if (i >= argc) {
            printf("Error: Missing parameter(s).\n");
            PrintUsage();
            return 0;
        }
        const int labels = ParseLabels(0, argc - i, args + i, labelOnly);
        if (labels < 0)
            return 0;
        i += labels;
    } else if (labelGiven(argc - i, args + i)) {
        printf("Error: Labels were specified with -u option which is updating messages w/o "
               "label.\n");
        printf("Please use -ul option if you specify labels, or delete labels from command "
               "line.\n");
        PrintUsage();
        return 0;
    }

    ExtractorOptions options;
    if (!ParseExtractorFlags(extractor, options, argc - i, args + i, UnknownFlag::NameIt))
        return 0;

    if (labelOnly)
        return runs::RunLabelOnly(frontEnd());
    return RunExtractor(extractor, options, 0);
}
