/* RecordConversion.cpp - every record's texts from UTF-8 into its languages' code pages after reading, and back before writing */
#include "LibraryState.h"

#include "MsgBuf.h"
#include "RecordNode.h"

#include <string>

namespace pellora {
namespace {

bool supported(int langId) { return codePageOf(langId) > 0; }

/* Calls visit(rec) for the records in list order, or for the listed ones
   only; the first false stops. */
template <class Visit>
bool eachRecord(const std::vector<rec_Link *> *only, Visit visit)
{
    if (only) {
        for (rec_Link *rec : *only)
            if (!visit(rec))
                return false;
        return true;
    }
    for (rec_Link *rec = lib().head; rec; rec = rec->next)
        if (!visit(rec))
            return false;
    return true;
}

/* Every record's texts in the source language (source, paramsNotes, note)
   through convert(field, page); targetTexts the same for the targets. The
   first failure stops. */
template <class Convert>
bool sourceTexts(int page, Convert convert, const std::vector<rec_Link *> *only = nullptr)
{
    return eachRecord(only, [&](rec_Link *rec) {
        return convert(rec->source, page) && convert(rec->paramsNotes, page) &&
               convert(rec->note, page);
    });
}

template <class Convert>
bool targetTexts(int page, Convert convert, const std::vector<rec_Link *> *only = nullptr)
{
    return eachRecord(only, [&](rec_Link *rec) { return convert(rec->target, page); });
}

bool hasTarget() { return !lib().headerText[HdrTargetLanguage].empty(); }

auto toOem(char *msgBuf)
{
    return [msgBuf](auto &field, int page) {
        return field[0] == '\0' || textToOem(field, sizeof field, page, msgBuf);
    };
}

/* Whether a language of the header (side "Source" or "Target") has a code
   page; the two lines that say it has none go to msgBuf. */
bool languageSupported(int langId, const std::string &side, char *msgBuf)
{
    if (supported(langId))
        return true;
    appendMsg(msgBuf, "Error: Non-supported " + side + " Language.  Conversion failed.\r\n");
    appendMsg(msgBuf, "       Please check " + side + " Language in XLIFF file.\r\n");
    return false;
}

bool sourceSupported(char *msgBuf) { return languageSupported(GetSrcLangID(), "Source", msgBuf); }
bool targetSupported(char *msgBuf) { return languageSupported(GetLangID(), "Target", msgBuf); }

/* The notes as they came from the file are in stored form already; they
   are remembered so that normalisation before writing leaves them alone
   unless the run replaced them. */
void rememberLoadedNotes(const std::vector<rec_Link *> *only = nullptr)
{
    eachRecord(only, [](rec_Link *rec) {
        rememberNotesAsRead(rec);
        return true;
    });
}

} // namespace

bool convertRecordsToOem(char *msgBuf)
{
    if (!sourceSupported(msgBuf) || !sourceTexts(codePageOf(GetSrcLangID()), toOem(msgBuf)))
        return false;
    if (hasTarget() &&
        (!targetSupported(msgBuf) || !targetTexts(codePageOf(GetLangID()), toOem(msgBuf))))
        return false;
    rememberLoadedNotes();
    return true;
}

bool convertLoadedRecordsToOem(const UnplainRecords &unplain, char *msgBuf)
{
    /* A record left out converts to itself only where the page keeps plain
       texts; elsewhere every record is visited. */
    const auto onlyWhereKept = [](int page, const std::vector<rec_Link *> &listed) {
        return pageKeepsPlainText(page) ? &listed : nullptr;
    };
    const std::vector<rec_Link *> *sources = nullptr;
    bool ok = sourceSupported(msgBuf);
    if (ok) {
        const int page = codePageOf(GetSrcLangID());
        sources = onlyWhereKept(page, unplain.sourceSide);
        ok = sourceTexts(page, toOem(msgBuf), sources);
    }
    if (ok && hasTarget()) {
        ok = targetSupported(msgBuf);
        if (ok) {
            const int page = codePageOf(GetLangID());
            ok = targetTexts(page, toOem(msgBuf), onlyWhereKept(page, unplain.targets));
        }
    }
    if (!ok) {
        eachRecord(nullptr, [](rec_Link *rec) {
            shadowOf(rec).notesFromFile = false;
            return true;
        });
        return false;
    }
    /* The notes of the records left out were remembered as stored. */
    rememberLoadedNotes(sources);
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
