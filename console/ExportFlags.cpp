/* ExportFlags.cpp - the message-file flags, applied to the exporter in argument order */
#include "Kortel.h"

#include "Arguments.h"
#include "TMsgExp.h"

#include <cstdio>

using namespace kortel;

int ParseExportFlags(TMsgExp &exporter, int argc, char **args)
{
    for (int i = 0; i < argc; ++i) {
        if (!isOption(args[i]) || !exporter.ApplyFlag(args[i][1])) {
            printf("Error: Invalid option %s\n", args[i]);
            PrintUsage();
            return 0;
        }
    }
    return 1;
}
