/* TextStore.cpp - chunks of pages for the texts made from a file */
#include "TextStore.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

namespace msgfile {
namespace {

constexpr size_t FirstChunk = 64 * 1024;
constexpr size_t LargestChunk = 2 * 1024 * 1024;
constexpr size_t Page = 4096;

} // namespace

TextStore::~TextStore()
{
    for (const Chunk &c : m_chunks)
        munmap(c.data, c.size);
}

char *TextStore::room(size_t size)
{
    // Reuses the last chunk when its unused rest fits. Otherwise a new chunk doubles the last one,
    // up to 2 MB, or is the request rounded up to whole pages if that is larger: a first request
    // of 5000 bytes maps 64 KB.
    if (!m_chunks.empty() && m_chunks.back().size - m_used >= size)
        return m_chunks.back().data + m_used;
    const size_t grown = m_chunks.empty() ? FirstChunk : std::min(2 * m_chunks.back().size, LargestChunk);
    const size_t chunk = std::max(grown, (size + Page - 1) / Page * Page);
    // Reserved before mapping, so that push_back cannot throw after mmap has succeeded and lose
    // the mapping.
    m_chunks.reserve(m_chunks.size() + 1);
    void *data = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    m_chunks.push_back({static_cast<char *>(data), chunk});
    // Any unkept tail of the previous chunk is left unused.
    m_used = 0;
    return m_chunks.back().data;
}

// Must not exceed the size last passed to room, or the next room would point past the chunk.
void TextStore::keep(size_t size) { m_used += size; }

} // namespace msgfile
