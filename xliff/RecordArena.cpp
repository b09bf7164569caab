/* RecordArena.cpp - where list nodes live: blocks of fresh pages, handed out in order and given back together
 *
 * A node's 12 KB are mostly empty: each text field holds a short text at
 * its start, or nothing. Memory the system maps fresh reads as zero, and a
 * page of it costs memory and the kernel's time only once a byte on it is
 * written. So nodes are carved from blocks mapped for them and a fresh node
 * is not cleared: a page that holds only empty field tails is never
 * committed. In a record without a translation that is the page between
 * its source text and its end, a third of the record; a create run of
 * 200,000 messages commits 1.6 GB instead of 2.4 GB. (malloc's memory may
 * hold old bytes, so every field start would have to be written, and with
 * it every page.)
 *
 * A freed node is kept and cleared when it is handed out again. When the
 * last node is freed (CleanUp), every block goes back to the system.
 */
#include "RecordNode.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace pellora {
namespace {

constexpr size_t Align = alignof(std::max_align_t);
constexpr size_t NodeSize = (sizeof(RecordNode) + Align - 1) / Align * Align;
constexpr size_t NodesPerBlock = 256; /* about 3 MB */
constexpr size_t BlockSize = NodeSize * NodesPerBlock;

struct Arena {
    std::vector<void *> blocks;
    char *unused = nullptr;        /* the newest block's first node never handed out */
    size_t unusedCount = 0;        /* never-used nodes from there to the block's end */
    RecordNode *freed = nullptr;   /* freed nodes, chained through link.next */
    size_t live = 0;               /* nodes handed out and not freed */
};

/* Made once and never destroyed, like the library state whose records it
   holds: CleanUp may run during static destruction. */
Arena &arena()
{
    static Arena *const a = new Arena;
    return *a;
}

bool addBlock(Arena &a) noexcept
{
    void *block = mmap(nullptr, BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return false;
    try {
        a.blocks.push_back(block);
    } catch (...) {
        munmap(block, BlockSize);
        return false;
    }
    /* Under AddressSanitizer a node is addressable only while it is handed out. */
    ASAN_POISON_MEMORY_REGION(block, BlockSize);
    a.unused = static_cast<char *>(block);
    a.unusedCount = NodesPerBlock;
    return true;
}

/* A record takes up to 12 KB however short its texts, so a file of empty
   trans-units (13 bytes each), or a source of millions of two-byte
   strings, asks for a thousand times its own size. Past a quarter of the
   machine's memory counted in whole nodes (half a million records on
   24 GB) a further record is refused as if memory had run out: the run
   ends with its out-of-memory line, not killed by the system with the
   user's other programs. */
size_t recordBudget() noexcept
{
    static const size_t budget = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        const size_t memory = pages > 0 && pageSize > 0
                                  ? static_cast<size_t>(pages) * static_cast<size_t>(pageSize)
                                  : size_t(8) << 30;
        return memory / 4 / NodeSize;
    }();
    return budget;
}

void releaseBlocks(Arena &a) noexcept
{
    for (void *block : a.blocks) {
        ASAN_UNPOISON_MEMORY_REGION(block, BlockSize);
        munmap(block, BlockSize);
    }
    a.blocks.clear();
    a.blocks.shrink_to_fit();
    a.unused = nullptr;
    a.unusedCount = 0;
    a.freed = nullptr;
}

} // namespace

rec_Link *allocateRecord() noexcept
{
    Arena &a = arena();
    if (a.live >= recordBudget())
        return nullptr;
    RecordNode *node;
    if (a.freed) {
        node = a.freed;
        ASAN_UNPOISON_MEMORY_REGION(node, NodeSize);
        a.freed = reinterpret_cast<RecordNode *>(node->link.next);
        std::memset(node, 0, sizeof *node);
    } else {
        if (a.unusedCount == 0 && !addBlock(a))
            return nullptr;
        node = reinterpret_cast<RecordNode *>(a.unused);
        ASAN_UNPOISON_MEMORY_REGION(node, NodeSize);
        a.unused += NodeSize;
        --a.unusedCount;
    }
    ++a.live;
    return &node->link;
}

void freeRecord(rec_Link *rec) noexcept
{
    if (!rec)
        return;
    Arena &a = arena();
    rec->next = reinterpret_cast<rec_Link *>(a.freed);
    a.freed = reinterpret_cast<RecordNode *>(rec);
    /* The chain pointer stays readable; the rest of the node is off limits. */
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char *>(rec) + sizeof(rec_Link), NodeSize - sizeof(rec_Link));
    ASAN_POISON_MEMORY_REGION(rec, offsetof(rec_Link, next));
    if (--a.live == 0)
        releaseBlocks(a);
}

} // namespace pellora
