/* TextCache.cpp - the text cache that lets identical messages share one text */
#include "TextCache.h"

#include <functional>
#include <new>

namespace exporter {
namespace {

size_t hashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

} // namespace

std::optional<uint32_t> TextCache::find(std::string_view text, std::string_view written) const
{
    if (m_entries.empty())
        return std::nullopt;
    const size_t hash = hashOf(text);
    const size_t mask = m_entries.size() - 1;
    // This is linear probing. The loop always meets an Empty entry, because add keeps the table at
    // most half full.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry &e = m_entries[i];
        if (e.length == Empty)
            return std::nullopt;
        // Hash and length are checked first, so the byte comparison runs only for likely matches.
        if (e.hash == hash && e.length == text.size() && written.substr(e.offset, e.length) == text)
            return e.offset;
    }
}

bool TextCache::add(std::string_view text, uint32_t offset)
{
    try {
        // The first add grows the empty table to 1,024 entries. With 512 entries in use, the next
        // add (2 × 513 > 1,024) doubles the table to 2,048.
        if (2 * (m_used + 1) > m_entries.size())
            grow();
    } catch (const std::bad_alloc &) {
        clear();
        return false;
    }
    const size_t hash = hashOf(text);
    const size_t mask = m_entries.size() - 1;
    size_t i = hash & mask;
    // An equal text that was added before gets a second entry, because add does not look for it.
    while (m_entries[i].length != Empty)
        i = (i + 1) & mask;
    m_entries[i] = {hash, offset, static_cast<uint32_t>(text.size())};
    ++m_used;
    return true;
}

/* Doubles the table, at most half full afterwards. */
void TextCache::grow()
{
    std::vector<Entry> larger(m_entries.empty() ? 1024 : 2 * m_entries.size());
    const size_t mask = larger.size() - 1;
    for (const Entry &e : m_entries) {
        if (e.length == Empty)
            continue;
        // Entries are placed again by their stored hash, so no text is needed to rehash.
        size_t i = e.hash & mask;
        while (larger[i].length != Empty)
            i = (i + 1) & mask;
        larger[i] = e;
    }
    m_entries.swap(larger);
}

void TextCache::clear()
{
    std::vector<Entry>().swap(m_entries);
    m_used = 0;
}

} // namespace exporter
