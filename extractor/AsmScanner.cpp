/* AsmScanner.cpp - assembler sources (.ASM .386 .INC); not yet scanned */
#include "Scanners.h"

#include <string>

int ScanAssembler(TMsgExtr &extr)
{
    extr.Report(std::string("Error: Assembler sources cannot be processed yet: ") + extr.srcName +
                "\r\n");
    return 0;
}
