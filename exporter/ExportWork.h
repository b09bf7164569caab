/* ExportWork.h - the exporter's private working state, shared by its source files */
#pragma once

#include "MsgFileImage.h"
#include "TMsgExp.h"
#include "TextCache.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace exporter {

/* The work texts are reused from message to message, so that a run does
   not allocate per message once they have grown. */
struct ExportWork {
    std::string native;   /* the source as a printf text */
    std::string numbered; /* the translation (or source) with <n> references */
    std::string output;   /* a resolved text or a numbered bad-message text */
    std::string scratch;  /* folded text on its way into native or numbered */
    TextCache cache;
};

/* What the header of a file is made from. */
struct HeaderData {
    const char *productName;
    int langId;
    const char *productVersion;
    const char *label;
    uint32_t messages; /* S: the slots of the messages */
    char *msgBuf;
};

/* The 118-byte header TVM and ZUVAve files share in shape: the magic
   text, the description filling up to byte 101, 0x1A, then the numbers 1,
   the language, third and fourth.
   The description is "name version, Tran label", a line feed and 0x1A,
   then zero bytes. A text that leaves no room for the line feed, 0x1A and
   one zero byte is cut, and a warning goes to msgBuf. */
void writeProductHeader(MsgFileImage &image, std::string_view magic, const HeaderData &data,
                        uint32_t third, uint32_t fourth);

/* Puts "<<< BAD MESSAGE number >>>" into text, reusing its capacity. */
void numberedBadText(long long number, std::string &text);

} // namespace exporter

/* One prepared message: a text to write, or an earlier text to point to. */
struct TMsgExp::Prepared {
    enum Kind {
        NewText,     /* text, not written before */
        CachedText,  /* text, already written at offset */
        PlainBad,    /* "<<< BAD MESSAGE >>>" (or an empty text in ZUVAve) */
        NumberedBad, /* text is "<<< BAD MESSAGE i >>>", written each time */
    };
    Kind kind = NewText;
    std::string_view text;
    uint32_t offset = 0;
    bool usedRecord = false; /* curRec was this message, take the next one */
};

/* Where a format differs in its message loop. */
struct TMsgExp::Layout {
    size_t slotBase;       /* slot table start; offsets count from here */
    bool endSlot;          /* one more slot holding the end of the texts */
    bool everyTextWritten; /* no shared texts; plain bad messages empty */
    void (*writeHeader)(exporter::MsgFileImage &image, const exporter::HeaderData &data);
};
