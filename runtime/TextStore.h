/* TextStore.h - the memory of the texts made from a file, kept until it is closed */
#pragma once

#include <cstddef>
#include <vector>

namespace msgfile {

/* Texts are written one after the other into chunks of fresh pages,
   mapped whole when a chunk is taken (one call, rather than a page fault
   for every page the texts fill). Chunks grow from 64 KB to 2 MB, so a
   small file takes little. Not safe for two threads at once. */
class TextStore {
public:
    TextStore() = default;
    ~TextStore();
    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;

    /* Room for size bytes, valid until the next call. Throws std::bad_alloc. */
    char *room(size_t size);
    /* Keeps the first size bytes of the room last given. */
    void keep(size_t size);

private:
    struct Chunk {
        char *data;
        size_t size;
    };
    std::vector<Chunk> m_chunks;
    size_t m_used = 0;
};

} // namespace msgfile
