/* MessageStore.cpp - messages made in blocks, texts packed in chunks, source file names kept once */
#include "MessageStore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include <sys/mman.h>

namespace edrane {

// Chunks come from malloc or aligned_alloc, and both are released with free.
void MessageStore::FreeChunk::operator()(char *chunk) const { std::free(chunk); }

XlfMessage *MessageStore::newMessage()
{
    // Chunks are freed without running any destructor, so a message must have nothing to destroy.
    static_assert(std::is_trivially_destructible_v<XlfMessage>, "messages are freed with their chunk");
    return new (allocate(sizeof(XlfMessage), alignof(XlfMessage))) XlfMessage;
}

/* A text is never longer than a few kilobytes, so every request fits a
   chunk of the largest size. A new chunk is malloc's, aligned for every
   type, so a request fits it whole. */
char *MessageStore::allocate(size_t bytes, size_t alignment)
{
    // skip pads m_free up to the alignment: an address ending in 0x13 with alignment 8 gives
    // misaligned 3 and skip 5. A null m_free gives skip 0.
    const size_t misaligned = reinterpret_cast<uintptr_t>(m_free) % alignment;
    const size_t skip = misaligned ? alignment - misaligned : 0;
    // When the request does not fit, the rest of the current chunk is left unused.
    if (bytes + skip > m_left) {
        size_t size = m_nextChunk;
        // Doubles the planned size until the request fits, never past ChunkSize: 64 KB planned and
        // 100 KB asked gives 128 KB.
        while (size < bytes && size < ChunkSize)
            size *= 2;
        // A request over ChunkSize, or an alignment beyond what malloc gives, cannot be served.
        if (bytes > size || alignment > alignof(std::max_align_t))
            throw std::bad_alloc();
        std::unique_ptr<char, FreeChunk> made(static_cast<char *>(
            size == ChunkSize ? std::aligned_alloc(ChunkSize, ChunkSize) : std::malloc(size)));
        if (!made)
            throw std::bad_alloc();
        char *chunk = made.get();
        m_chunks.push_back(std::move(made)); /* freed here if the list cannot grow */
        if (size == ChunkSize)
            ::madvise(chunk, ChunkSize, MADV_HUGEPAGE); /* a wish: without huge pages it changes nothing */
        m_free = chunk;
        m_left = size;
        // Successive chunks are 64 KB, 128 KB, 256 KB and so on, then 2 MB each.
        m_nextChunk = size < ChunkSize ? size * 2 : ChunkSize;
        // The retry always fits: the new chunk is aligned for every type, so skip is 0 and size is
        // at least bytes.
        return allocate(bytes, alignment);
    }
    char *at = m_free + skip;
    m_free = at + bytes;
    m_left -= bytes + skip;
    return at;
}

void MessageStore::setTexts(XlfMessage &message, std::string_view source, std::string_view target,
                            std::string_view note, std::string_view paramsNotes)
{
    // The four texts go into one block, each followed by a NUL; m_at holds the starts of the last
    // three and m_end the size. Source "ab", target "", note "x", params "" give a total of 7,
    // m_at {3, 4, 6} and m_end 7.
    const std::string_view texts[4] = {source, target, note, paramsNotes};
    size_t total = 0;
    for (std::string_view text : texts)
        total += text.size() + 1;
    char *at = allocate(total);
    message.m_texts = at;
    size_t offset = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            message.m_at[i - 1] = static_cast<uint16_t>(offset);
        std::memcpy(at + offset, texts[i].data(), texts[i].size());
        offset += texts[i].size();
        at[offset++] = '\0';
    }
    message.m_end = static_cast<uint16_t>(offset);
}

void MessageStore::setText(XlfMessage &message, XlfText which, std::string_view text)
{
    // These views point into the message's old block, which stays allocated until clear, so
    // copying from them into the new block reads valid memory.
    std::string_view texts[4] = {message.text(XlfText::Source), message.text(XlfText::Target),
                                 message.text(XlfText::Note), message.text(XlfText::ParamsNotes)};
    texts[static_cast<int>(which)] = text;
    setTexts(message, texts[0], texts[1], texts[2], texts[3]);
}

void MessageStore::setSrcFile(XlfMessage &message, std::string_view name)
{
    // An empty name takes a static empty literal and stores nothing.
    if (name.empty()) {
        message.m_srcFile = "";
        return;
    }
    // The same name as the previous call skips the hash lookup.
    if (name == m_lastName) {
        message.m_srcFile = m_lastNameAt;
        return;
    }
    auto found = m_names.find(name);
    if (found == m_names.end()) {
        // The name is copied into a chunk so the map key and every message's pointer stay valid
        // until clear, whatever happens to the caller's text.
        char *kept = allocate(name.size() + 1);
        std::memcpy(kept, name.data(), name.size());
        kept[name.size()] = '\0';
        found = m_names.emplace(std::string_view(kept, name.size()), kept).first;
    }
    m_lastName = found->first;
    m_lastNameAt = found->second;
    message.m_srcFile = found->second;
}

void MessageStore::clear()
{
    // m_names and m_lastName point into the chunks, so they are reset with them, and m_lastNameAt
    // goes back to a literal.
    m_chunks.clear();
    m_free = nullptr;
    m_left = 0;
    m_nextChunk = FirstChunkSize;
    m_names.clear();
    m_lastName = {};
    m_lastNameAt = "";
}

} // namespace edrane
