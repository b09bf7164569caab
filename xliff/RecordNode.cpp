/* RecordNode.cpp - allocation of list nodes and the hash that recognises an unchanged note */
#include "RecordNode.h"

#include <cstdlib>

namespace pellora {

rec_Link *allocateRecord() noexcept
{
    /* calloc, not new RecordNode{}: value-initialising would write all
       12 KB and commit every page of every record. Zero bytes are valid
       values for every field, and both types are implicit-lifetime. */
    return static_cast<rec_Link *>(std::calloc(1, sizeof(RecordNode)));
}

void freeRecord(rec_Link *rec) noexcept { std::free(rec); }

uint64_t textHash(std::string_view text)
{
    /* FNV-1a, 64 bits: only compares a note with itself later. */
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace pellora
