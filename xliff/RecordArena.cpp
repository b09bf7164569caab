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
 *
 * The pages a record writes still cost the kernel a fault each when first
 * written. Once a run has filled part of its first block, a helper thread
 * (BlockSupply.cpp) maps the next blocks ahead and commits in each the
 * pages its records will write: for records like the ones lately handed
 * out, with a translation or without. The reader then finds them ready.
 */
#include "BlockSupply.h"
#include "RecordNode.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace pellora {
namespace {

constexpr size_t Align = alignof(std::max_align_t);
constexpr size_t NodeSize = (sizeof(RecordNode) + Align - 1) / Align * Align;
constexpr size_t NodesPerBlock = 256; /* about 3 MB */
constexpr size_t BlockSize = NodeSize * NodesPerBlock;
/* How many nodes of a block are handed out before the arena looks at the
   ones before them and asks for the next blocks. */
constexpr size_t LookAt = 16;
constexpr size_t AheadMax = 4;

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
    void *block = blockSupply::take();
    if (!block)
        block = mmap(nullptr, BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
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

/* The pages of a block that hold the given byte ranges of its nodes. */
PageRanges pagesOf(std::initializer_list<std::pair<size_t, size_t>> inNode)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<bool> written(BlockSize / page + 1);
    for (size_t node = 0; node < NodesPerBlock; ++node)
        for (const auto &[from, to] : inNode)
            for (size_t p = (node * NodeSize + from) / page; p <= (node * NodeSize + to - 1) / page; ++p)
                written[p] = true;
    PageRanges ranges;
    for (size_t p = 0; p < written.size(); ++p) {
        if (!written[p])
            continue;
        const size_t from = p * page;
        while (p < written.size() && written[p])
            ++p;
        ranges.emplace_back(from, std::min(p * page, BlockSize) - from);
    }
    return ranges;
}

/* What every record writes: its numbers and file name, the start of its
   source text, and the fields after the texts. A translated one also the
   start of its target; pages holding only the tails of texts and notes
   are left to whoever writes them. */
bool configureSupply() noexcept
try {
    using Range = std::pair<size_t, size_t>;
    const Range head{0, offsetof(rec_Link, paramsNotes) + 1};
    const Range source{offsetof(rec_Link, source), offsetof(rec_Link, source) + 1};
    const Range target{offsetof(rec_Link, target), offsetof(rec_Link, target) + 1};
    const Range tail{offsetof(rec_Link, lengthPreceded), sizeof(RecordNode)};
    blockSupply::configure(BlockSize, pagesOf({head, source, tail}), pagesOf({head, source, target, tail}));
    return true;
} catch (...) {
    return false; /* no memory for the lists: the arena maps its own blocks */
}

bool handedOut(const RecordNode *node)
{
#if defined(__SANITIZE_ADDRESS__)
    return !__asan_address_is_poisoned(node->link.target);
#else
    (void)node;
    return true;
#endif
}

/* Called when LookAt nodes of the newest block are out: the nodes before
   the last tell whether the records of this run carry translations. The
   helper keeps as many blocks ready as are in use, up to AheadMax, and
   never more than the record budget could fill. */
void askForBlocks(Arena &a) noexcept
{
    static const bool configured = configureSupply();
    if (!configured)
        return;
    const char *block = static_cast<const char *>(a.blocks.back());
    bool translated = false;
    for (size_t i = LookAt / 2; i < LookAt - 1; ++i) {
        const auto *node = reinterpret_cast<const RecordNode *>(block + i * NodeSize);
        if (handedOut(node) && node->link.target[0] != '\0')
            translated = true;
    }
    const size_t budgetBlocks = (recordBudget() + NodesPerBlock - 1) / NodesPerBlock;
    const size_t used = a.blocks.size();
    size_t ahead = std::min(used, AheadMax);
    ahead = used >= budgetBlocks ? 0 : std::min(ahead, budgetBlocks - used);
    blockSupply::keepAhead(ahead, translated);
}

void releaseBlocks(Arena &a) noexcept
{
    blockSupply::stop();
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
        if (a.unusedCount == NodesPerBlock - LookAt)
            askForBlocks(a);
    }
    ++a.live;
    return &node->link;
}

void stopBlocksAhead() noexcept { blockSupply::stop(); }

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
