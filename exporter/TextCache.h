/* TextCache.h - texts already written to a message file, with their offsets */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace exporter {

/* Lookups and additions cost the length of the text, so a file of many
   messages is built in time linear in its size. */
class TextCache {
public:
    /* The offset of a text equal byte for byte to one added before. */
    std::optional<uint32_t> find(std::string_view text) const;

    /* Remembers text at offset. Returns false when memory ran out; the cache
       is then emptied, as nothing will be looked up in it again. */
    bool add(std::string_view text, uint32_t offset);

    void clear();

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> m_offsets;
};

} // namespace exporter
