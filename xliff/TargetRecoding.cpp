/* TargetRecoding.cpp - translations recoded when the target language changes */
#include "TargetRecoding.h"

#include "LibraryState.h"

#include <cstring>
#include <string>
#include <vector>

namespace pellora {
namespace {

/* The held text as UTF-8. */
bool toUtf8(const rec_Link &rec, int langId, std::string &out)
{
    // The target field need not be terminated; strnlen stops at the end of the field.
    const std::string_view held(rec.target, strnlen(rec.target, sizeof rec.target));
    if (langId == LANG_NONE) {
        out.assign(held);
        return true;
    }
    return oemToUtf8(held, codePageOf(langId), out);
}

/* The UTF-8 text as it is held under langId. */
bool fromUtf8(const std::string &utf8, int langId, std::string &out)
{
    if (langId == LANG_NONE) {
        out = utf8;
        return true;
    }
    /* The conversion works in place and never lengthens the text. */
    std::vector<char> work(utf8.begin(), utf8.end());
    work.push_back('\0');
    if (!textToOem(work.data(), work.size(), codePageOf(langId), nullptr))
        return false;
    out.assign(work.data());
    return true;
}

// A language counts as known when it is none or has a positive code page.
bool known(int langId) { return langId == LANG_NONE || codePageOf(langId) > 0; }

} // namespace

bool recodeTargets(int oldLangId, int newLangId)
{
    if (oldLangId == newLangId)
        return true;
    // Two languages on one code page hold bytes alike, so nothing changes. An empty list has
    // nothing to recode either.
    const bool samePage = oldLangId != LANG_NONE && newLangId != LANG_NONE &&
                          codePageOf(oldLangId) == codePageOf(newLangId);
    if (samePage || !lib().head)
        return true;
    if (!known(oldLangId) || !known(newLangId))
        return false;

    // Every result is gathered before any is written, so a failure on any record returns with
    // every record as it was.
    std::vector<std::pair<rec_Link *, std::string>> recoded;
    std::string utf8;
    for (rec_Link *rec = lib().head; rec; rec = rec->next) {
        if (rec->target[0] == '\0')
            continue;
        std::string text;
        // The result must leave room for its terminator: a field of N bytes takes at most N-1.
        if (!toUtf8(*rec, oldLangId, utf8) || !fromUtf8(utf8, newLangId, text) ||
            text.size() >= sizeof rec->target)
            return false;
        recoded.emplace_back(rec, std::move(text));
    }
    for (auto &[rec, text] : recoded)
        std::memcpy(rec->target, text.c_str(), text.size() + 1);
    return true;
}

} // namespace pellora
