/* MessageBuffer.cpp - the run's report buffer: large, lazily committed, bounded */
#include "ConsoleState.h"

#include <cstdio>
#include <cstring>
#include <sys/mman.h>

namespace kortel {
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

/* The last resort when no mapping can be had at all. */
char fallbackBuffer[3000];

struct Buffer {
    char *data = nullptr;
    size_t size = 0;
};

Buffer reserve()
{
    for (size_t size = ReservedSize; size >= SmallestReservation; size /= 2) {
        void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED)
            return {static_cast<char *>(p), size};
    }
    return {fallbackBuffer, sizeof fallbackBuffer};
}

Buffer &buffer()
{
    static Buffer b = [] {
        Buffer r = reserve();
        r.data[0] = '\0';
        SetMsgBufSize(r.data, r.size);
        return r;
    }();
    return b;
}

} // namespace

char *msgBuf() { return buffer().data; }

size_t msgBufSize() { return buffer().size; }

void printMsgBuf()
{
    const char *text = msgBuf();
    fwrite(text, 1, strlen(text), stdout);
}

void emptyMsgBuf() { msgBuf()[0] = '\0'; }

void report(const std::string &line) { AppendMsgBuf(msgBuf(), line.c_str()); }

} // namespace kortel
