/* TMsgExtr.h - the message extractor: sources in, tagged copies and records out */
#pragma once

#include "FileReplacement.h"
#include "Pellora.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MessageIndex;
namespace extractor {
class JoiningMacros;
}

/* One extractor per run. The front end constructs it, points msgBuf at its
   message buffer, sets the tag and adds disregard texts, then calls Extract
   once. Every report line goes to msgBuf.

   The scanners (Scanners.h) work through the primitives below: one source
   input read byte by byte (ReadChar), an optional second input for the
   message-library header (ReadLibChar), one output that receives the tagged
   copy (WriteChar), a whitespace buffer (SkipSpace/FlushSpace) and the text
   buffer a scanner collects a message into (StoreTextChar). Inputs and the
   output can be files or memory, so scanners are tested on strings. */
class TMsgExtr {
public:
    /* What ReadChar returns at the end of the input; a 0x1A byte inside the
       input reads the same and so ends it. */
    static constexpr int EndOfFile = 0x1A;
    /* The "no pending character" value of the scanners' pushback. */
    static constexpr int NoChar = -1;
    /* A handle value meaning "memory, not a file". */
    static constexpr int MemoryHandle = -2;
    static constexpr int IoBufSize = 4096;
    /* The text buffer: a message text holds at most 1,999 bytes. */
    static constexpr int TextBufSize = 2000;
    static constexpr size_t MaxPathLength = 254;
    /* The longest file name a record's srcFile holds. */
    static constexpr size_t MaxSrcNameLength = REC_SRCFILE_SIZE - 1;
    static constexpr size_t MaxTagLength = 127;

    /* Write modes of OpenOutput/FinishOutput. */
    static constexpr int KeepCopy = 0;      /* the tagged copy stays as .TMP */
    static constexpr int ReplaceSource = 1; /* -w: the copy replaces the source */
    static constexpr int NoOutput = 2;      /* message libraries: nothing written */

    TMsgExtr();
    ~TMsgExtr();
    TMsgExtr(const TMsgExtr &) = delete;
    TMsgExtr &operator=(const TMsgExtr &) = delete;

    /* -d: the text is never made a message. Appends "<text> will be
       overlooked.\n" to msgBuf. Returns 1, or 0 when memory ran out. */
    int AddDisregardText(const char *text);

    /* -t: sets the tag. Returns 1, or 0 with an error line when the tag is
       empty or longer than 127 characters (the tag is then unchanged). */
    int SetTag(const char *text);

    /* The run over every source of the list; ends with CreateXliff
       (create 1) or UpdateXliff (create 0). Returns that call's result,
       or 0 after a failure reported in msgBuf. */
    int Extract(SrcName *sources, int writeMode, const char *xliffName, int nestedComments,
                int equate, int autoTag, int maxLength, int skipLengthCheck, int create,
                int toolId);

    /* ---- Source input ----
       OpenSource opens a file for reading; when ignoreCase is set and the
       exact name does not exist, a file of the same directory whose name
       differs only in letter case is opened instead (messages show path).
       Returns 1, or 0 after one error line. srcLine is 1 afterwards.
       OpenSourceMemory reads the given bytes instead (they must outlive the
       scan). CloseSource closes either and frees srcBuf. */
    int OpenSource(const char *path, bool ignoreCase = false);
    int OpenSourceMemory(std::string_view bytes);
    void CloseSource();

    /* The next byte of the source (0 to 255), or EndOfFile. A line feed
       handed out adds 1 to srcLine. */
    int ReadChar()
    {
        if (srcCount == 0 && !RefillSource())
            return EndOfFile;
        --srcCount;
        const int c = static_cast<unsigned char>(srcBuf[srcPos++]);
        if (c == '\n')
            ++srcLine;
        return c;
    }

    /* True when nothing is left to read: the scan that stopped at
       EndOfFile met the end, not a 0x1A byte with more behind it. */
    bool AtEndOfSource() { return srcCount == 0 && !RefillSource(); }

    /* Puts back bytes, which must be the last ones ReadChar handed out, in
       their order, so that ReadChar hands them out again; srcLine goes back
       over their line feeds. A scanner that looked ahead uses it; bytes
       still in srcBuf cost nothing, others wait in srcPushback. */
    void UnreadSource(std::string_view bytes);

    /* The next bytes of the source, taken as read (lines are not
       counted): those still in srcBuf, else up to size bytes read from a
       file into buf, or seen where they lie in memory; empty at the end.
       For a look over a whole file that needs no byte by itself, in
       fewer reads than ReadChar's. */
    std::string_view TakeSourceBlock(char *buf, size_t size);
    /* Reads the source again from its first byte: 1, or 0 when it cannot
       be (a pipe). */
    int RewindSource();
    /* How many bytes of the source have been handed out (ReadChar,
       TakeSourceBlock) and not put back. */
    size_t SourceOffset() const { return srcTaken - static_cast<size_t>(srcCount) - srcPushback.size(); }

