/* RecordConversion.cpp - every loaded record's texts from UTF-8 into its languages' code pages */
#include "RecordConversion.h"

#include "CodePages.h"
#include "LibraryState.h"
#include "MsgBuf.h"
#include "records/RecordList.h"

#include <cstring>
#include <string>

namespace pellora {
namespace {

/* Calls visit(rec) for the records in list order, or for the listed ones
   only; the first false stops. */
template <class Visit>
bool eachRecord(const std::vector<Record *> *only, Visit visit)
{
    if (only) {
        for (Record *rec : *only)
            if (!visit(*rec))
                return false;
        return true;
    }
    for (Record *rec = records().head; rec; rec = rec->next)
        if (!visit(*rec))
            return false;
    return true;
}

/* One text converted in a field-sized buffer, the way it would be in the
   record's public field, and stored back when it changed. */
bool toOem(Record &rec, TextField field, int page, char *msgBuf)
{
    const std::string_view text = rec.text(field);
    if (text.empty())
        return true;
    char buffer[REC_TEXT_SIZE];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    if (!textToOem(buffer, capacityOf(field), page, msgBuf))
        return false;
    const std::string_view converted(buffer);
    if (converted != text)
        storeText(rec, field, converted);
    return true;
}

/* Whether a language of the header (side "Source" or "Target") has a code
   page; the two lines that say it has none go to msgBuf. */
bool languageSupported(int langId, const std::string &side, char *msgBuf)
{
    if (codePageOf(langId) > 0)
        return true;
    appendMsg(msgBuf, "Error: Non-supported " + side + " Language.  Conversion failed.\r\n");
    appendMsg(msgBuf, "       Please check " + side + " Language in XLIFF file.\r\n");
    return false;
}

} // namespace

bool convertLoadedRecords(const UnplainRecords *unplain, char *msgBuf)
{
    /* A record left out converts to itself only where the page keeps plain
       texts; elsewhere every record is visited. */
    const auto only = [unplain](int page, const std::vector<Record *> UnplainRecords::*listed) {
        return unplain && pageKeepsPlainText(page) ? &(unplain->*listed) : nullptr;
    };
    if (!languageSupported(GetSrcLangID(), "Source", msgBuf))
        return false;
    const int sourcePage = codePageOf(GetSrcLangID());
    if (!eachRecord(only(sourcePage, &UnplainRecords::sourceSide), [&](Record &rec) {
            return toOem(rec, TextField::Source, sourcePage, msgBuf) &&
                   toOem(rec, TextField::ParamsNotes, sourcePage, msgBuf) &&
                   toOem(rec, TextField::Note, sourcePage, msgBuf);
        }))
        return false;
    if (lib().headerText[HdrTargetLanguage].empty())
        return true;
    if (!languageSupported(GetLangID(), "Target", msgBuf))
        return false;
    const int targetPage = codePageOf(GetLangID());
    return eachRecord(only(targetPage, &UnplainRecords::targets),
                      [&](Record &rec) { return toOem(rec, TextField::Target, targetPage, msgBuf); });
}

} // namespace pellora
