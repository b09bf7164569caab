/* SourceUsage.cpp - which records an update leaves alone, and which it drops as deleted */
#include "LibraryState.h"
#include "RecordList.h"
#include "RecordNode.h"
#include "SourceIndex.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace pellora {
namespace {

std::string_view keyOf(const rec_Link &rec, char *room)
{
    return sourceKey(sourceFileOf(rec), room);
}

/* The same comparison, name against name. */
bool sameSource(std::string_view a, std::string_view b)
{
    char roomA[SourceKeyLength], roomB[SourceKeyLength];
    return sourceKey(a, roomA) == sourceKey(b, roomB);
}

bool listed(const rec_Link &rec, const SrcName *list)
{
    for (const SrcName *src = list; src; src = src->next)
        if (src->name && sameSource(sourceFileOf(rec), baseName(src->name)))
            return true;
    return false;
}

/* Marks a record of the processed source that the run did not find again.
   A source processed twice has its records counted once. */
void markIfNotFound(rec_Link *rec)
{
    if (rec->flags & (RF_CURRENT | RF_DELETED))
        return;
    markDeleted(rec);
    ++lib().deletedCount;
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API void CheckUsage(int all, SrcName *list)
{
    using namespace pellora;
    try {
        std::unordered_set<std::string_view> processed;
        std::vector<std::string> keys;
        if (!all) {
            for (const SrcName *src = list; src; src = src->next)
                if (src->name) {
                    char room[SourceKeyLength];
                    keys.emplace_back(sourceKey(baseName(src->name), room));
                }
            processed.insert(keys.begin(), keys.end());
        }
        for (rec_Link *rec = lib().head; rec; rec = rec->next) {
            char room[SourceKeyLength];
            if (all || !processed.count(keyOf(*rec, room)))
                rec->flags |= RF_CURRENT;
        }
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
        char room[SourceKeyLength];
        const std::string_view key = sourceKey(baseName(srcPath), room);
        /* Marking changes no record's source file: the group stays as it is. */
        if (const std::vector<rec_Link *> *records = recordsOfSource(key)) {
            for (rec_Link *rec : *records)
                markIfNotFound(rec);
            return;
        }
        for (rec_Link *rec = lib().head; rec; rec = rec->next) {
            char recordRoom[SourceKeyLength];
            if (keyOf(*rec, recordRoom) == key)
                markIfNotFound(rec);
        }
    } catch (...) {
    }
}
