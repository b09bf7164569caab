/* RecordArena.h - the memory of one list: records and their texts, taken in order and given back together */
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pellora {

struct Record;

/* Hands out records and text copies from chunks of fresh memory, one
   after the other, so that a record costs its own size and its texts
   their lengths, with nothing to free one by one. A text replaced by a
   longer one, or a record taken out of the list, stays until release();
   both are rare (an update changes a few texts), and the list's memory
   is given back whole at CleanUp. */
class RecordArena {
public:
    RecordArena() = default;
    RecordArena(const RecordArena &) = delete;
    RecordArena &operator=(const RecordArena &) = delete;
    ~RecordArena() { release(); }

    /* A record whose every field is 0. Throws std::bad_alloc. */
    Record *newRecord();

    /* A zero-terminated copy of text; the static "" for an empty one.
       Throws std::bad_alloc. */
    const char *copyText(std::string_view text);

    /* Gives every chunk back; everything handed out is gone. */
    void release() noexcept;

    /* The same, but the first chunk (the smallest) is kept for the next
       list: a process that loads many small files maps and unmaps no
       memory for each. */
    void reset() noexcept;

private:
    void *take(size_t size, size_t align);
    void addChunk(size_t atLeast);

    struct Chunk {
        void *start;
        size_t size;
    };
    std::vector<Chunk> m_chunks;
    char *m_free = nullptr; /* the first byte of the newest chunk not yet handed out */
    size_t m_left = 0;      /* bytes from there to the chunk's end */
    char *m_committed = nullptr; /* the newest chunk's pages are committed up to here */
};

} // namespace pellora
