/* TMsgExp.h - the message-file exporter: loaded records to run-time message files */
#pragma once

#include "Pellora.h"

/* One exporter per run. The front end loads the XLIFF file, constructs the
   exporter, points msgBuf at its message buffer, sets the four word sizes
   of the format, applies the flags in command-line order, sets
   sourceIsReference, and calls the writer of the format with the open
   output file. Report lines go to msgBuf. */
class TMsgExp {
public:
    TMsgExp();
    ~TMsgExp();
    TMsgExp(const TMsgExp &) = delete;
    TMsgExp &operator=(const TMsgExp &) = delete;

    /* Applies one flag letter ('%', 'e', 'd', 'w', 'b', 'i', 't', 'f', 'n',
       either case). Returns 1, or 0 for a letter that is no flag. */
    int ApplyFlag(char letter);

    /* The writers. fd is the open output file, positioned at its start;
       count the highest message number of the exported type; type 'S' or
       'M'. Each returns 1, or 0 when errorFlag is set. */
    int TVM(int fd, int count, char type, const char *productName, int langId,
            const char *productVersion, const char *label);
    int DVSysMsg(int fd, int count, char type, const char *productName, int langId,
                 const char *productVersion, const char *label);
    int ZUVAve(int fd, int count, char type, const char *productName, int langId,
               const char *productVersion, const char *label);

    char *msgBuf = nullptr;
    int sourceIsReference = 1;
    char errorFlag = 0;
    int cacheEnabled = 1;
    int useTranslation = 0;
    int includeInternal = 1;
    int numberBadMessages = 0;
    int doublePercent = 1;
    int dupCount = 0;
    int badCount = 0;
    int longWords = 1;
    int doubleWords = 2;
    int longDoubleWords = 2;
    int pointerWords = 1;
};
