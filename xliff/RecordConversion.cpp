/* RecordConversion.cpp - every record's texts from UTF-8 into its languages' code pages after reading, and back before writing */
#include "LibraryState.h"

#include "MsgBuf.h"
#include "RecordNode.h"

namespace pellora {
namespace {

bool supported(int langId) { return codePageOf(langId) > 0; }

/* Every record's texts in the source language (source, paramsNotes, note)
   through convert(field, page); targetTexts the same for the targets. The
   first failure stops. */
template <class Convert>
bool sourceTexts(int page, Convert convert)
{
    for (rec_Link *rec = lib().head; rec; rec = rec->next)
        if (!convert(rec->source, page) || !convert(rec->paramsNotes, page) ||
            !convert(rec->note, page))
            return false;
    return true;
}

template <class Convert>
bool targetTexts(int page, Convert convert)
{
    for (rec_Link *rec = lib().head; rec; rec = rec->next)
        if (!convert(rec->target, page))
            return false;
    return true;
}

bool hasTarget() { return !lib().headerText[HdrTargetLanguage].empty(); }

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
    const auto toOem = [msgBuf](auto &field, int page) {
        return field[0] == '\0' || textToOem(field, sizeof field, page, msgBuf);
    };
    const int source = GetSrcLangID();
    if (!supported(source)) {
        appendMsg(msgBuf, "Error: Non-supported Source Language.  Conversion failed.\r\n");
        appendMsg(msgBuf, "       Please check Source Language in XLIFF file.\r\n");
        return false;
    }
    if (!sourceTexts(codePageOf(source), toOem))
        return false;
    if (hasTarget()) {
        const int target = GetLangID();
        if (!supported(target)) {
            appendMsg(msgBuf, "Error: Non-supported Target Language.  Conversion failed.\r\n");
            appendMsg(msgBuf, "       Please check Target Language in XLIFF file.\r\n");
            return false;
        }
        if (!targetTexts(codePageOf(target), toOem))
            return false;
    }
    rememberLoadedNotes();
    return true;
}

bool convertRecordsToUtf8()
{
    const auto toUtf8 = [](auto &field, int page) {
        return field[0] == '\0' || textToUtf8(field, sizeof field, page);
    };
    const int source = GetSrcLangID();
    if (!supported(source) || !sourceTexts(codePageOf(source), toUtf8))
        return false;
    if (!hasTarget())
        return true;
    const int target = GetLangID();
    return supported(target) && targetTexts(codePageOf(target), toUtf8);
}

} // namespace pellora
