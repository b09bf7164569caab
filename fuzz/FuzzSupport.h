/* FuzzSupport.h - what every fuzz target shares: a fresh library, a message buffer, scratch files */
#pragma once

#include "Pellora.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

/* The front ends' 3,000-byte message buffer, registered with the library
   so that a long report is cut with its notice, never written past. */
struct MsgBuffer {
    MsgBuffer();
    void clear() { buf[0] = '\0'; }
    char buf[3000];
};

/* Empties the library's records and header, as between two runs of the
   desktop front end: every input starts from the same state. */
void freshLibrary();

/* A file of this process in the scratch directory (/dev/shm when there is
   one, so that the many writes stay in memory), removed at exit. The same
   name for the same tag every time. */
const std::string &scratchFile(const std::string &tag);

/* Writes bytes to path, replacing what was there. Aborts when it cannot:
   the target would otherwise test nothing. */
void putFile(const std::string &path, std::string_view bytes);

/* An anonymous in-memory file for the exporter's writers, emptied and
   rewound by each call. */
int emptyMemoryFile();

/* Ends the run as a crash with the reason and the message buffer: an
   invariant of the tool chain did not hold. */
[[noreturn]] void broken(const char *what, const char *msgBuf);

} // namespace fuzz
