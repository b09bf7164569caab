/* ChangeParmsAndCtrls.cpp - every record brought into stored form before the list is written */
#include "ExportGuard.h"
#include "MsgBuf.h"
#include "Normalise.h"
#include "records/PublicNodes.h"
#include "records/RecordList.h"

#include <cstring>
#include <string>

namespace pellora {
namespace {

/* Texts kept within 1,999 bytes, as message files take them. */
constexpr size_t StoredSize = 2000;

void warn(char *msgBuf, const Record &rec, std::string_view text, std::string_view end)
{
    std::string line = "Warning: Msg #" + std::to_string(rec.msgNum) + ", ";
    line += text;
    line += end;
    appendMsg(msgBuf, line);
}

/* A text copied into a buffer of its field's size, where the in-place
   normalisations work. */
struct FieldBuffer {
    char text[REC_TEXT_SIZE];

    explicit FieldBuffer(std::string_view from)
    {
        if (!from.empty()) /* an empty view may have no data */
            std::memcpy(text, from.data(), from.size());
        text[from.size()] = '\0';
    }
    std::string_view view() const { return text; }
};

/* A note read from the file is in stored form already: fixing it again
   would double its apostrophes once more on every update. It is fixed only
   when it is new or the run replaced it. */
std::string_view fixNote(const Record &rec, TextField field, Mark asRead, const char *what,
                         FieldBuffer &note, char *msgBuf)
{
    if ((rec.flags & RF_LOADED) && (rec.marks & asRead))
        return rec.text(field);
    fixNoteChars(note.text);
    if (!fixQuotes(note.text, StoredSize))
        warn(msgBuf, rec, std::string(what) + " cut to 1999 bytes: the doubled quotes do not fit",
             "\r\n");
    fixParmSpec(note.text);
    return note.view();
}

void normalise(Record &rec, char *msgBuf)
{
    const bool changed = (rec.flags & RF_CHANGED) != 0;
    if ((rec.flags & RF_LOADED) && !changed)
        return; /* as read from the file: already stored form */

    FieldBuffer source(rec.text(TextField::Source));
    const std::string_view text = source.view();
    if (rec.numParams != 0 && text.find('%') != text.npos && text.find("<x id=") == text.npos) {
        const Brackets made = insertBrackets(source.text, sizeof source.text);
        if (!made.warning.empty())
            warn(msgBuf, rec, made.warning, "\n");
    }
    /* A changed record's source was put in stored form by the extractor. */
    if (!changed && !removeCtrlChars(source.text, StoredSize))
        warn(msgBuf, rec, "text cut to 1999 bytes: its escapes do not fit", "\r\n");

    FieldBuffer note(rec.text(TextField::Note));
    FieldBuffer paramsNotes(rec.text(TextField::ParamsNotes));
    Fields fields = fieldsOf(rec);
    fields.text(TextField::Source) = source.view();
    fields.text(TextField::Note) = fixNote(rec, TextField::Note, NoteAsRead, "note", note, msgBuf);
    fields.text(TextField::ParamsNotes) =
        fixNote(rec, TextField::ParamsNotes, ParamsNotesAsRead, "parameter notes", paramsNotes, msgBuf);
    if (fields.maxBytes > 1999)
        fields.maxBytes = 1999;
    changeRecord(rec, fields);
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API void ChangeParmsAndCtrls(char *msgBuf)
{
    using namespace pellora;
    guarded<int>(msgBuf, 0, [msgBuf] {
        takeInEveryNode();
        for (Record *rec = records().head; rec; rec = rec->next)
            normalise(*rec, msgBuf);
        return 1;
    });
}
