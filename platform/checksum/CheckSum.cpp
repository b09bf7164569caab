/* CheckSum.cpp - CRC-32 of a file's content, and a byte-for-byte comparison of two files */
#include "CheckSum.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr size_t ChunkSize = 64 * 1024;

struct CloseFile {
    void operator()(std::FILE *f) const noexcept { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

File openForReading(const char *name) { return File(name ? std::fopen(name, "rb") : nullptr); }

constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crcTable = makeCrcTable();

/* Reads up to ChunkSize bytes; false on a read error. */
bool readChunk(std::FILE *f, unsigned char *buf, size_t &got)
{
    got = std::fread(buf, 1, ChunkSize, f);
    return !std::ferror(f);
}

} // namespace

extern "C" CHECKSUM_API int CheckSum(const char *fileName)
{
    try {
        File f = openForReading(fileName);
        if (!f)
            return 0;
        auto buf = std::make_unique<unsigned char[]>(ChunkSize);
        // The register starts at all ones and is inverted again at the end, so an empty file (one
        // read of zero bytes) gives 0xFFFFFFFF ^ 0xFFFFFFFF = 0.
        uint32_t crc = 0xFFFFFFFFu;
        size_t got = 0;
        // A short read ends the loop, so a file whose size is an exact multiple of ChunkSize takes
        // one more read that returns zero bytes.
        do {
            if (!readChunk(f.get(), buf.get(), got))
                return 0;
            for (size_t i = 0; i < got; ++i)
                crc = crcTable[(crc ^ buf[i]) & 0xFF] ^ (crc >> 8);
        } while (got == ChunkSize);
        const uint32_t result = crc ^ 0xFFFFFFFFu;
        int value;
        // memcpy hands over the 32 bits unchanged; a CRC of 0x80000000 or above comes out as a
        // negative int.
        std::memcpy(&value, &result, sizeof value);
        return value;
    } catch (...) {
        return 0;
    }
}

extern "C" CHECKSUM_API int SameFileContent(const char *fileName1, const char *fileName2)
{
    try {
        File a = openForReading(fileName1);
        File b = openForReading(fileName2);
        if (!a || !b)
            return -1;
        auto bufA = std::make_unique<unsigned char[]>(ChunkSize);
        auto bufB = std::make_unique<unsigned char[]>(ChunkSize);
        size_t gotA = 0;
        size_t gotB = 0;
        do {
            // Both files advance one chunk at a time, so different lengths show up as differing
            // counts in the same round.
            if (!readChunk(a.get(), bufA.get(), gotA) || !readChunk(b.get(), bufB.get(), gotB))
                return -1;
            if (gotA != gotB || std::memcmp(bufA.get(), bufB.get(), gotA) != 0)
                return 0;
        } while (gotA == ChunkSize);
        return 1;
    } catch (...) {
        return -1;
    }
}
