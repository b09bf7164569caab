/* LoadXliff.cpp - reads an XLIFF file into the library state and converts its texts to their code pages */
#include "LibraryState.h"
#include "LineReader.h"
#include "MsgBuf.h"
#include "RecordNode.h"
#include "XliffReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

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
        const size_t size = XliffReader::fieldSize(p.field);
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
        char *dest = XliffReader::fieldOf(p.rec, p.field);
        if (!isTarget || hasTarget)
            std::memcpy(dest, buffer.data(), length + 1);
        else
            std::memcpy(dest, p.text.c_str(), length + 1);
        /* The list's conversion remembered the notes as read before this
           one was placed: it too came from the file unchanged. */
        Shadow &shadow = shadowOf(p.rec);
        if (p.field == TextField::Note)
            shadow.noteHash = textHash(std::string_view(dest, length));
        else if (p.field == TextField::ParamsNotes)
            shadow.paramsNotesHash = textHash(std::string_view(dest, length));
    }
    return true;
}

int loadXliff(const std::string &fileName, char *msgBuf)
{
    LibraryState &state = lib();
    if (state.head) {
        /* Records of an earlier run: freed, not leaked; the header and its
           counts stay, as a load keeps what the file does not say. */
        CountInfo *second = state.header.nextCount;
        state.header.nextCount = nullptr;
        CleanUp();
        state.header.nextCount = second;
    }
    state.head = state.cursor = state.previous = nullptr;

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) {
        appendMsg(msgBuf, "Error: Cannot open \"" + fileName + "\"\r\n");
        return 0;
    }
    state.loadedFileName = fileName;

    XliffReader reader;
    XML_Parser parser = reader.parser();
    LineReader lines(file.get(), MaxPiece);
    std::string_view piece;
    for (;;) {
        const bool more = lines.next(piece);
        if (more && XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), 0) == XML_STATUS_ERROR)
            return refuse(msgBuf, std::string(XML_ErrorString(XML_GetErrorCode(parser))) +
                                      " at line " + std::to_string(XML_GetCurrentLineNumber(parser)) +
                                      "\n");
        if (state.readerError) {
            state.readerErrorText +=
                " at line " + std::to_string(XML_GetCurrentLineNumber(parser) - 1) + "\n";
            return refuse(msgBuf, state.readerErrorText);
        }
        if (!more)
            break;
    }
    stopBlocksAhead();
    if (lines.failed()) {
        /* A document cut short by a read error must not pass for the whole file. */
        CleanUp();
        appendMsg(msgBuf, "Error: Cannot read \"" + fileName + "\"\r\n");
        return 0;
    }
    /* A document may end after a complete trans-unit without its closing
       tags, but a file that ends inside a message was cut short: its last
       record is incomplete, and an update would write it without its type
       and drop what followed the cut. The parser says what is missing. */
    if (reader.insideMessage()) {
        XML_Parse(parser, "", 0, 1);
        return refuse(msgBuf, std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                                  std::to_string(XML_GetCurrentLineNumber(parser)) + "\n");
    }
    state.cursor = state.head;
    state.previous = nullptr;

    state.loadedTargetLanguage = state.headerText[HdrTargetLanguage];
    if (!convertLoadedRecordsToOem(reader.unplain(), msgBuf) || !placePendingTexts(reader, msgBuf))
        return 0;
    std::vector<Overlong> &overlong = reader.overlong();
    if (!overlong.empty()) {
        std::stable_sort(overlong.begin(), overlong.end(),
                         [](const Overlong &a, const Overlong &b) { return a.line < b.line; });
        for (const Overlong &o : overlong)
            appendMsg(msgBuf, o.report);
        return 0;
    }
    state.cursor = state.head;
    state.previous = nullptr;
    return 1;
}

} // namespace

} // namespace pellora

extern "C" PELLORA_API int LoadXliff(const char *fileName, char *msgBuf)
{
    const char *name = fileName ? fileName : "";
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
