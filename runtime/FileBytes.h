/* FileBytes.h - the bytes of a message file: mapped read-only from a path, or a copy of bytes in memory */
#pragma once

#include <cstddef>
#include <string>

namespace msgfile {

class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    /* Maps the regular file at path read-only (a private mapping: the
       texts are never copied). false with the reason ("open: ..."); missing
       is set when there is no file of that name. The file must not be
       shortened while it is mapped: reading a page that is gone raises
       SIGBUS, as for every mapped catalog. */
    bool map(const char *path, std::string &reason, bool &missing);

    /* A heap copy of exactly size bytes, so that a read past its end is
       caught by the address sanitizer (the tests and the fuzz target open
       files this way). Throws std::bad_alloc. */
    void copy(const void *data, size_t size);

    const unsigned char *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    const unsigned char *m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
};

} // namespace msgfile
