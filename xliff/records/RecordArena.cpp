/* RecordArena.cpp - chunks of fresh pages, committed as they are reached and given back together
 *
 * A chunk is mapped fresh, and its pages are committed with one madvise
 * for every 64 KB, on the caller's thread, as the list reaches them: a page
 * fault for each 4 KB page costs the kernel more, and a whole chunk
 * committed at once is out of the cache again by the time it is written.
 * Chunks grow from 64 KB to 1 MB, so a list of a few records costs little,
 * and what the newest chunk holds unused at the end is at most 1 MB
 * (uncommitted but for its next 64 KB). The first chunk outlives its list
 * (reset): a small file loaded after another costs no mapping at all. A
 * record is cleared as it is made, so reused memory is as good as fresh.
 */
#include "RecordArena.h"

#include "Record.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

namespace pellora {
namespace {

constexpr size_t FirstChunk = 64 * 1024;
constexpr size_t LargestChunk = 1024 * 1024;
constexpr size_t CommitStep = 64 * 1024;

/* Kernels before 5.14 do not know MADV_POPULATE_WRITE; their pages are
   then committed as they are first written. */
std::atomic<bool> populateUnknown{false};

void commitPages(void *start, size_t size)
{
    if (populateUnknown.load(std::memory_order_relaxed))
        return;
    if (madvise(start, size, MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
        populateUnknown.store(true, std::memory_order_relaxed);
    /* Out of memory here shows as a failure of a later mapping, or as the
       system's own answer to the first write: a commit is no promise. */
}

} // namespace

void RecordArena::addChunk(size_t atLeast)
{
    size_t size = m_chunks.empty() ? FirstChunk : std::min(m_chunks.back().size * 2, LargestChunk);
    size = std::max(size, atLeast);
    m_chunks.reserve(m_chunks.size() + 1); /* before the mapping: nothing to undo if it throws */
    void *start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();
    m_chunks.push_back({start, size});
    m_free = static_cast<char *>(start);
    m_committed = m_free;
    m_left = size;
}

void *RecordArena::take(size_t size, size_t align)
{
    const size_t pad = (align - reinterpret_cast<uintptr_t>(m_free) % align) % align;
    if (!m_free || pad + size > m_left) {
        addChunk(size);
        return take(size, align);
    }
    char *at = m_free + pad;
    m_free = at + size;
    m_left -= pad + size;
    if (m_free > m_committed) {
        /* The next pages, committed a few at a time: just before they are
           written, they are still in the cache the kernel cleared them in. */
        const size_t step = std::max<size_t>(CommitStep, static_cast<size_t>(m_free - m_committed));
        const size_t length = std::min(step, m_left + static_cast<size_t>(m_free - m_committed));
        commitPages(m_committed, length);
        m_committed += length;
    }
    return at;
}

Record *RecordArena::newRecord()
{
    /* Every field 0, every text null until the list points it at "". */
    return new (take(sizeof(Record), alignof(Record))) Record{};
}

const char *RecordArena::copyText(std::string_view text)
{
    if (text.empty())
        return "";
    char *copy = static_cast<char *>(take(text.size() + 1, 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

void RecordArena::reset() noexcept
{
    if (m_chunks.empty())
        return;
    const Chunk first = m_chunks.front();
    for (size_t i = 1; i < m_chunks.size(); ++i)
        munmap(m_chunks[i].start, m_chunks[i].size);
    m_chunks.resize(1);
    m_free = static_cast<char *>(first.start);
    m_committed = m_free; /* committed already: the next commit costs no fault */
    m_left = first.size;
}

void RecordArena::release() noexcept
{
    for (const Chunk &chunk : m_chunks)
        munmap(chunk.start, chunk.size);
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_free = nullptr;
    m_left = 0;
}

} // namespace pellora
