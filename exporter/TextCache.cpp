/* TextCache.cpp - the text cache that lets identical messages share one text */
#include "TextCache.h"

#include <new>

namespace exporter {

std::optional<uint32_t> TextCache::find(std::string_view text) const
{
    const auto it = m_offsets.find(text);
    if (it == m_offsets.end())
        return std::nullopt;
    return it->second;
}

bool TextCache::add(std::string_view text, uint32_t offset)
{
    try {
        m_offsets.emplace(std::string(text), offset);
        return true;
    } catch (const std::bad_alloc &) {
        clear();
        return false;
    }
}

void TextCache::clear() { std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>>().swap(m_offsets); }

} // namespace exporter
