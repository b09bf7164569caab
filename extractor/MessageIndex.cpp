/* MessageIndex.cpp - finding the record a walk of the library's list would find, without the walk */
#include "MessageIndex.h"

#include "FileCase.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

// Ends a chain: the next index of the last entry in each chain, and the starting value of every
// link when an entry is created.
constexpr uint32_t None = UINT32_MAX;

// Folds ASCII capitals only, so any other byte, including non-ASCII letters, is kept as it is.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/* The form in which the library compares a record's file with a source. */
std::string fileKey(std::string_view name)
{
    // Only the first 50 characters count, so two names that agree on those, ignoring case, share
    // one file id and one unmatched count.
    std::string key(name.substr(0, 50));
    for (char &c : key)
        c = lower(c);
    return key;
}

uint64_t mix(uint64_t h, uint64_t v)
{
    // Folds v into h in the manner of boost's hash_combine, so the result depends on both values
    // and on their order.
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

uint64_t numberKey(char type, int number)
{
    // The type sits in bits 32 to 39 and the number fills the low 32 bits, so distinct type and
    // number pairs always give distinct keys; for example ('S', 5) gives 0x53 shifted left by 32,
    // plus 5.
    return (static_cast<uint64_t>(static_cast<unsigned char>(type)) << 32) |
           static_cast<uint32_t>(number);
}

uint64_t textKey(char type, std::string_view text)
{
    // Distinct texts can share this key, so findByText confirms each candidate with sameText.
    return mix(std::hash<std::string_view>{}(text), static_cast<unsigned char>(type));
}

uint64_t placeKey(std::string_view file, int line, std::string_view text)
{
    // The name is folded into this stack buffer, or into a heap string when it exceeds 256 bytes,
    // so names that differ only in ASCII letter case hash alike.
    char room[256];
    std::string longer;
    char *folded = room;
    if (file.size() > sizeof room) {
        longer.resize(file.size());
        folded = longer.data();
    }
    for (size_t i = 0; i < file.size(); ++i)
        folded[i] = lower(file[i]);
    uint64_t h = std::hash<std::string_view>{}(std::string_view(folded, file.size()));
    h = mix(h, static_cast<uint32_t>(line));
    return mix(h, std::hash<std::string_view>{}(text));
}

RecordFields fieldsOf(PelRecord *rec)
{
    // Value-initialized so that any field ReadRecord leaves alone reads as zero or null.
    RecordFields f{};
    ReadRecord(rec, &f);
    return f;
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

bool sameText(PelRecord *rec, const void *arg)
{
    const auto *a = static_cast<const TextArg *>(arg);
    const RecordFields r = fieldsOf(rec);
    // Confirms a hash hit on the real type and source text.
    return r.dataType == a->type && a->text == r.source;
}

bool samePlace(PelRecord *rec, const void *arg)
{
    const auto *a = static_cast<const PlaceArg *>(arg);
    const RecordFields r = fieldsOf(rec);
    // The place key leaves out the type, so a record of another type with the same place and text
    // can sit in the chain; it is filtered out here.
    return r.dataType == 'S' && r.lineNum == a->line && filecase::equalIgnoringCase(r.srcFile, a->file) &&
           a->text == r.source;
}

} // namespace

void MessageIndex::Heads::clear()
{
    // Swapping with an empty vector frees the slots, which clear() would keep; find then sees no
    // key at all.
    std::vector<Slot>().swap(m_slots);
    m_used = 0;
}

size_t MessageIndex::Heads::slotOf(uint64_t key) const
{
    /* Number keys are far from random: the multiplication spreads them
       (and the hashed keys alike) over the high bits. */
    const int bits = __builtin_ctzll(m_slots.size());
    // The size is a power of two, so bits is its base-two logarithm; with 16 slots the slot is the
    // top 4 bits of the product.
    return bits == 0 ? 0 : static_cast<size_t>((key * 0x9e3779b97f4a7c15ULL) >> (64 - bits));
}

void MessageIndex::Heads::rehash(size_t slots)
{
    // The new array is swapped in first because slotOf reads its size; each used old slot is then
    // probed into its new place.
    std::vector<Slot> old(slots, Slot{0, None, false});
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (!slot.used)
            continue;
        size_t i = slotOf(slot.key);
        while (m_slots[i].used)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void MessageIndex::Heads::reserve(size_t keys)
{
    /* At most 70% of the slots in use keeps the probes short. */
    size_t slots = 16;
    // Twelve keys, for example: 16 * 7 / 10 = 11 is below 12, so 32 slots (22 allowed).
    while (slots * 7 / 10 < keys)
        slots *= 2;
    // The table only grows; a smaller request keeps the current slots.
    if (slots > m_slots.size())
        rehash(slots);
}

uint32_t &MessageIndex::Heads::insert(uint64_t key, uint32_t index, bool &inserted)
{
    // Growing before probing means a free slot is certain, so the loop ends, and the returned
    // reference stays valid until the next insert.
    reserve(m_used + 1);
    const size_t mask = m_slots.size() - 1;
    size_t i = slotOf(key);
    for (; m_slots[i].used; i = (i + 1) & mask) {
        // A key seen before: its head is returned unchanged, and the caller links the new index in
        // front of it.
        if (m_slots[i].key == key) {
            inserted = false;
            return m_slots[i].head;
        }
    }
    m_slots[i] = Slot{key, index, true};
    ++m_used;
    inserted = true;
    return m_slots[i].head;
}

uint32_t *MessageIndex::Heads::find(uint64_t key)
{
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    // No slot is ever freed, so a probe may stop at the first unused slot.
    for (size_t i = slotOf(key); m_slots[i].used; i = (i + 1) & mask)
        if (m_slots[i].key == key)
            return &m_slots[i].head;
    return nullptr;
}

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

    /* Each record is read once, in list order; its keys are kept for the
       chains. Records of one file follow each other, so the file's id is
       looked up again only when the file changes. */
    struct Keys {
        uint64_t number, chain;
    };
    std::vector<Keys> keys;
    std::string lastFile;
    uint32_t lastFileId = None;
    for (PelRecord *rec = GetFirstRecord(); rec; rec = GetNextRecord(rec)) {
        const RecordFields r = fieldsOf(rec);
        // Matches the list walks, which skip current records.
        if (r.flags & RF_CURRENT)
            continue;
        // Records of one file follow each other, so the map is queried only when the name changes.
        if (lastFileId == None || lastFile != r.srcFile) {
            lastFile = r.srcFile;
            const auto [file, newFile] =
                m_fileIds.try_emplace(fileKey(lastFile), static_cast<uint32_t>(m_unmatched.size()));
            if (newFile)
                m_unmatched.push_back(0);
            lastFileId = file->second;
        }
        ++m_unmatched[lastFileId];
        m_entries.push_back({rec, false, None, None, None, lastFileId});
        keys.push_back({numberKey(r.dataType, r.msgNum),
                        byText ? textKey(r.dataType, r.source) : placeKey(r.srcFile, r.lineNum, r.source)});
    }
    m_byNumber.reserve(m_entries.size());
    // Only the chain of the chosen mode is filled; the other mode's finder returns null.
    Heads &heads = byText ? m_byText : m_byPlace;
    heads.reserve(m_entries.size());
    uint32_t Entry::*next = byText ? &Entry::nextText : &Entry::nextPlace;

    /* Pushing at the chain heads from the back leaves every chain in list order. */
    for (size_t i = m_entries.size(); i-- > 0;) {
        Entry &e = m_entries[i];
        const auto index = static_cast<uint32_t>(i);
        bool inserted = false;
        uint32_t &numberHead = m_byNumber.insert(keys[i].number, index, inserted);
        if (!inserted) {
            e.nextNumber = numberHead;
            numberHead = index;
        }
        uint32_t &chainHead = heads.insert(keys[i].chain, index, inserted);
        if (!inserted) {
            e.*next = chainHead;
            chainHead = index;
        }
    }
}

MessageIndex::Entry *MessageIndex::first(Heads &heads, uint64_t key, uint32_t Entry::*next,
                                         bool (*matches)(PelRecord *, const void *),
                                         const void *arg)
{
    uint32_t *head = heads.find(key);
    if (!head)
        return nullptr;
    /* Taken entries at the head are passed once and for all. */
    uint32_t i = *head;
    // Taken entries deeper in the chain stay linked and are only skipped.
    while (i != None && m_entries[i].taken)
        i = m_entries[i].*next;
    *head = i;
    for (; i != None; i = m_entries[i].*next) {
        Entry &e = m_entries[i];
        // No test is passed for numbers, because a number key is exact.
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
    // A file the index never saw has no unmatched records.
    return it != m_fileIds.end() && m_unmatched[it->second] > 0;
}

MessageIndex::Entry *MessageIndex::findByNumber(char type, int number)
{
    return first(m_byNumber, numberKey(type, number), &Entry::nextNumber, nullptr, nullptr);
}

MessageIndex::Entry *MessageIndex::findByText(char type, std::string_view stored)
{
    // The text chain was not filled when the index was built by place.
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
