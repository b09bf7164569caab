/* MsgFileImage.h - the bytes of a message file, built in memory and then written in one go */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace exporter {

/* Offsets in the files are 32-bit and read as signed by some loaders, so
   no file grows past this size. */
constexpr size_t MaxFileSize = 0x7FFFFFFF;

class MsgFileImage {
public:
    size_t size() const { return m_bytes.size(); }
    std::string_view bytes() const { return m_bytes; }

    void reserve(size_t size) { m_bytes.reserve(size); }
    void append(std::string_view bytes) { m_bytes.append(bytes); }
    void appendZeros(size_t count) { m_bytes.append(count, '\0'); }
    void appendLe32(uint32_t value);
    /* Overwrites the four bytes at offset, which must lie in the image. */
    void putLe32(size_t offset, uint32_t value);

    /* Writes the whole image at fd's position, going on after a partial
       write. false when a write fails or writes nothing. */
    bool writeTo(int fd) const;

private:
    std::string m_bytes;
};

/* Stores value as 32-bit little-endian at out. The one place the files'
   byte order is decided. */
void storeLe32(char *out, uint32_t value);

} // namespace exporter
