/* LineReader.h - a file read as text, one line (or one piece of a long line) at a time */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace pellora {

/* Reads a file the way a text-mode line read does: CR LF arrives as LF,
   a lone CR stays, and a line longer than the piece limit arrives in
   several pieces. Reads the file in large blocks, so a piece costs a copy,
   not a system call. */
class LineReader {
public:
    explicit LineReader(std::FILE *file, size_t maxPiece) : m_file(file), m_maxPiece(maxPiece) {}

    /* The next piece (ending in LF unless the limit or the end of the file
       cut it). Returns false at the end of the file or on a read error. */
    bool next(std::string &piece);

    /* True when reading stopped because the file could not be read. */
    bool failed() const { return m_failed; }

private:
    bool refill();

    std::FILE *m_file;
    size_t m_maxPiece;
    std::vector<char> m_block = std::vector<char>(1 << 16);
    size_t m_pos = 0;
    size_t m_len = 0;
    bool m_failed = false;
};

} // namespace pellora
