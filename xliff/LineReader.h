/* LineReader.h - a file read as text, one line (or one piece of a long line) at a time */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace pellora {

/* Reads a file the way a text-mode line read does: CR LF arrives as LF,
   a lone CR stays, and a line longer than the piece limit arrives in
   several pieces. Reads the file in large blocks, and hands out a piece
   where it lies in the block whenever it can, so a piece costs neither a
   system call nor a copy. */
class LineReader {
public:
    /* The block is allocated at the first read: a reader made but never
       read from costs nothing. */
    explicit LineReader(std::FILE *file, size_t maxPiece, size_t blockSize = 1 << 16)
        : m_file(file), m_maxPiece(maxPiece), m_blockSize(blockSize)
    {
    }

    /* The next piece (ending in LF unless the limit or the end of the file
       cut it), valid until the next call. Returns false at the end of the
       file or on a read error. */
    bool next(std::string_view &piece);

    /* True when reading stopped because the file could not be read. */
    bool failed() const { return m_failed; }

private:
    bool refill();
    /* Whether the byte after the current position is LF, reading on when
       the block is used up. */
    bool lineFeedFollows();

    std::FILE *m_file;
    size_t m_maxPiece;
    size_t m_blockSize;
    std::unique_ptr<char[]> m_block; /* m_blockSize bytes, of which m_len are read */
    size_t m_pos = 0;
    size_t m_len = 0;
    bool m_failed = false;
    std::string m_carried; /* a piece that spans two blocks */
};

} // namespace pellora
