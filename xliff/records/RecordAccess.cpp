/* RecordAccess.cpp - the tool chain's own access to the records: read, change and add without a public node */
#include "PelloraRecords.h"

#include "AddRecord.h"
#include "ExportGuard.h"
#include "PublicNodes.h"
#include "RecordList.h"

#include <cstring>

namespace pellora {
namespace {

/* A text of the caller's fields: as far as its terminator, but no further
   than one byte past the field's capacity (enough to know it does not fit). */
std::string_view boundedText(const char *text, TextField field)
{
    return text ? std::string_view(text, strnlen(text, capacityOf(field))) : std::string_view();
}

Fields fieldsFrom(const RecordFields &in)
{
    Fields f;
    f.dataType = in.dataType;
    f.msgNum = in.msgNum;
    f.translate = in.translate;
    f.lineNum = in.lineNum;
    f.maxBytes = in.maxBytes;
    f.numParams = in.numParams;
    f.lengthPreceded = in.lengthPreceded;
    f.internalOnly = in.internalOnly;
    f.flags = in.flags;
    f.text(TextField::SourceFile) = boundedText(in.srcFile, TextField::SourceFile);
    f.text(TextField::ParamsNotes) = boundedText(in.paramsNotes, TextField::ParamsNotes);
    f.text(TextField::Note) = boundedText(in.note, TextField::Note);
    f.text(TextField::Source) = boundedText(in.source, TextField::Source);
    f.text(TextField::Target) = boundedText(in.target, TextField::Target);
    return f;
}

/* A handle is the record's address; PelRecord is never defined. */
PelRecord *handle(Record *rec) { return reinterpret_cast<PelRecord *>(rec); }
Record *recordOf(const PelRecord *rec) { return reinterpret_cast<Record *>(const_cast<PelRecord *>(rec)); }

} // namespace
} // namespace pellora

using namespace pellora;

extern "C" PELLORA_API PelRecord *GetFirstRecord(void) { return handle(records().head); }

extern "C" PELLORA_API PelRecord *GetNextRecord(const PelRecord *handed)
{
    const Record *rec = recordOf(handed);
    return rec && !(rec->marks & Dropped) ? handle(rec->next) : nullptr;
}

extern "C" PELLORA_API int ReadRecord(PelRecord *handed, RecordFields *out)
{
    Record *rec = recordOf(handed);
    if (!rec || !out)
        return 0;
    /* A change made through the record's node is taken in first; without
       memory for it, the record reads as the library last had it. */
    guarded([rec] { takeIn(*rec); });
    out->dataType = rec->dataType;
    out->msgNum = rec->msgNum;
    out->translate = rec->translate;
    out->srcFile = rec->cText(TextField::SourceFile);
    out->lineNum = rec->lineNum;
    out->maxBytes = rec->maxBytes;
    out->numParams = rec->numParams;
    out->paramsNotes = rec->cText(TextField::ParamsNotes);
    out->note = rec->cText(TextField::Note);
    out->source = rec->cText(TextField::Source);
    out->target = rec->cText(TextField::Target);
    out->lengthPreceded = rec->lengthPreceded;
    out->internalOnly = rec->internalOnly;
    out->flags = rec->flags;
    return 1;
}

extern "C" PELLORA_API int ChangeRecord(PelRecord *handed, const RecordFields *fields, char *msgBuf)
{
    Record *rec = recordOf(handed);
    return guarded<int>(msgBuf, 0, [rec, fields, msgBuf] {
        if (!rec || !fields)
            return 0;
        takeIn(*rec);
        const Fields wanted = fieldsFrom(*fields);
        if (!textsFit(wanted, msgBuf))
            return 0;
        changeRecord(*rec, wanted);
        return 1;
    });
}

extern "C" PELLORA_API int AddRecordFields(RecordFields *fields, char *msgBuf)
{
    if (!fields) {
        ReportScope scope;
        appendMsg(msgBuf, "Error: New record could not be added.\r\n");
        return 0;
    }
    int number = 0;
    if (!addRecordFields(fieldsFrom(*fields), number, msgBuf))
        return 0;
    fields->msgNum = number;
    return 1;
}
