/* SourceIndex.h - the records of each source file, so that one file's records are found without a walk */
#pragma once

#include "Record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellora {

/* Source file names are compared on their first 50 characters, ignoring
   letter case. */
constexpr size_t SourceKeyLength = 50;

/* The form in which two names are equal exactly when they name the same
   source file: the first 50 characters, ASCII letters in lower case. Uses
   `room`, which must hold SourceKeyLength characters. */
std::string_view sourceKey(std::string_view name, char *room);

/* The part of a path after its last directory separator. */
std::string_view baseName(std::string_view path);

/* A record's source file name, up to its terminator. */
std::string_view sourceFileOf(const Record &rec);

/* The records of the list grouped by the key of their srcFile, each
   group in no particular order. A record is filed under the name it had
   when it was filed; refile follows a change. Every operation that adds
   may throw std::bad_alloc; the caller then clears the index. */
class SourceIndex {
public:
    bool built() const { return m_built; }
    void clear();

    /* Files every record from head on. */
    void build(Record *head);

    void add(Record *rec);
    /* Takes out a record the index holds, before it leaves the list. */
    void remove(Record *rec) noexcept;
    /* Files a record again when its srcFile names another source now. */
    void refile(Record *rec);

    /* The records filed under key (a sourceKey), or null when none is. */
    const std::vector<Record *> *recordsOf(std::string_view key) const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    uint32_t bucketFor(const Record &rec);

    std::unordered_map<std::string, uint32_t, KeyHash, std::equal_to<>> m_bucketOf;
    std::vector<std::vector<Record *>> m_buckets;
    bool m_built = false;
};

} // namespace pellora
