/* MsgBuf.cpp - bounded appends to caller-owned message buffers */
#include "MsgBuf.h"

#include "CodePages.h"

#include "Pellora.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace pellora {
namespace {

/* The size every front end has always given its buffer. */
constexpr size_t DefaultSize = 3000;
constexpr std::string_view FullNotice =
    "Error: Message buffer is full; later report lines were lost.\r\n";

/* A registered buffer: its size, and the length of its text as the last
   append left it, valid within the report scope that measured it. */
struct Entry {
    size_t size = 0;
    size_t len = 0;
    unsigned scope = 0;
};

/* Every registration stays until the caller ends it: forgetting one would
   make a small buffer count as a 3,000-byte one again. */
std::unordered_map<const char *, Entry> &registry()
{
    static std::unordered_map<const char *, Entry> entries;
    return entries;
}

unsigned currentScope = 0;
unsigned lastScope = 0;

bool endsWith(const char *buf, size_t len, std::string_view tail)
{
    return len >= tail.size() && std::string_view(buf + len - tail.size(), tail.size()) == tail;
}

bool append(char *buf, std::string_view text, bool replace)
{
    if (!buf)
        return false;
    auto &entries = registry();
    const auto found = entries.find(buf);
    Entry *e = found == entries.end() ? nullptr : &found->second;
    const size_t size = e ? e->size : DefaultSize;
    if (size == 0)
        return false;
    size_t len;
    if (replace)
        len = 0;
    else if (e && currentScope != 0 && e->scope == currentScope)
        len = e->len;
    else
        len = strnlen(buf, size - 1); /* a text without terminator ends at the last byte */
    /* A text fits when room for the notice stays behind it. */
    const bool fits = text.size() + FullNotice.size() < size - len;
    if (fits) {
        if (!text.empty()) /* an empty view may have no data */
            memcpy(buf + len, text.data(), text.size());
        len += text.size();
    } else if (!endsWith(buf, len, FullNotice) && FullNotice.size() < size - len) {
        memcpy(buf + len, FullNotice.data(), FullNotice.size());
        len += FullNotice.size();
    }
    buf[len] = '\0';
    if (e) {
        e->len = len;
        e->scope = currentScope;
    }
    return fits;
}

} // namespace

bool appendMsg(char *buf, std::string_view text) { return append(buf, text, false); }

bool replaceMsg(char *buf, std::string_view text) { return append(buf, text, true); }

bool textToOem(char *text, size_t size, int codePage, char *msgBuf)
{
    std::string failure;
    if (textToOem(text, size, codePage, failure))
        return true;
    appendMsg(msgBuf, failure);
    return false;
}

ReportScope::ReportScope() : m_outer(currentScope == 0)
{
    if (m_outer) {
        currentScope = ++lastScope;
        if (currentScope == 0)
            currentScope = ++lastScope;
    }
}

ReportScope::~ReportScope()
{
    if (m_outer)
        currentScope = 0;
}

} // namespace pellora

extern "C" PELLORA_API int SetMsgBufSize(char *msgBuf, size_t size)
{
    if (!msgBuf)
        return 0;
    try {
        if (size == 0)
            pellora::registry().erase(msgBuf);
        else
            pellora::registry()[msgBuf] = pellora::Entry{size, 0, 0};
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" PELLORA_API int AppendMsgBuf(char *msgBuf, const char *text)
{
    try {
        return pellora::appendMsg(msgBuf, text ? text : "") ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
