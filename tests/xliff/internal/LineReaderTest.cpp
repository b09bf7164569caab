/* LineReaderTest.cpp - a file read as text in pieces: CR LF as LF, long lines cut, whatever the block boundaries */
#include "LineReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace pellora;

namespace {

std::vector<std::string> pieces(const std::string &content, size_t maxPiece, size_t blockSize)
{
    std::FILE *file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    LineReader reader(file, maxPiece, blockSize);
    std::vector<std::string> out;
    std::string_view piece;
    while (reader.next(piece))
        out.emplace_back(piece);
    EXPECT_FALSE(reader.failed());
    std::fclose(file);
    return out;
}

/* Every case is read with blocks of 1 to 12 bytes and of 64 KB: the
   pieces never depend on where a block ends. Pieces hold at most 5 bytes. */
TEST(LineReader, PiecesDoNotDependOnTheBlocks)
{
    struct Case {
        const char *name;
        std::string content;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"LF and CR LF lines", "ab\r\ncd\n\r\n", {"ab\n", "cd\n", "\n"}},
        {"a lone CR stays", "a\rb\n\r", {"a\rb\n", "\r"}},
        {"a long line in pieces", "abcdefghijkl\n", {"abcde", "fghij", "kl\n"}},
        {"a CR LF split by the piece limit", "abcd\r\nx", {"abcd\n", "x"}},
        {"a CR at the limit without LF", "abcd\rxy\n", {"abcd\r", "xy\n"}},
        {"a CR at the limit at the end", "abcd\r", {"abcd\r"}},
        {"no line end", "abc", {"abc"}},
        {"empty", "", {}},
    };
    for (const Case &c : cases) {
        for (size_t block : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1 << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
            EXPECT_EQ(pieces(c.content, 5, block), c.pieces);
        }
    }
}

} // namespace
