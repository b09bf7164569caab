/* FuzzSupport.h - what every fuzz target shares: a fresh library, a message buffer, scratch files */
#pragma once

#include "Pellora.h"
#include "TMsgExtr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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

/* The bytes of a file; empty when it cannot be read. */
std::string contentOf(const std::string &path);

/* An anonymous in-memory file for the exporter's writers, emptied and
   rewound by each call. */
int emptyMemoryFile();

/* The run options a scanner target takes from its input's first byte. */
struct ScanOptions {
    explicit ScanOptions(uint8_t bits) : bits(bits) {}
    bool nestedComments() const { return bits & 1; }
    bool autoTag() const { return !(bits & 2); }
    bool equate() const { return bits & 4; }
    bool lengthCheck() const { return bits & 8; }
    bool maxLength() const { return bits & 16; }
    uint8_t bits;
};

/* What a create run does with one source: a fresh library with a header,
   an extractor set up from the options with srcName as the file's name,
   the source read from memory (and the copy written to memory) by scan;
   when the scan succeeds, the final check, the counts, the normalisation
   and the XLIFF file, which must then load again. A failed scan is fine:
   its error line is the answer to bad input. */
void scanLikeACreateRun(const char *srcName, std::string_view source, ScanOptions options,
                        const std::function<int(TMsgExtr &)> &scan);

/* Ends the run as a crash when a line of the LDIF a handler's entries
   were written as is not empty, "-", "(not LDIF)" (the tests' host's mark
   of an entry LDIF cannot hold), or a type and a value after ':': a value
   must never break out of its line. */
void checkLdifLines(const std::string &ldif);

/* Ends the run as a crash with the reason and the message buffer: an
   invariant of the tool chain did not hold. */
[[noreturn]] void broken(const char *what, const char *msgBuf);

} // namespace fuzz
