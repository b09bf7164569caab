/* SourceIndex.cpp - records grouped by source file name, kept in step with the list */
#include "SourceIndex.h"

#include "Record.h"

namespace pellora {

// Copies at most SourceKeyLength characters into room, lowering only A to Z; the returned view
// points into room and lives no longer than it. Example: "Main.CPP" gives "main.cpp".
std::string_view sourceKey(std::string_view name, char *room)
{
    name = name.substr(0, SourceKeyLength);
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        room[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return std::string_view(room, name.size());
}

std::string_view baseName(std::string_view path)
{
    // "a/b\c.x" gives "c.x"; with no separator the whole path comes back, and a trailing separator
    // gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view sourceFileOf(const Record &rec) { return rec.text(TextField::SourceFile); }

void SourceIndex::clear()
{
    m_bucketOf.clear();
    m_buckets.clear();
    m_built = false;
}

void SourceIndex::build(Record *head)
{
    clear();
    for (Record *rec = head; rec; rec = rec->next)
        add(rec);
    m_built = true;
}

uint32_t SourceIndex::bucketFor(const Record &rec)
{
    char room[SourceKeyLength];
    const std::string_view key = sourceKey(sourceFileOf(rec), room);
    const auto at = m_bucketOf.find(key);
    if (at != m_bucketOf.end())
        return at->second;
    // A new key gets the next bucket index; if its map entry throws, that empty bucket is popped
    // again so map and buckets stay in step.
    const auto group = static_cast<uint32_t>(m_buckets.size());
    m_buckets.emplace_back();
    try {
        m_bucketOf.emplace(std::string(key), group);
    } catch (...) {
        m_buckets.pop_back();
        throw;
    }
    return group;
}

void SourceIndex::add(Record *rec)
{
    const uint32_t group = bucketFor(*rec);
    std::vector<Record *> &records = m_buckets[group];
    records.push_back(rec);
    rec->sourceGroup = group;
    rec->sourceSlot = static_cast<uint32_t>(records.size() - 1);
}

void SourceIndex::remove(Record *rec) noexcept
{
    // The bucket's last record moves into rec's slot before the pop, so removal needs no search;
    // when rec is itself the last, it is written over itself and popped.
    std::vector<Record *> &records = m_buckets[rec->sourceGroup];
    Record *last = records.back();
    records[rec->sourceSlot] = last;
    last->sourceSlot = rec->sourceSlot;
    records.pop_back();
}

void SourceIndex::refile(Record *rec)
{
    if (bucketFor(*rec) == rec->sourceGroup)
        return;
    remove(rec);
    add(rec);
}

const std::vector<Record *> *SourceIndex::recordsOf(std::string_view key) const
{
    // The transparent hash and equal_to<> let a string_view key be looked up without building a
    // std::string.
    const auto at = m_bucketOf.find(key);
    return at == m_bucketOf.end() ? nullptr : &m_buckets[at->second];
}

} // namespace pellora
