/* ChangeParmsAndCtrls.cpp - every record brought into stored form before the list is written */
#include "LibraryState.h"

#include "ExportGuard.h"
#include "MsgBuf.h"
#include "Normalise.h"
#include "RecordNode.h"

#include <cstring>
#include <string>

namespace pellora {
namespace {

/* Texts kept within 1,999 bytes, as message files take them. */
constexpr size_t StoredSize = 2000;

void warn(char *msgBuf, const rec_Link *rec, std::string_view text, std::string_view end)
{
    std::string line = "Warning: Msg #" + std::to_string(rec->msgNum) + ", ";
    line += text;
    line += end;
    appendMsg(msgBuf, line);
}

/* Ends a text that fills its field at the field's last byte. Only then is
   that byte written: a field's end lies on a page nothing else may have
   touched, which a write would commit (RecordArena.cpp). */
void terminate(char *field, size_t size)
{
    if (strnlen(field, size) == size)
        field[size - 1] = '\0';
}

/* A note read from the file is in stored form already: fixing it again
   would double its apostrophes once more on every update. It is fixed only
   when it is new or the run replaced it. */
bool noteAsLoaded(rec_Link *rec, const char *field, size_t size, uint64_t loadedHash)
{
    const Shadow &shadow = shadowOf(rec);
    return (rec->flags & RF_LOADED) && shadow.notesFromFile &&
           textHash(fieldText(field, size)) == loadedHash;
}

template <size_t N>
void fixNote(char (&note)[N], rec_Link *rec, uint64_t loadedHash, const char *what,
             char *msgBuf)
{
    terminate(note, N);
    if (noteAsLoaded(rec, note, N, loadedHash))
        return;
    fixNoteChars(note);
    if (!fixQuotes(note, StoredSize))
        warn(msgBuf, rec, std::string(what) + " cut to 1999 bytes: the doubled quotes do not fit",
             "\r\n");
    fixParmSpec(note);
}

void normalise(rec_Link *rec, char *msgBuf)
{
    const bool changed = (rec->flags & RF_CHANGED) != 0;
    if ((rec->flags & RF_LOADED) && !changed)
        return; /* as read from the file: already stored form */

    terminate(rec->source, sizeof rec->source);
    const std::string_view source(rec->source);
    if (rec->numParams != 0 && source.find('%') != source.npos &&
        source.find("<x id=") == source.npos) {
        const Brackets made = insertBrackets(rec->source, sizeof rec->source);
        if (!made.warning.empty())
            warn(msgBuf, rec, made.warning, "\n");
    }
    /* A changed record's source was put in stored form by the extractor. */
    if (!changed && !removeCtrlChars(rec->source, StoredSize))
        warn(msgBuf, rec, "text cut to 1999 bytes: its escapes do not fit", "\r\n");

    const Shadow &shadow = shadowOf(rec);
    fixNote(rec->note, rec, shadow.noteHash, "note", msgBuf);
    fixNote(rec->paramsNotes, rec, shadow.paramsNotesHash, "parameter notes", msgBuf);

    if (rec->maxBytes > 1999)
        rec->maxBytes = 1999;
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API void ChangeParmsAndCtrls(char *msgBuf)
{
    using namespace pellora;
    guarded<int>(msgBuf, 0, [msgBuf] {
        for (rec_Link *rec = lib().head; rec; rec = rec->next)
            normalise(rec, msgBuf);
        return 1;
    });
}
