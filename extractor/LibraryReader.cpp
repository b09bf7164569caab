/* LibraryReader.cpp - message-library files (.MLC with its .MLH); not yet read */
#include "Scanners.h"

#include <string>

int ReadLibraryFile(TMsgExtr &extr, const char *path)
{
    extr.Report(std::string("Error: Message-library files cannot be processed yet: ") +
                extr.srcName + "\r\n");
    return 0;
}
