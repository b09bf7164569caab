/* TMsgExtr.h - the message extractor: sources in, tagged copies and records out */
#pragma once

#include "Pellora.h"

/* One extractor per run. The front end constructs it, points msgBuf at its
   message buffer, sets the tag and adds disregard texts, then calls Extract
   once. Every report line goes to msgBuf. */
class TMsgExtr {
public:
    TMsgExtr();
    ~TMsgExtr();
    TMsgExtr(const TMsgExtr &) = delete;
    TMsgExtr &operator=(const TMsgExtr &) = delete;

    /* -d: the text is never made a message. Appends "<text> will be
       overlooked.\n" to msgBuf. Returns 1, or 0 when memory ran out. */
    int AddDisregardText(const char *text);

    /* The run over every source of the list; ends with CreateXliff
       (create 1) or UpdateXliff (create 0). Returns that call's result,
       or 0 after a failure reported in msgBuf. */
    int Extract(SrcName *sources, int writeMode, const char *xliffName, int nestedComments,
                int equate, int autoTag, int maxLength, int skipLengthCheck, int create,
                int toolId);

    /* Options and per-file state; names as the runs and scanners know them. */
    int equate = 0;
    int maxLength = 0;
    int skipLengthCheck = 1;
    int newMessageInFile = 0;
    char srcName[255] = {};
    char tempPath[255] = {};
    char *msgBuf = nullptr;
    char tag[128] = "MSG";
};
