/* AddRecord.cpp - a front end's record copied into the list under the number the walk gives it */
#include "AddRecord.h"

#include "MsgBuf.h"
#include "PublicNodes.h"
#include "RecordList.h"

#include <cstring>
#include <new>
#include <string>

namespace pellora {
namespace {

constexpr std::string_view NotAdded = "Error: New record could not be added.\r\n";
constexpr std::string_view NoMemory = "Error: Could not allocate memory for new record.\r\n";

const char *textName(TextField field)
{
    switch (field) {
    case TextField::SourceFile: return "source file name";
    case TextField::ParamsNotes: return "parameter notes";
    case TextField::Note: return "note";
    case TextField::Source: return "source text";
    case TextField::Target: return "translation";
    }
    return "";
}

/* The bytes of a field of the caller's record, as far as its terminator,
   or all of them when it has none (the text then does not fit). */
std::string_view callerText(const char *field, size_t size)
{
    const void *end = std::memchr(field, '\0', size);
    return std::string_view(field, end ? static_cast<size_t>(static_cast<const char *>(end) - field) : size);
}

int addRecord(const Fields &fields, int &number, char *msgBuf)
{
    if (!textsFit(fields, msgBuf)) {
        appendMsg(msgBuf, NotAdded);
        return 0;
    }
    takeInHandedOut();
    const Placement placement = placeRecord(fields.dataType, fields.msgNum);
    if (placement.kind == Placement::Duplicate || placement.kind == Placement::NoNumber) {
        appendMsg(msgBuf, NotAdded);
        appendMsg(msgBuf, placement.kind == Placement::Duplicate
                              ? "       MsgNum #" + std::to_string(placement.number) +
                                    " already exist.\r\n"
                              : std::string("       No free MsgNum is left.\r\n"));
        return 0;
    }
    Record *rec = makeRecord(fields);
    rec->msgNum = placement.number;
    if (!prepareChainNode(*rec))
        throw std::bad_alloc();
    linkRecord(rec, placement);

    number = rec->msgNum;
    RecordList &list = records();
    list.previous = rec;
    list.cursor = rec->next;
    return 1;
}

} // namespace

bool textsFit(const Fields &fields, char *msgBuf)
{
    for (int t = 0; t < TextFieldCount; ++t) {
        const auto field = static_cast<TextField>(t);
        const size_t capacity = capacityOf(field);
        if (fields.texts[t].size() < capacity)
            continue;
        /* A text that does not fit is refused, with a line that says
           which text of which message. */
        std::string line = "Error: The ";
        line += textName(field);
        line += fields.msgNum != 0 ? " of message #" + std::to_string(fields.msgNum) : " of a new message";
        line += " (line " + std::to_string(fields.lineNum) + " in file \"";
        const std::string_view file = fields.text(TextField::SourceFile);
        line += file.substr(0, REC_SRCFILE_SIZE - 1);
        if (file.size() >= REC_SRCFILE_SIZE)
            line += "...";
        line += "\") is longer than " + std::to_string(capacity - 1) + " bytes.\r\n";
        appendMsg(msgBuf, line);
        return false;
    }
    return true;
}

int addRecordFields(const Fields &fields, int &number, char *msgBuf)
{
    ReportScope scope;
    try {
        return addRecord(fields, number, msgBuf);
    } catch (...) {
        /* Memory for the record, for an index, or for a report line:
           the list is unchanged. */
        appendMsg(msgBuf, NoMemory);
        appendMsg(msgBuf, NotAdded);
        return 0;
    }
}

} // namespace pellora

/* The caller's record is read as bytes: it may be a Rec_Info, or a
   rec_Link the library handed out. */
extern "C" PELLORA_API int AddRecord(Rec_Info *rec, char *msgBuf)
{
    using namespace pellora;
    if (!rec) {
        ReportScope scope;
        appendMsg(msgBuf, NotAdded);
        return 0;
    }
    const char *bytes = reinterpret_cast<const char *>(rec);
    const auto value = [bytes](size_t offset) {
        int v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    };
    Fields fields;
    std::memcpy(&fields.dataType, bytes + offsetof(Rec_Info, dataType), 1);
    fields.msgNum = value(offsetof(Rec_Info, msgNum));
    fields.translate = value(offsetof(Rec_Info, translate));
    fields.lineNum = value(offsetof(Rec_Info, lineNum));
    fields.maxBytes = value(offsetof(Rec_Info, maxBytes));
    fields.numParams = value(offsetof(Rec_Info, numParams));
    fields.lengthPreceded = value(offsetof(Rec_Info, lengthPreceded));
    fields.internalOnly = value(offsetof(Rec_Info, internalOnly));
    fields.flags = value(offsetof(Rec_Info, flags));
    const size_t offsets[TextFieldCount] = {offsetof(Rec_Info, srcFile), offsetof(Rec_Info, paramsNotes),
                                            offsetof(Rec_Info, note), offsetof(Rec_Info, source),
                                            offsetof(Rec_Info, target)};
    for (int t = 0; t < TextFieldCount; ++t)
        fields.texts[t] = callerText(bytes + offsets[t], capacityOf(static_cast<TextField>(t)));

    int number = 0;
    if (!addRecordFields(fields, number, msgBuf))
        return 0;
    std::memcpy(reinterpret_cast<char *>(rec) + offsetof(Rec_Info, msgNum), &number, sizeof number);
    return 1;
}
