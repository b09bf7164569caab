/* TMsgExp.h - the message-file exporter: loaded records to run-time message files */
#pragma once

#include "PelloraRecords.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace exporter {
class MsgFileImage;
struct ExportWork;
} // namespace exporter

class TMsgExp;

/* One run-time message file format: its name as the XLIFF category and the
   console's -ff value carry it, the name the progress line shows ("Writing
   Dravik: ..."), its default parameter word sizes, and its writer. */
struct MsgFileFormat {
    const char *name;
    const char *caption;
    int longWords;
    int doubleWords;
    int longDoubleWords;
    int pointerWords;
    int (TMsgExp::*write)(int fd, int count, char type, const char *productName, int langId,
                          const char *productVersion, const char *label);
};

/* TVM, DVSysMsg and ZUVAve, in this order (indexes 0, 1, 2). */
extern const MsgFileFormat MsgFileFormats[3];

/* The index in MsgFileFormats of a format name compared without regard to
   case ("tvm" finds 0), or -1 for any other name or null. */
int FindMsgFileFormat(const char *name);

/* The count a header holds for a string type ('S' or 'M'): the highest
   message number of that type, from whichever of the two counts has the
   type; none when the file holds no message of the type. */
std::optional<int> MessageCountOf(const xlfHeader &header, char type);

/* One exporter per run. The front end loads the XLIFF file, constructs the
   exporter, points msgBuf at its message buffer, sets the four word sizes
   of the format (SetWordSizes), applies the flags in command-line order,
   sets sourceIsReference, and calls the writer of the format with the open
   output file. Report lines ("Error: ...\r\n", one "Warning: ...\r\n") go
   to msgBuf through AppendMsgBuf. Afterwards the front end reads dupCount,
   badCount and cacheEnabled.

   A writer walks the library's records with GetFirstRecord/GetNextRecord
   (the walk's cursor does not move) and changes none of them.
   It builds the whole file in memory and writes it at fd's position only
   when every message was prepared, so a failed writer leaves the file as
   the front end created it (empty), unless the write itself fell short. */
class TMsgExp {
public:
    TMsgExp();
    ~TMsgExp();
    TMsgExp(const TMsgExp &) = delete;
    TMsgExp &operator=(const TMsgExp &) = delete;

    /* Applies one flag letter ('%', 'e', 'd', 'w', 'b', 'i', 't', 'f', 'n',
       either case). Returns 1, or 0 for a letter that is no flag. */
    int ApplyFlag(char letter);

    /* Sets longWords, doubleWords, longDoubleWords and pointerWords to the
       format's defaults; do this before applying flags. */
    void SetWordSizes(const MsgFileFormat &format);

    /* The writers. fd is the open output file, positioned at its start;
       count the highest message number of the exported type; type 'S'
       (messages numbered from 0) or 'M' (from 1). DVSysMsg ignores the
       product data and langId. Each starts afresh (errorFlag, dupCount,
       badCount, cacheEnabled and the text cache are reset) and returns 1,
       or 0 with errorFlag set and the reason in msgBuf.

       Limits: a message's converted source text and its converted
       translation may hold 1,999 bytes, the text written for it (reorder
       block and expanded parameters included) 3,999 bytes; a longer text
       is refused with a line naming the message. A description longer
       than its header field is cut so that its line feed, 0x1A and zero
       byte still fit, with a warning line. A file may not grow past 2 GB
       (its offsets are 32-bit). */
    int TVM(int fd, int count, char type, const char *productName, int langId,
            const char *productVersion, const char *label);
    int DVSysMsg(int fd, int count, char type, const char *productName, int langId,
                 const char *productVersion, const char *label);
    int ZUVAve(int fd, int count, char type, const char *productName, int langId,
               const char *productVersion, const char *label);

    char *msgBuf = nullptr;
    /* 1: the source is the native printf text that translations resolve
       against; 0: the source itself is written through the numbered
       reference path (a non-English source). */
    int sourceIsReference = 1;
    char errorFlag = 0;
    /* 0 once the text cache could not grow: identical texts may then
       have been written more than once. */
    int cacheEnabled = 1;
    int useTranslation = 0;     /* -t */
    int includeInternal = 1;    /* 0 with -i */
    int numberBadMessages = 0;  /* -e */
    int doublePercent = 1;      /* 0 with -% */
    int dupCount = 0;           /* messages whose text was found in the cache */
    int badCount = 0;           /* bad messages numbered 1 or more */
    int longWords = 1;
    int doubleWords = 2;
    int longDoubleWords = 2;
    int pointerWords = 1;

private:
    struct Prepared;
    struct Layout;

    int writeFile(int fd, int count, char type, const Layout &layout, const char *productName,
                  int langId, const char *productVersion, const char *label);
    bool runMessageLoop(exporter::MsgFileImage &image, long long count, char type,
                        const Layout &layout);
    bool nextRecord(char type);
    size_t expectedTextBytes(long long count, char type, long long messages,
                             const Layout &layout) const;
    bool writesTranslation(const RecordFields &rec) const;
    bool prepareMessage(long long number, std::string_view written, Prepared &out);
    bool badMessage(long long number, bool usedRecord, Prepared &out);
    size_t placeText(const Prepared &prepared, exporter::MsgFileImage &image, const Layout &layout);
    void fillSlot(exporter::MsgFileImage &image, const Layout &layout, size_t offset);
    bool fail(std::string_view line);

    int slotIndex = 0;          /* next slot to fill, in bytes from the slot table */
    PelRecord *curRec = nullptr; /* the record being exported */
    RecordFields curFields{};    /* and what it holds */
    long long firstBadOffset = -1;
    std::unique_ptr<exporter::ExportWork> m_work; /* work texts and the text cache */
};
