/* SourceIndex.cpp - records grouped by source file name, kept in step with the list */
#include "SourceIndex.h"

#include "RecordNode.h"

namespace pellora {

// Lower-cases the ASCII letters of at most SourceKeyLength bytes of name into room, which must
// hold that many bytes; the key views room, so it lives only as long as room does. For example,
// "Main.C" gives "main.c".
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
    // Either separator ends the directory part, so "dir\sub/a.c" gives "a.c"; a path ending in a
    // separator gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view sourceFileOf(const rec_Link &rec)
{
    return fieldText(rec.srcFile, sizeof rec.srcFile);
}

void SourceIndex::clear()
{
    m_bucketOf.clear();
    m_buckets.clear();
    m_built = false;
}

void SourceIndex::build(rec_Link *head)
{
    clear();
    for (rec_Link *rec = head; rec; rec = rec->next)
        add(rec);
    // This is set only after every add has returned, so an add that throws leaves the index marked
    // as not built.
    m_built = true;
}

uint32_t SourceIndex::bucketFor(const rec_Link &rec)
{
    char room[SourceKeyLength];
    const std::string_view key = sourceKey(sourceFileOf(rec), room);
    const auto at = m_bucketOf.find(key);
    if (at != m_bucketOf.end())
        return at->second;
    // A new group's number is its place in m_buckets. If the map insert throws, the empty group is
    // dropped again, so the map and the groups stay in step.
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

void SourceIndex::add(rec_Link *rec)
{
    const uint32_t group = bucketFor(*rec);
    std::vector<rec_Link *> &records = m_buckets[group];
    records.push_back(rec);
    Shadow &shadow = shadowOf(rec);
    shadow.sourceGroup = group;
    shadow.sourceSlot = static_cast<uint32_t>(records.size() - 1);
}

void SourceIndex::remove(rec_Link *rec) noexcept
{
    const Shadow &shadow = shadowOf(rec);
    std::vector<rec_Link *> &records = m_buckets[shadow.sourceGroup];
    rec_Link *last = records.back();
    records[shadow.sourceSlot] = last;
    shadowOf(last).sourceSlot = shadow.sourceSlot;
    records.pop_back();
}

void SourceIndex::refile(rec_Link *rec)
{
    // If the key still leads to the same group, for example after a rename that only changes case
    // or bytes past the key length, nothing needs doing.
    if (bucketFor(*rec) == shadowOf(rec).sourceGroup)
        return;
    remove(rec);
    add(rec);
}

const std::vector<rec_Link *> *SourceIndex::recordsOf(std::string_view key) const
{
    const auto at = m_bucketOf.find(key);
    return at == m_bucketOf.end() ? nullptr : &m_buckets[at->second];
}

} // namespace pellora
