/* FreshPages.h - record-sized slots in fresh pages, mapped in blocks as the library maps its records */
#pragma once

#include "Pellora.h"

#include <sys/mman.h>

#include <cstddef>
#include <vector>

/* The memory baseline of the benchmarks: what committing a list's records
   costs alone. Slots are all zero and cost nothing until written, as the
   library's own nodes (xliff/RecordArena.cpp). */
class FreshPages {
public:
    FreshPages() = default;
    FreshPages(const FreshPages &) = delete;
    FreshPages &operator=(const FreshPages &) = delete;
    ~FreshPages() { release(); }

    /* The next slot, or null when no block can be mapped. */
    rec_Link *next()
    {
        if (m_left == 0) {
            void *b = mmap(nullptr, BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (b == MAP_FAILED)
                return nullptr;
            m_blocks.push_back(b);
            m_next = static_cast<char *>(b);
            m_left = PerBlock;
        }
        auto *slot = reinterpret_cast<rec_Link *>(m_next);
        m_next += SlotSize;
        --m_left;
        return slot;
    }

    /* Gives every block back, as CleanUp does. */
    void release()
    {
        for (void *b : m_blocks)
            munmap(b, BlockSize);
        m_blocks.clear();
        m_left = 0;
    }

private:
    static constexpr size_t PerBlock = 256;
    static constexpr size_t SlotSize = (sizeof(rec_Link) + 64 + 15) / 16 * 16;
    static constexpr size_t BlockSize = SlotSize * PerBlock;
    std::vector<void *> m_blocks;
    char *m_next = nullptr;
    size_t m_left = 0;
};
