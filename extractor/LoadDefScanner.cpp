/* LoadDefScanner.cpp - load-definition files (.LD& .LD$ .DD$); not yet scanned */
#include "Scanners.h"

#include <string>

int ScanLoadDefinition(TMsgExtr &extr)
{
    extr.Report(std::string("Error: Load-definition files cannot be processed yet: ") +
                extr.srcName + "\r\n");
    return 0;
}
