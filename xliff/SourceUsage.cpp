/* SourceUsage.cpp - which records an update leaves alone, and which it drops as deleted */
#include "LibraryState.h"
#include "records/PublicNodes.h"
#include "records/RecordList.h"
#include "records/SourceIndex.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace pellora {
namespace {

std::string_view keyOf(const Record &rec, char *room)
{
    return sourceKey(sourceFileOf(rec), room);
}

/* The same comparison, name against name. */
bool sameSource(std::string_view a, std::string_view b)
{
    char roomA[SourceKeyLength], roomB[SourceKeyLength];
    return sourceKey(a, roomA) == sourceKey(b, roomB);
}

bool listed(const Record &rec, const SrcName *list)
{
    for (const SrcName *src = list; src; src = src->next)
        if (src->name && sameSource(sourceFileOf(rec), baseName(src->name)))
            return true;
    return false;
}

void setFlags(Record &rec, int flags)
{
    if (rec.flags == flags)
        return;
    Fields fields = fieldsOf(rec);
    fields.flags = flags;
    changeRecord(rec, fields);
}

/* Marks a record of the processed source that the run did not find again.
   A source processed twice has its records counted once. */
void markIfNotFound(Record &rec)
{
    if (rec.flags & (RF_CURRENT | RF_DELETED))
        return;
    setFlags(rec, rec.flags | RF_DELETED);
    ++lib().deletedCount;
}

} // namespace
} // namespace pellora

using namespace pellora;

extern "C" PELLORA_API void CheckUsage(int all, SrcName *list)
{
    try {
        takeInEveryNode();
    } catch (...) {
        /* No memory for a changed text: the records stay as the library had them. */
    }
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
        for (Record *rec = records().head; rec; rec = rec->next) {
            char room[SourceKeyLength];
            if (all || !processed.count(keyOf(*rec, room)))
                setFlags(*rec, rec->flags | RF_CURRENT);
        }
    } catch (...) {
        /* No memory for the name set: compare name by name instead. */
        for (Record *rec = records().head; rec; rec = rec->next)
            if (all || !listed(*rec, list))
                setFlags(*rec, rec->flags | RF_CURRENT);
    }
}

extern "C" PELLORA_API void CheckDeletedMessage(const char *srcPath)
{
    if (!srcPath)
        return;
    try {
        takeInHandedOut();
        char room[SourceKeyLength];
        const std::string_view key = sourceKey(baseName(srcPath), room);
        const std::vector<Record *> *found = recordsOfSource(key);
        if (found && anyHandedOut()) {
            /* Changes made through the nodes of these records come first;
               one may even name another source now. */
            const std::vector<Record *> filed = *found;
            for (Record *rec : filed)
                takeIn(*rec);
            found = recordsOfSource(key);
        }
        if (found) {
            /* Marking changes no record's source file: the group stays as it is. */
            for (Record *rec : *found)
                markIfNotFound(*rec);
            return;
        }
        for (Record *rec = records().head; rec; rec = rec->next) {
            char recordRoom[SourceKeyLength];
            if (keyOf(*rec, recordRoom) == key)
                markIfNotFound(*rec);
        }
    } catch (...) {
    }
}
