/* MsgBuf.cpp - bounded, linear-time appends to caller-owned message buffers */
#include "MsgBuf.h"

#include "Pellora.h"

#include <array>
#include <cstring>

namespace pellora {
namespace {

/* The size every front end has always given its buffer. */
constexpr size_t DefaultSize = 3000;
constexpr std::string_view FullNotice =
    "Error: Message buffer is full; later report lines were lost.\r\n";

/* A registered buffer and the length last seen, so that appending a line
   costs the line, not a scan of everything written before it. */
struct Entry {
    char *buf = nullptr;
    size_t size = 0;
    size_t len = 0;
};

constexpr size_t MaxEntries = 16;
std::array<Entry, MaxEntries> entries;
size_t nextVictim = 0;

Entry *find(char *buf)
{
    for (Entry &e : entries)
        if (e.buf == buf)
            return &e;
    return nullptr;
}

/* The current length. Callers change a buffer only through this file or by
   emptying it (first byte 0), so the remembered length is checked cheaply. */
size_t currentLength(char *buf, size_t size, Entry *e)
{
    if (buf[0] == '\0')
        return 0;
    if (e && e->len > 0 && e->len < size && buf[e->len] == '\0' && buf[e->len - 1] != '\0')
        return e->len;
    return strnlen(buf, size - 1);
}

bool endsWith(const char *buf, size_t len, std::string_view tail)
{
    return len >= tail.size() && std::string_view(buf + len - tail.size(), tail.size()) == tail;
}

bool append(char *buf, std::string_view text, bool replace)
{
    if (!buf)
        return false;
    Entry *e = find(buf);
    const size_t size = e ? e->size : DefaultSize;
    if (size == 0)
        return false;
    size_t len = replace ? 0 : currentLength(buf, size, e);
    /* A text fits when room for the notice stays behind it. */
    const bool fits = text.size() + FullNotice.size() < size - len;
    if (fits) {
        memcpy(buf + len, text.data(), text.size());
        len += text.size();
    } else if (!endsWith(buf, len, FullNotice) && FullNotice.size() < size - len) {
        memcpy(buf + len, FullNotice.data(), FullNotice.size());
        len += FullNotice.size();
    }
    buf[len] = '\0';
    if (e)
        e->len = len;
    return fits;
}

} // namespace

bool appendMsg(char *buf, std::string_view text) { return append(buf, text, false); }

bool replaceMsg(char *buf, std::string_view text) { return append(buf, text, true); }

} // namespace pellora

extern "C" PELLORA_API void SetMsgBufSize(char *msgBuf, size_t size)
{
    if (!msgBuf)
        return;
    using namespace pellora;
    Entry *e = find(msgBuf);
    if (!e) {
        e = find(nullptr);
        if (!e) {
            e = &entries[nextVictim];
            nextVictim = (nextVictim + 1) % MaxEntries;
        }
    }
    e->buf = msgBuf;
    e->size = size;
    e->len = size ? strnlen(msgBuf, size - 1) : 0;
}

extern "C" PELLORA_API int AppendMsgBuf(char *msgBuf, const char *text)
{
    try {
        return pellora::appendMsg(msgBuf, text ? text : "") ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
