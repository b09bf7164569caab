/* ChangeEntries.h - making, lending and freeing the change entries a handler hands its host */
#pragma once

#include "HandlerInterface.h"

#include <memory>
#include <string_view>

extern "C" {
/* Frees an entry, its strings and its modification list (null is ignored). */
void FreeChangeEntry(ChangeEntry *entry);
}

namespace plugins {

struct EntryDeleter {
    void operator()(ChangeEntry *entry) const { FreeChangeEntry(entry); }
};
using EntryPtr = std::unique_ptr<ChangeEntry, EntryDeleter>;

/* A zeroed entry, or null when memory ran out. */
EntryPtr newChangeEntry();

/* A zero-terminated malloc copy of text, or null when memory ran out. */
char *copyString(std::string_view text);

/* Hands entry to the host's callback and answers the callback's answer.
   The entry is lent: when the host leaves EntryLent set it keeps the
   entry (the flag is cleared and the entry forgotten here), otherwise the
   entry is freed after the call. Either way entry is empty afterwards. */
int lendEntry(HandlerEntryCallback callback, EntryPtr &entry);

} // namespace plugins
