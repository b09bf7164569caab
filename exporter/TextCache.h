/* TextCache.h - texts already written to a message file, found again by content */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace exporter {

/* The cache keeps no copies: it remembers where each text stands in the
   bytes written so far, and compares against those bytes. Lookups and
   additions cost the length of the text, so a file of many messages is
   built in time linear in its size. */
class TextCache {
public:
    /* The offset of a text equal byte for byte to one added before.
       written holds the file's bytes so far; every added text is in it. */
    std::optional<uint32_t> find(std::string_view text, std::string_view written) const;

    /* Remembers that text is written at offset (about to be, by the
       caller). Returns false when memory ran out; the cache is then
       emptied, as nothing will be looked up in it again. */
    bool add(std::string_view text, uint32_t offset);

    void clear();

private:
    struct Entry {
        size_t hash = 0;
        uint32_t offset = 0;
        uint32_t length = Empty;
    };
    static constexpr uint32_t Empty = UINT32_MAX;

    void grow();

    std::vector<Entry> m_entries; /* open addressing, a power of two in size */
    size_t m_used = 0;
};

} // namespace exporter
