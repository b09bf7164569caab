/* SourceUsage.cpp - which records an update leaves alone, and which it drops as deleted */
#include "LibraryState.h"
#include "RecordNode.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

namespace pellora {
namespace {

/* Source file names are compared on their first 50 characters, ignoring
   letter case. */
constexpr size_t ComparedLength = 50;

/* The part of a path after its last directory separator. */
std::string_view baseName(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/* The form in which two names compare equal exactly when they name the
   same source file. */
std::string matchKey(std::string_view name)
{
    std::string key(name.substr(0, ComparedLength));
    for (char &c : key)
        c = lower(c);
    return key;
}

std::string_view sourceFile(const rec_Link &rec)
{
    return fieldText(rec.srcFile, sizeof rec.srcFile);
}

std::string recordKey(const rec_Link &rec) { return matchKey(sourceFile(rec)); }

/* The same comparison, name against name. */
bool sameSource(std::string_view a, std::string_view b)
{
    a = a.substr(0, ComparedLength);
    b = b.substr(0, ComparedLength);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool listed(const rec_Link &rec, const SrcName *list)
{
    for (const SrcName *src = list; src; src = src->next)
        if (src->name && sameSource(sourceFile(rec), baseName(src->name)))
            return true;
    return false;
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API void CheckUsage(int all, SrcName *list)
{
    using namespace pellora;
    try {
        std::unordered_set<std::string> processed;
        if (!all)
            for (const SrcName *src = list; src; src = src->next)
                if (src->name)
                    processed.insert(matchKey(baseName(src->name)));
        for (rec_Link *rec = lib().head; rec; rec = rec->next)
            if (all || !processed.count(recordKey(*rec)))
                rec->flags |= RF_CURRENT;
    } catch (...) {
        /* No memory for the name set: compare name by name instead. */
        for (rec_Link *rec = lib().head; rec; rec = rec->next)
            if (all || !listed(*rec, list))
                rec->flags |= RF_CURRENT;
    }
}

extern "C" PELLORA_API void CheckDeletedMessage(const char *srcPath)
{
    using namespace pellora;
    if (!srcPath)
        return;
    try {
        const std::string_view base = baseName(srcPath);
        for (rec_Link *rec = lib().head; rec; rec = rec->next) {
            /* A source processed twice has its records counted once. */
            if ((rec->flags & (RF_CURRENT | RF_DELETED)) || !sameSource(sourceFile(*rec), base))
                continue;
            markDeleted(rec);
            ++lib().deletedCount;
        }
    } catch (...) {
    }
}
