/* RecordConversion.cpp - every record's texts from UTF-8 into its languages' code pages after reading, and back before writing */
#include "LibraryState.h"

#include "MsgBuf.h"
#include "RecordNode.h"

namespace pellora {
namespace {

bool supported(int langId) { return codePageOf(langId) > 0; }

template <size_t N>
bool toOem(char (&field)[N], int codePage, char *msgBuf)
{
    return field[0] == '\0' || textToOem(field, N, codePage, msgBuf);
}

template <size_t N>
bool toUtf8(char (&field)[N], int codePage)
{
    return field[0] == '\0' || textToUtf8(field, N, codePage);
}

/* The notes as they came from the file are in stored form already; they
   are remembered so that normalisation before writing leaves them alone
   unless the run replaced them. */
void rememberLoadedNotes()
{
    for (rec_Link *rec = lib().head; rec; rec = rec->next) {
        Shadow &shadow = shadowOf(rec);
        shadow.notesFromFile = true;
        shadow.noteHash = textHash(fieldText(rec->note, sizeof rec->note));
        shadow.paramsNotesHash = textHash(fieldText(rec->paramsNotes, sizeof rec->paramsNotes));
    }
}

} // namespace

bool convertRecordsToOem(char *msgBuf)
{
    const int source = GetSrcLangID();
    if (!supported(source)) {
        appendMsg(msgBuf, "Error: Non-supported Source Language.  Conversion failed.\r\n");
        appendMsg(msgBuf, "       Please check Source Language in XLIFF file.\r\n");
        return false;
    }
    const int sourcePage = codePageOf(source);
    for (rec_Link *rec = lib().head; rec; rec = rec->next)
        if (!toOem(rec->source, sourcePage, msgBuf) || !toOem(rec->paramsNotes, sourcePage, msgBuf) ||
            !toOem(rec->note, sourcePage, msgBuf))
            return false;

    if (!lib().headerText[HdrTargetLanguage].empty()) {
        const int target = GetLangID();
        if (!supported(target)) {
            appendMsg(msgBuf, "Error: Non-supported Target Language.  Conversion failed.\r\n");
            appendMsg(msgBuf, "       Please check Target Language in XLIFF file.\r\n");
            return false;
        }
        const int targetPage = codePageOf(target);
        for (rec_Link *rec = lib().head; rec; rec = rec->next)
            if (!toOem(rec->target, targetPage, msgBuf))
                return false;
    }
    rememberLoadedNotes();
    return true;
}

bool convertRecordsToUtf8()
{
    const int sourcePage = codePageOf(GetSrcLangID());
    if (sourcePage < 0)
        return false;
    for (rec_Link *rec = lib().head; rec; rec = rec->next)
        if (!toUtf8(rec->source, sourcePage) || !toUtf8(rec->paramsNotes, sourcePage) ||
            !toUtf8(rec->note, sourcePage))
            return false;

    if (!lib().headerText[HdrTargetLanguage].empty()) {
        const int targetPage = codePageOf(GetLangID());
        if (targetPage < 0)
            return false;
        for (rec_Link *rec = lib().head; rec; rec = rec->next)
            if (!toUtf8(rec->target, targetPage))
                return false;
    }
    return true;
}

} // namespace pellora
