/* AddRecord.cpp - copying a front end's record into the list under the number the walk gives it */
#include "LibraryState.h"

#include "MsgBuf.h"
#include "RecordList.h"
#include "RecordNode.h"

#include <cstring>
#include <memory>
#include <string>

namespace pellora {
namespace {

constexpr std::string_view NotAdded = "Error: New record could not be added.\r\n";
constexpr std::string_view NoMemory = "Error: Could not allocate memory for new record.\r\n";

/* A text that fills its field without a terminator would be read past the
   field; such a record is refused, with a line that says which text of
   which message. */
bool textFits(const Rec_Info &rec, const char *field, size_t size, const char *what,
              char *msgBuf)
{
    if (std::memchr(field, '\0', size))
        return true;
    std::string line = "Error: The ";
    line += what;
    line += rec.msgNum != 0 ? " of message #" + std::to_string(rec.msgNum) : " of a new message";
    line += " (line " + std::to_string(rec.lineNum) + " in file \"";
    line += fieldText(rec.srcFile, REC_SRCFILE_SIZE - 1);
    if (!std::memchr(rec.srcFile, '\0', REC_SRCFILE_SIZE))
        line += "...";
    line += "\") is longer than " + std::to_string(size - 1) + " bytes.\r\n";
    appendMsg(msgBuf, line);
    return false;
}

bool textsFit(const Rec_Info &rec, char *msgBuf)
{
    return textFits(rec, rec.srcFile, sizeof rec.srcFile, "source file name", msgBuf) &&
           textFits(rec, rec.paramsNotes, sizeof rec.paramsNotes, "parameter notes", msgBuf) &&
           textFits(rec, rec.note, sizeof rec.note, "note", msgBuf) &&
           textFits(rec, rec.source, sizeof rec.source, "source text", msgBuf) &&
           textFits(rec, rec.target, sizeof rec.target, "translation", msgBuf);
}

/* Texts are copied up to their terminator only, and an empty text not at
   all: the new node is all zero, and a page of it that nothing is written
   to is never committed. */
template <size_t N>
void copyText(char (&to)[N], const char (&from)[N])
{
    if (from[0] != '\0')
        std::memcpy(to, from, std::strlen(from) + 1);
}

void copyRecord(const Rec_Info &from, rec_Link *to)
{
    to->dataType = from.dataType;
    to->msgNum = from.msgNum;
    to->translate = from.translate;
    copyText(to->srcFile, from.srcFile);
    to->lineNum = from.lineNum;
    to->maxBytes = from.maxBytes;
    to->numParams = from.numParams;
    copyText(to->paramsNotes, from.paramsNotes);
    copyText(to->note, from.note);
    copyText(to->source, from.source);
    copyText(to->target, from.target);
    to->lengthPreceded = from.lengthPreceded;
    to->internalOnly = from.internalOnly;
    to->flags = from.flags;
}

struct FreeRecord {
    void operator()(rec_Link *rec) const noexcept { freeRecord(rec); }
};

int addRecord(Rec_Info *rec, char *msgBuf)
{
    if (!rec || !textsFit(*rec, msgBuf)) {
        appendMsg(msgBuf, NotAdded);
        return 0;
    }
    std::unique_ptr<rec_Link, FreeRecord> node(allocateRecord());
    if (!node) {
        appendMsg(msgBuf, NoMemory);
        appendMsg(msgBuf, NotAdded);
        return 0;
    }
    copyRecord(*rec, node.get());

    Placement placement = placeRecord(rec->dataType, rec->msgNum);
    if (placement.kind == Placement::Duplicate || placement.kind == Placement::NoNumber) {
        appendMsg(msgBuf, NotAdded);
        appendMsg(msgBuf, placement.kind == Placement::Duplicate
                              ? "       MsgNum #" + std::to_string(placement.number) +
                                    " already exist.\r\n"
                              : std::string("       No free MsgNum is left.\r\n"));
        return 0;
    }
    node->msgNum = placement.number;
    rec_Link *linked = node.release();
    linkRecord(linked, placement);

    rec->msgNum = linked->msgNum;
    LibraryState &s = lib();
    s.previous = linked;
    s.cursor = linked->next;
    return 1;
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API int AddRecord(Rec_Info *rec, char *msgBuf)
{
    using namespace pellora;
    ReportScope scope;
    try {
        return addRecord(rec, msgBuf);
    } catch (...) {
        /* Only building a report line can throw, and only for memory; the
           list is untouched. */
        appendMsg(msgBuf, NoMemory);
        appendMsg(msgBuf, NotAdded);
        return 0;
    }
}
