/* RecordNode.cpp - allocation of list nodes and the hash that recognises an unchanged note */
#include "RecordNode.h"

#include <cstdlib>
#include <unistd.h>

namespace pellora {
namespace {

/* A record takes 12 KB however short its texts, so a file of empty
   trans-units (13 bytes each), or a source of millions of two-byte
   strings, asks for a thousand times its own size. Past a quarter of the
   machine's memory (half a million records on 24 GB) a further record is
   refused as if memory had run out: the run ends with its out-of-memory
   line, not killed by the system with the user's other programs. */
size_t recordBudget() noexcept
{
    static const size_t budget = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        const size_t memory = pages > 0 && pageSize > 0
                                  ? static_cast<size_t>(pages) * static_cast<size_t>(pageSize)
                                  : size_t(8) << 30;
        return memory / 4 / sizeof(RecordNode);
    }();
    return budget;
}

size_t liveRecords = 0;

} // namespace

rec_Link *allocateRecord() noexcept
{
    if (liveRecords >= recordBudget())
        return nullptr;
    /* calloc, not new RecordNode{}: value-initialising would write all
       12 KB and commit every page of every record. Zero bytes are valid
       values for every field, and both types are implicit-lifetime. */
    auto *rec = static_cast<rec_Link *>(std::calloc(1, sizeof(RecordNode)));
    if (rec)
        ++liveRecords;
    return rec;
}

void freeRecord(rec_Link *rec) noexcept
{
    if (rec)
        --liveRecords;
    std::free(rec);
}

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
