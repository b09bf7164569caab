/* CreateMsgRun.cpp - -em: a run-time message file from an XLIFF file */
#include "Kortel.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "MsgFileRun.h"
#include "TMsgExp.h"

#include <cstdio>
#include <string>

using namespace kortel;

int RunCreateMsg(int argc, char **args)
{
    TMsgExp exporter;
    exporter.msgBuf = msgBuf();

    // args start after the mode, so at least the -s and -o arguments must be present.
    if (argc < 2)
        PrintUsageAndExit();
    if (!isNamed(args[0], "s")) {
        printf("Error: XLIFF filename needs to be specified\n");
        PrintUsageAndExit();
    }
    // Skipping two characters drops the option sign and the 's', so "-sa.xlf" gives "a.xlf".
    const char *xliff = args[0] + 2;
    if (!fileThere(xliff, "Error: XLIFF file %s does not exist\n",
                   "Error: XLIFF file %s is a directory\n"))
        return 0;

    // The guard is constructed before LoadXliff, so its destructor runs on every return that
    // follows, including the failure returns below.
    CleanUpGuard cleanUp;
    if (!LoadXliff(xliff, msgBuf())) {
        printMsgBuf();
        emptyMsgBuf();
        return 0;
    }
    // -o is checked only after the XLIFF file has loaded, so a load error is reported before a
    // missing message-file name.
    if (!isNamed(args[1], "o")) {
        report("Msg filename needs to be specified\n");
        printMsgBuf();
        emptyMsgBuf();
        PrintUsage();
        return 0;
    }
    /* The flags follow -o, applied in the order given. */
    return runs::WriteMessageFile(exporter, args[1] + 2, frontEnd(), [&](TMsgExp &e) {
        // The flags are every argument after -o, and ParseExportFlags' 1 or 0 becomes the
        // callback's bool.
        return ParseExportFlags(e, argc - 2, args + 2) != 0;
    });
}
