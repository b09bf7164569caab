/* ReportBuffer.cpp - reserving, registering and releasing a message buffer */
#include "ReportBuffer.h"

#include "Pellora.h"

#include <sys/mman.h>

namespace runs {
namespace {

/* The extractor and the library append one line per message they report,
   so a run over a large product can say far more than a few kilobytes.
   Address space is reserved generously and a page costs memory only once a
   line reaches it. Where the reservation is refused (a strict overcommit
   policy, an address-space limit) smaller ones are tried; the library
   bounds every append by the registered size and ends a full buffer with
   a line saying that later lines were lost, so no size overflows. */
constexpr size_t ReservedSize = size_t(1) << 30;
constexpr size_t SmallestReservation = size_t(1) << 16;

} // namespace

ReportBuffer::ReportBuffer()
{
    for (size_t size = ReservedSize; size >= SmallestReservation && !m_mapped; size /= 2) {
        void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) {
            m_data = static_cast<char *>(p);
            m_size = size;
            m_mapped = true;
        }
    }
    if (!m_mapped) {
        m_data = m_fallback;
        m_size = sizeof m_fallback;
    }
    m_data[0] = '\0';
    SetMsgBufSize(m_data, m_size);
}

ReportBuffer::~ReportBuffer()
{
    /* A later buffer at this address must not count with this size. */
    SetMsgBufSize(m_data, 0);
    if (m_mapped)
        munmap(m_data, m_size);
}

} // namespace runs
