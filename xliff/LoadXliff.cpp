/* LoadXliff.cpp - reads an XLIFF file into the library state and converts its texts to their code pages */
#include "CodePages.h"
#include "LibraryState.h"
#include "LineReader.h"
#include "MsgBuf.h"
#include "RecordConversion.h"
#include "XliffReader.h"
#include "records/RecordList.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace pellora {
namespace {

/* The file is handed to the parser a line at a time, at most this many
   bytes per piece. */
constexpr size_t MaxPiece = 1999;

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

/* Ends a load that the parser or a callback refused: the message buffer
   says why, and the records read so far are freed. */
int refuse(char *msgBuf, const std::string &text)
{
    replaceMsg(msgBuf, text);
    CleanUp();
    return 0;
}

/* Places the texts that were too long for their fields as UTF-8, once they
   are converted into their code page. A text whose converted form does not
   fit either is reported, like a source file name that was too long. */
bool placePendingTexts(XliffReader &reader, char *msgBuf)
{
    const bool hasTarget = !lib().headerText[HdrTargetLanguage].empty();
    const int sourcePage = codePageOf(GetSrcLangID());
    const int targetPage = hasTarget ? codePageOf(GetLangID()) : -1;
    std::vector<char> buffer;
    for (const PendingText &p : reader.pendingTexts()) {
        if (!p.rec)
            continue;
        const size_t size = capacityOf(p.field);
        const bool isTarget = p.field == TextField::Target;
        size_t length = p.text.size();
        if (!isTarget || hasTarget) {
            /* Every character takes at least one byte in a code page. */
            const size_t characters = static_cast<size_t>(std::count_if(
                p.text.begin(), p.text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
            length = characters;
            if (characters < size) {
                buffer.assign(p.text.begin(), p.text.end());
                buffer.push_back('\0');
                if (!textToOem(buffer.data(), buffer.size(), isTarget ? targetPage : sourcePage, msgBuf))
                    return false;
                length = std::strlen(buffer.data());
            }
        }
        if (length >= size) {
            reader.overlong().push_back(
                {p.line, XliffReader::overlongReport(p.rec, p.field, p.line, std::to_string(length))});
            continue;
        }
        storeText(*p.rec, p.field,
                  std::string_view(!isTarget || hasTarget ? buffer.data() : p.text.c_str(), length));
    }
    return true;
}

/* What a load changes besides the list of records: the header, its
   counts, the group type and the reader's error text. */
struct ReaderStart {
    std::string text[HeaderFieldCount];
    char countType = ' ';
    int count = 0;
    std::vector<std::pair<char, int>> moreCounts;
    char groupType = ' ';
    std::string errorText;
    bool error = false;
};

ReaderStart saveReaderStart()
{
    const LibraryState &state = lib();
    ReaderStart start;
    for (int f = 0; f < HeaderFieldCount; ++f)
        start.text[f] = state.headerText[f];
    start.countType = state.header.countType;
    start.count = state.header.count;
    for (const CountInfo *c = state.header.nextCount; c; c = c->next)
        start.moreCounts.emplace_back(c->countType, c->count);
    start.groupType = state.groupType;
    start.errorText = state.readerErrorText;
    start.error = state.readerError;
    return start;
}

/* Frees the records read and puts back what the load found. */
void restoreReaderStart(const ReaderStart &start)
{
    CleanUp();
    LibraryState &state = lib();
    for (int f = 0; f < HeaderFieldCount; ++f)
        setHeaderString(static_cast<HeaderField>(f), start.text[f]);
    state.header.countType = start.countType;
    state.header.count = start.count;
    CountInfo **tail = &state.header.nextCount;
    for (const auto &[type, count] : start.moreCounts) {
        *tail = new CountInfo{type, count, nullptr};
        tail = &(*tail)->next;
    }
    state.groupType = start.groupType;
    state.readerErrorText = start.errorText;
    state.readerError = start.error;
}

/* The parser is handed the file a line at a time, and after each line
   the load stops at the first fault: the parser's, reported at its own
   line, or a callback's, reported at the line before the parser's (the
   line just read). Handing it a line costs the parser as much as a
   hundred bytes of markup, so a file is first read in large blocks, read
   straight into the parser's buffer: that gives the same callbacks in the
   same order (the parser counts lines and turns CR LF into LF itself,
   as the line reader does). Only a file with a fault is read again a line
   at a time, for the lines and line numbers of its report. */
enum class Feed { Lines, Blocks };

/* Bytes handed to the parser at once when reading in blocks. A small
   file is read whole into a buffer of about its own size (a file that
   says it is empty may still hold bytes: never less than a page). */
constexpr size_t BlockSize = 1 << 16;
constexpr size_t SmallestBlock = 4096;

size_t blockSizeFor(off_t fileSize)
{
    if (fileSize < 0 || static_cast<uint64_t>(fileSize) >= BlockSize)
        return BlockSize;
    return std::max(static_cast<size_t>(fileSize) + 1, SmallestBlock);
}

/* The next block of the file, read into the parser's buffer and parsed.
   Sets more to false at the end of the file or when it cannot be read
   (failed). Returns the parser's status. */
XML_Status parseNextBlock(XML_Parser parser, std::FILE *file, size_t blockSize, bool &more, bool &failed)
{
    void *buffer = XML_GetBuffer(parser, static_cast<int>(blockSize));
    if (!buffer)
        throw std::bad_alloc();
    const size_t got = std::fread(buffer, 1, blockSize, file);
    more = got > 0;
    failed = !more && std::ferror(file);
    return more ? XML_ParseBuffer(parser, static_cast<int>(got), 0) : XML_STATUS_OK;
}

/* Reads the document into the list and finishes the load, setting result
   to LoadXliff's answer. Returns false, having written nothing into
   msgBuf, when the file was read in blocks (of blockSize bytes) and has a
   fault. */
bool readFile(std::FILE *file, Feed feed, size_t blockSize, const std::string &fileName, char *msgBuf,
              int &result)
{
    LibraryState &state = lib();
    result = 0;
    XliffReader reader;
    XML_Parser parser = reader.parser();
    LineReader lines(file, MaxPiece);
    std::string_view piece;
    bool more = true;
    bool failed = false;
    for (;;) {
        XML_Status status = XML_STATUS_OK;
        if (feed == Feed::Blocks) {
            status = parseNextBlock(parser, file, blockSize, more, failed);
        } else {
            more = lines.next(piece);
            failed = lines.failed();
            if (more)
                status = XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), 0);
        }
        if (status == XML_STATUS_ERROR) {
            if (feed == Feed::Blocks)
                return false;
            refuse(msgBuf, std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                               std::to_string(XML_GetCurrentLineNumber(parser)) + "\n");
            return true;
        }
        if (state.readerError) {
            if (feed == Feed::Blocks)
                return false;
            state.readerErrorText += " at line " + std::to_string(XML_GetCurrentLineNumber(parser) - 1) + "\n";
            refuse(msgBuf, state.readerErrorText);
            return true;
        }
        if (!more)
            break;
    }
    if (failed) {
        /* A document cut short by a read error must not pass for the whole file. */
        CleanUp();
        appendMsg(msgBuf, "Error: Cannot read \"" + fileName + "\"\r\n");
        return true;
    }
    /* A document may end after a complete trans-unit without its closing
       tags, but a file that ends inside a message was cut short: its last
       record is incomplete, and an update would write it without its type
       and drop what followed the cut. The parser says what is missing. */
    if (reader.insideMessage()) {
        XML_Parse(parser, "", 0, 1);
        refuse(msgBuf, std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                           std::to_string(XML_GetCurrentLineNumber(parser)) + "\n");
        return true;
    }
    /* From here on a failure keeps the records until CleanUp: the file was
       read whole, only its texts do not fit. */
    SetFirstRec();
    state.loadedTargetLanguage = state.headerText[HdrTargetLanguage];
    if (!convertLoadedRecords(&reader.unplain(), msgBuf) || !placePendingTexts(reader, msgBuf))
        return true;
    std::vector<Overlong> &overlong = reader.overlong();
    if (!overlong.empty()) {
        std::stable_sort(overlong.begin(), overlong.end(),
                         [](const Overlong &a, const Overlong &b) { return a.line < b.line; });
        for (const Overlong &o : overlong)
            appendMsg(msgBuf, o.report);
        return true;
    }
    result = 1;
    return true;
}

int loadXliff(const std::string &fileName, char *msgBuf)
{
    LibraryState &state = lib();
    /* Records of an earlier run: freed, not leaked; the header and its
       counts stay, as a load keeps what the file does not say. */
    releaseRecords();

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) {
        appendMsg(msgBuf, "Error: Cannot open \"" + fileName + "\"\r\n");
        return 0;
    }
    state.loadedFileName = fileName;

    /* Only a file that can be read a second time is read in blocks. */
    struct stat info {};
    const bool regular = fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode);
    int result = 0;
    if (regular) {
        const ReaderStart start = saveReaderStart();
        if (readFile(file.get(), Feed::Blocks, blockSizeFor(info.st_size), fileName, msgBuf, result))
            return result;
        restoreReaderStart(start);
        if (std::fseek(file.get(), 0, SEEK_SET) != 0) {
            CleanUp();
            appendMsg(msgBuf, "Error: Cannot read \"" + fileName + "\"\r\n");
            return 0;
        }
        std::clearerr(file.get());
    }
    readFile(file.get(), Feed::Lines, BlockSize, fileName, msgBuf, result);
    return result;
}

} // namespace

} // namespace pellora

extern "C" PELLORA_API int LoadXliff(const char *fileName, char *msgBuf)
{
    const char *name = fileName ? fileName : "";
    pellora::ReportScope scope;
    try {
        return pellora::loadXliff(name, msgBuf);
    } catch (...) {
        CleanUp();
        pellora::appendMsg(msgBuf, "Error: Out of memory while reading \"");
        pellora::appendMsg(msgBuf, name);
        pellora::appendMsg(msgBuf, "\"\r\n");
        return 0;
    }
}
