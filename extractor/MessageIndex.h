/* MessageIndex.h - finding the record a walk of the library's list would find, without the walk */
#pragma once

#include "PelloraRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/* The lookups of the message table are defined as walks over the record
   list: the first record in list order that qualifies, skipping records
   with RF_CURRENT. This index answers them in constant time.

   It holds the records that lack RF_CURRENT when it is built, chained per
   key in list order. That is enough: records added later carry RF_CURRENT
   from the start, and nothing clears the flag during a run, so they never
   qualify. A record leaves the index (take) when the table gives it
   RF_CURRENT. A taken record is never looked at again: a record that lost
   its number to an explicit-number add (and with it its place in the list)
   was deleted and already current. Insertions do not change the relative
   order of the records held. */
class MessageIndex {
public:
    /* One record held by the index. */
    struct Entry {
        PelRecord *rec;
        bool taken;
        uint32_t nextNumber, nextText, nextPlace;
        uint32_t file; /* of m_unmatched */
    };

    /* Indexes the library's records that lack RF_CURRENT: by type and
       number always, by type and source text when byText is set (-e), by
       file, line and source text otherwise. */
    void build(bool byText);
    bool built() const { return m_built; }

    /* The first record of type and number. */
    Entry *findByNumber(char type, int number);
    /* The first record of type whose source equals stored. */
    Entry *findByText(char type, std::string_view stored);
    /* The first 'S' record of file (letter case ignored) and line whose
       source equals stored. */
    Entry *findByPlace(std::string_view file, int line, std::string_view stored);

    /* The record has become current: it is never returned again. */
    void take(Entry *e)
    {
        if (!e->taken)
            --m_unmatched[e->file];
        e->taken = true;
    }

    /* Whether the source at path still has records the run has not
       matched: only then can CheckDeletedMessage find anything to mark
       (it compares the base name after the last '/' or '\\', on at most 50
       characters, ignoring case; so does this). */
    bool hasUnmatched(std::string_view path) const;

    bool empty() const { return m_entries.empty(); }

private:
    /* The first entry of each key's chain, in one array (open addressing,
       linear probing). A lookup reads one slot, where a map of nodes reads
       a bucket and then a node: two cache misses a message once the index
       outgrows the cache, as it does at a million messages. */
    class Heads {
    public:
        void clear();
        /* Room for `keys` keys, so that inserting them moves nothing. */
        void reserve(size_t keys);
        /* The head of key's chain: set to index when the key is new
           (inserted true). Throws std::bad_alloc. */
        uint32_t &insert(uint64_t key, uint32_t index, bool &inserted);
        /* The head of key's chain, or null when the key was never inserted. */
        uint32_t *find(uint64_t key);

    private:
        struct Slot {
            uint64_t key;
            uint32_t head;
            bool used;
        };
        size_t slotOf(uint64_t key) const;
        void rehash(size_t slots);

        std::vector<Slot> m_slots; /* a power of two in size, or empty */
        size_t m_used = 0;
    };

    Entry *first(Heads &heads, uint64_t key, uint32_t Entry::*next,
                 bool (*matches)(PelRecord *, const void *), const void *arg);

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, uint32_t> m_fileIds;
    std::vector<uint32_t> m_unmatched; /* per file id */
    Heads m_byNumber, m_byText, m_byPlace;
    bool m_byTextMode = false;
    bool m_built = false;
};