    /* errno of a failed read of the source (0: none). ReadChar answers
       EndOfFile after it, as at the end; Extract then fails the run rather
       than take a cut file for a whole one. Cleared by CloseSource. */
    int srcReadError = 0;

    /* ---- Second input (the header file of a message library) ----
       As the source input, without a line counter. OpenLibrary's error
       lines are OpenSource's, except that the too-many-files line has no
       full stop. */
    int OpenLibrary(const char *path, bool ignoreCase = false);
    int OpenLibraryMemory(std::string_view bytes);
    void CloseLibrary();
    int libReadError = 0; /* as srcReadError */
    int ReadLibChar()
    {
        if (libCount == 0 && !RefillLibrary())
            return EndOfFile;
        --libCount;
        return static_cast<unsigned char>(libBuf[libPos++]);
    }

    /* ---- Output ----
       OpenOutput: write mode 0 creates dirBase + ".TMP" (tempPath); write
       mode 1 creates the .TMP of srcPath's file (the end of its links)
       beside it; write mode 2 opens nothing. Returns 1, or 0 after one
       error line. OpenOutputMemory sends the copy to sink instead
       (FinishOutput then only flushes). FinishOutput flushes and closes the
       copy; under write mode 1, when a new message was numbered in the file
       and the copy differs, the copy waits on disk to replace srcPath
       (ReplaceSources), else it is removed. Returns 1, or 0 after error
       lines. */
    int OpenOutput(int writeMode, const char *dirBase, const char *srcPath = nullptr);
    int OpenOutputMemory(std::string &sink);
    int FinishOutput(int writeMode, const char *srcPath);
    /* -w, once the XLIFF file is written: every waiting copy replaces its
       source. A run that fails before drops them (DropReplacements, also
       at the end of Extract), leaving every source as it was. */
    void ReplaceSources();
    void DropReplacements();
    /* Set by FinishOutput when the copy could not be written whole (a full
       disk): the cut copy was removed and the run must not go on as if the
       file had been tagged. */
    bool copyIncomplete = false;

    /* Appends one byte to the output; does nothing when there is no output.
       Returns 1, or 0 after "Error: Unable to write to output file".
       Inline: the scanners write every byte of every source through it. */
    int WriteChar(int c)
    {
        if (outHandle == -1)
            return 1;
        outBuf[outCount++] = static_cast<char>(c);
        return outCount < IoBufSize ? 1 : FlushFullOutput();
    }
    /* WriteChar for each byte of text; 0 at the first failure. */
    int WriteText(std::string_view text);
    /* The byte written back places before the next one (1: the last byte
       written) to the current output, or -1 when there is none. */
    int WrittenBefore(int back) const
    {
        if (back <= outCount)
            return static_cast<unsigned char>(outBuf[outCount - back]);
        back -= outCount;
        return back <= outTailLen ? static_cast<unsigned char>(outTail[outTailLen - back]) : -1;
    }
    /* ReadChar, and WriteChar unless it is EndOfFile; a failed write sets
       failed. Returns the byte read. */
    int CopyChar(bool &failed)
    {
        const int c = ReadChar();
        if (c != EndOfFile && !WriteChar(c))
            failed = true;
        return c;
    }
    /* Reads past white space (isspace) and returns the first other byte or
       EndOfFile. With write set the white space is written (a failed write
       sets failed); otherwise it is held for FlushSpace (running out of
       memory reports and sets failed). */
    int SkipSpace(int write, bool &failed);
    /* Writes the white space held by the last SkipSpace. 0 when a write fails. */
    int FlushSpace();
    /* Stores c at buf[index] when index is below 2,000; otherwise reports
       the located "is too long" line for line and returns 0. */
    int StoreTextChar(char *buf, int c, int index, int line);

    /* ---- Reports ---- */
    /* Appends one line as it stands, after the warnings still waiting. */
    void Report(std::string_view text);
    /* text + line + " in file \"" + srcName + "\"" + tail. */
    void ReportLocated(std::string_view text, int line, std::string_view tail = "\r\n");
    /* The same located line, held with the other warnings of the run and
       appended to msgBuf in one piece by the next Report or FlushWarnings:
       each append measures the caller's buffer, so a run that warns about
       thousands of texts appends once rather than once a text. */
    void WarnLocated(std::string_view text, int line, std::string_view tail);
    void FlushWarnings();

