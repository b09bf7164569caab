/* BlockSupply.h - blocks of fresh pages for the record arena, mapped and committed ahead by a helper thread */
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace pellora {

/* The pages of a block to commit before it is handed out, as byte ranges
   from the block's start, page aligned and in order. */
using PageRanges = std::vector<std::pair<size_t, size_t>>;

/* The first write to each page of a fresh mapping costs the kernel a page
   fault, which on a load of 200,000 translated records is some 2.4 GB and
   a second of one core's time. A helper thread maps blocks before the
   arena needs them and commits the pages the arena's records will write,
   so the faults are taken on the machine's other core while the reader
   works on this one. Nothing depends on it: take() returns null when no
   block is ready, and the arena maps its own.

   Every call is made by the thread that owns the arena (the library's
   calls are not made from two threads at once). */
namespace blockSupply {

/* Sets the block size and the pages to commit in it, for records with and
   without a translation. Called once, before the first keepAhead. */
void configure(size_t blockSize, PageRanges plain, PageRanges translated);

/* Keeps up to `blocks` blocks ready (0 stops making more), committing
   the pages of records with a translation when `translated`. Starts the
   helper thread the first time; when it cannot be started, nothing is
   made ahead. */
void keepAhead(size_t blocks, bool translated) noexcept;

/* A ready block of the configured size, now the caller's (munmap it with
   that size), or null when none is ready. */
void *take() noexcept;

/* Stops the helper thread, waiting for the block it works on, and gives
   back every ready block. The next keepAhead starts it again. */
void stop() noexcept;

} // namespace blockSupply
} // namespace pellora
