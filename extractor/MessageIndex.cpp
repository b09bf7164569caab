/* MessageIndex.cpp - finding the record a walk of the library's list would find, without the walk */
#include "MessageIndex.h"

#include "FileCase.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr uint32_t None = UINT32_MAX;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/* The form in which the library compares a record's file with a source. */
std::string fileKey(std::string_view name)
{
    std::string key(name.substr(0, 50));
    for (char &c : key)
        c = lower(c);
    return key;
}

uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

uint64_t numberKey(char type, int number)
{
    return (static_cast<uint64_t>(static_cast<unsigned char>(type)) << 32) |
           static_cast<uint32_t>(number);
}

uint64_t textKey(char type, std::string_view text)
{
    return mix(std::hash<std::string_view>{}(text), static_cast<unsigned char>(type));
}

uint64_t placeKey(std::string_view file, int line, std::string_view text)
{
    std::string folded(file);
    for (char &c : folded)
        c = lower(c);
    uint64_t h = std::hash<std::string>{}(folded);
    h = mix(h, static_cast<uint32_t>(line));
    return mix(h, std::hash<std::string_view>{}(text));
}

std::string_view fieldText(const char *field, size_t size)
{
    return std::string_view(field, strnlen(field, size));
}

struct TextArg {
    char type;
    std::string_view text;
};

struct PlaceArg {
    std::string_view file;
    int line;
    std::string_view text;
};

bool sameText(const rec_Link *r, const void *arg)
{
    const auto *a = static_cast<const TextArg *>(arg);
    return r->dataType == a->type && a->text == fieldText(r->source, sizeof r->source);
}

bool samePlace(const rec_Link *r, const void *arg)
{
    const auto *a = static_cast<const PlaceArg *>(arg);
    return r->dataType == 'S' && r->lineNum == a->line &&
           filecase::equalIgnoringCase(fieldText(r->srcFile, sizeof r->srcFile), a->file) &&
           a->text == fieldText(r->source, sizeof r->source);
}

} // namespace

void MessageIndex::build(bool byText)
{
    m_entries.clear();
    m_byNumber.clear();
    m_byText.clear();
    m_byPlace.clear();
    m_fileIds.clear();
    m_unmatched.clear();
    m_byTextMode = byText;
    m_built = true;

    rec_Link *rec = nullptr;
    if (GetFirstLink(&rec))
        for (; rec; rec = rec->next)
            if (!(rec->flags & RF_CURRENT))
                m_entries.push_back({rec, false, None, None, None, 0});
    m_byNumber.reserve(m_entries.size());
    (byText ? m_byText : m_byPlace).reserve(m_entries.size());

    /* Pushing at the chain heads from the back leaves every chain in list order. */
    for (size_t i = m_entries.size(); i-- > 0;) {
        Entry &e = m_entries[i];
        const rec_Link *r = e.rec;
        const auto index = static_cast<uint32_t>(i);
        const auto [file, newFile] = m_fileIds.try_emplace(
            fileKey(fieldText(r->srcFile, sizeof r->srcFile)), static_cast<uint32_t>(m_unmatched.size()));
        if (newFile)
            m_unmatched.push_back(0);
        e.file = file->second;
        ++m_unmatched[e.file];
        auto [num, newNum] = m_byNumber.try_emplace(numberKey(r->dataType, r->msgNum), index);
        if (!newNum) {
            e.nextNumber = num->second;
            num->second = index;
        }
        const std::string_view source = fieldText(r->source, sizeof r->source);
        const uint64_t key =
            byText ? textKey(r->dataType, source)
                   : placeKey(fieldText(r->srcFile, sizeof r->srcFile), r->lineNum, source);
        Heads &heads = byText ? m_byText : m_byPlace;
        uint32_t Entry::*next = byText ? &Entry::nextText : &Entry::nextPlace;
        auto [it, isNew] = heads.try_emplace(key, index);
        if (!isNew) {
            e.*next = it->second;
            it->second = index;
        }
    }
}

MessageIndex::Entry *MessageIndex::first(Heads &heads, uint64_t key, uint32_t Entry::*next,
                                         bool (*matches)(const rec_Link *, const void *),
                                         const void *arg)
{
    const auto it = heads.find(key);
    if (it == heads.end())
        return nullptr;
    /* Taken entries at the head are passed once and for all. */
    uint32_t i = it->second;
    while (i != None && m_entries[i].taken)
        i = m_entries[i].*next;
    if (i == None) {
        heads.erase(it);
        return nullptr;
    }
    it->second = i;
    for (; i != None; i = m_entries[i].*next) {
        Entry &e = m_entries[i];
        if (!e.taken && (!matches || matches(e.rec, arg)))
            return &e;
    }
    return nullptr;
}

bool MessageIndex::hasUnmatched(std::string_view path) const
{
    const size_t slash = path.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto it = m_fileIds.find(fileKey(base));
    return it != m_fileIds.end() && m_unmatched[it->second] > 0;
}

MessageIndex::Entry *MessageIndex::findByNumber(char type, int number)
{
    return first(m_byNumber, numberKey(type, number), &Entry::nextNumber, nullptr, nullptr);
}

MessageIndex::Entry *MessageIndex::findByText(char type, std::string_view stored)
{
    if (!m_byTextMode)
        return nullptr;
    const TextArg arg{type, stored};
    return first(m_byText, textKey(type, stored), &Entry::nextText, sameText, &arg);
}

MessageIndex::Entry *MessageIndex::findByPlace(std::string_view file, int line,
                                               std::string_view stored)
{
    if (m_byTextMode)
        return nullptr;
    const PlaceArg arg{file, line, stored};
    return first(m_byPlace, placeKey(file, line, stored), &Entry::nextPlace, samePlace, &arg);
}
