/* ChangeEntries.cpp - change entries: allocation, lending to the host, freeing */
#include "ChangeEntries.h"

#include "ModList.h"

#include <cstdlib>
#include <cstring>

namespace plugins {

// calloc zeroes every pointer, so FreeChangeEntry on a partly filled entry frees only what was
// set. Answers null when memory runs out.
EntryPtr newChangeEntry() { return EntryPtr(static_cast<ChangeEntry *>(std::calloc(1, sizeof(ChangeEntry)))); }

char *copyString(std::string_view text)
{
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy) {
        // An empty view may have a null data(), so the copy is skipped and only the zero is
        // written.
        if (!text.empty())
            std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    return copy;
}

int lendEntry(HandlerEntryCallback callback, EntryPtr &entry)
{
    // Set before the call so the host can clear it to decline ownership.
    entry->flags |= EntryLent;
    const int result = callback(entry.get());
    if (entry->flags & EntryLent) {
        // The host keeps the entry with the flag cleared. release drops it here without freeing.
        entry->flags &= ~EntryLent;
        (void)entry.release(); /* the host's now */
    } else {
        entry.reset();
    }
    return result;
}

} // namespace plugins

void FreeChangeEntry(ChangeEntry *entry)
{
    if (!entry)
        return;
    // The strings and mods may be null in an entry that is only partly built.
    std::free(entry->dn);
    std::free(entry->newRdn);
    std::free(entry->newSuperior);
    FreeModList(entry->mods);
    std::free(entry);
}