    /* ---- The run's parts, callable on their own ---- */
    /* Builds the lookup index over the library's records as they are now
       (after LoadXliff and CheckUsage); FindOrAddMessage builds it on first
       use when this was not called. */
    void BeginMatching();
    /* Before any file is tagged: learns the function-like macros of the
       C-like sources of the list, in its order (LearnCMacros), into a
       new table (macros). A file that cannot be read, or is no regular
       file, is passed over: its own scan reports it. */
    void LearnMacros(const SrcName *sources, int nestedComments);
    /* Empties the whitespace buffer, and with it the memory it held. */
    void FreeSpaceBuffer();
    /* The check after the last file: fails on an empty library, fixes
       parameter counts. Returns 1 or 0. */
    int FinalCheck();

    /* Options and per-file state; names as the runs and scanners know them. */
    int equate = 0;
    int maxLength = 0;
    int skipLengthCheck = 1;
    int newMessageInFile = 0;
    char srcName[255] = {};
    char tempPath[255] = {};
    char defineWord[7] = "define";
    char commentWord[8] = "COMMENT";
    char *textBuf = nullptr;   /* a scanner's collected text, TextBufSize bytes */
    int srcHandle = -1;
    int libHandle = -1;
    int outHandle = -1;        /* -1: no output */
    int srcLine = 0;
    int srcCount = 0, srcPos = 0;
    int libCount = 0, libPos = 0;
    int outCount = 0;
    int spaceLen = 0, spaceCap = 0;
    char *srcBuf = nullptr, *outBuf = nullptr, *libBuf = nullptr;
    char *rawBuf = nullptr;    /* the load-definition scanner's raw string */
    char *spaceBuf = nullptr;
    char *msgBuf = nullptr;
    char tag[128] = "MSG";

    /* Lookup index of FindOrAddMessage (MessageIndex.h). */
    std::unique_ptr<MessageIndex> matchIndex;

    /* The function-like macros of the run's C-like files that join an
       argument to other text (JoiningMacros.h), learned before tagging
       (LearnCMacros); null when nothing was learned. fileInRun: the
       current file's place in the run's list, as they know it. */
    std::unique_ptr<extractor::JoiningMacros> macros;
    int fileInRun = 0;
    /* While set, report lines are dropped: the pass that learns the
       macros reads each file before the scan that reports what is wrong
       with it. */
    bool silent = false;

private:
    /* A memory input or output in place of a file. */
    struct MemoryInput {
        const char *data = nullptr;
        size_t size = 0;
        size_t pos = 0;
    };

    bool RefillSource();
    bool RefillLibrary();
    int OpenInput(const char *path, bool ignoreCase, int &handle, char *&buf, int &count,
                  bool isLibrary);
    int OpenInputMemory(std::string_view bytes, int &handle, char *&buf, int &count, int &pos,
                        MemoryInput &memory);
    void CloseInput(int &handle, char *&buf, int &count, int &pos, MemoryInput &memory);
    int FlushOutput();
    /* WriteChar's flush of a full buffer: 1, or 0 after its error line. */
    int FlushFullOutput();
    void DiscardOutput();

    /* Bytes put back by UnreadSource that no longer fit srcBuf, the next
       one to read last; RefillSource takes them before the input. */
    std::string srcPushback;
    /* Bytes taken from the source's file or memory since it was opened. */
    size_t srcTaken = 0;
    /* Warnings not yet appended to msgBuf. */
    std::string pendingWarnings;

    MemoryInput srcMemory;
    MemoryInput libMemory;
    std::string *outMemory = nullptr;
    bool outFailed = false; /* a write to the current output failed */
    /* The last bytes written before the buffer was last emptied, for
       WrittenBefore. */
    static constexpr int OutTailSize = 3;
    char outTail[OutTailSize] = {};
    int outTailLen = 0;
    /* Under write mode 1, the replacement the current copy is written into,
       and the finished copies waiting for the run's end. */
    std::unique_ptr<platform::FileReplacement> replacement;
    std::vector<platform::FileReplacement> waitingCopies;
};

/* Allocates one of the scanners' buffers (textBuf, rawBuf) for the scope of
   a scan and frees it at the end; reports "Error: Unable to allocate
   memory" when that fails. */
class ScanBuffer {
public:
    ScanBuffer(TMsgExtr &extr, char *&slot, size_t size);
    ~ScanBuffer();
    ScanBuffer(const ScanBuffer &) = delete;
    ScanBuffer &operator=(const ScanBuffer &) = delete;
    bool ok() const { return m_slot != nullptr; }

private:
    char *&m_slot;
};
