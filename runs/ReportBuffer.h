/* ReportBuffer.h - a front end's message buffer: large, lazily committed, bounded */
#pragma once

#include <cstddef>

namespace runs {

/* The buffer a front end's runs report into. It is registered with the
   library for its whole size while it lives, and the registration ends
   before its memory is given back. Starts empty. */
class ReportBuffer {
public:
    ReportBuffer();
    ~ReportBuffer();
    ReportBuffer(const ReportBuffer &) = delete;
    ReportBuffer &operator=(const ReportBuffer &) = delete;

    char *data() const { return m_data; }
    /* Bytes, the terminator included. */
    size_t size() const { return m_size; }
    void clear() { m_data[0] = '\0'; }

private:
    char *m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
    /* The last resort when no mapping can be had at all. */
    char m_fallback[3000];
};

} // namespace runs
