/* TUtil.cpp - a conversion run's log (window and log file) and the text escapes of the converter */
#include "TUtil.h"

#include "Pellora.h"
#include "Placeholders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char LogFileBaseName[] = "Holvane.log";

int openForAppending(const std::string &name)
{
    int fd;
    do
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

std::string currentDirectory()
{
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE)
            return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

/* Runs one of the library's in-place rewrites on text, first in a buffer
   with room for any growth (each byte becomes at most `growth` bytes), so
   that a text that fits is never cut, then, when the result is too long,
   again within limit. Returns false when the text had to be cut. */
bool rewriteWithin(std::string &text, size_t limit, size_t growth, void (*rewrite)(char *, int))
{
    std::vector<char> buf(std::max(text.size() * growth, limit) + 1);
    std::memcpy(buf.data(), text.data(), text.size());
    rewrite(buf.data(), static_cast<int>(buf.size()));
    if (std::strlen(buf.data()) < limit) {
        text = buf.data();
        return true;
    }
    std::memcpy(buf.data(), text.data(), text.size());
    buf[text.size()] = '\0';
    rewrite(buf.data(), static_cast<int>(limit));
    text = buf.data();
    return false;
}

} // namespace

TUtil::TUtil(WindowSink window) : m_window(std::move(window)) {}

TUtil::~TUtil() { CloseLogFile(); }

void TUtil::OpenLogFile()
{
    CloseLogFile();
    std::string name = currentDirectory() + "/" + LogFileBaseName;
    int fd = openForAppending(name);
    if (fd < 0) {
        const char *home = std::getenv("HOME");
        if (home && *home) {
            name = std::string(home) + "/" + LogFileBaseName;
            fd = openForAppending(name);
        }
    }
    if (fd >= 0) {
        m_logHandle = fd;
        m_logName = name;
    }
}

void TUtil::CloseLogFile()
{
    if (m_logHandle >= 0)
        ::close(m_logHandle);
    m_logHandle = -1;
    m_logName.clear();
}

void TUtil::Log(const std::string &text, int target)
{
    if (target != LogFileOnly && m_window)
        m_window(text);
    if (target != LogWindowOnly && m_logHandle >= 0) {
        /* One write per line, so that the line lands whole at the end. */
        const std::string line = text + "\r\n";
        for (size_t at = 0; at < line.size();) {
            const ssize_t n = ::write(m_logHandle, line.data() + at, line.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; /* a full disk: the window still has the line */
            at += static_cast<size_t>(n);
        }
    }
}

void TUtil::EscapeXml(std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<') {
            size_t keep = MarkerLength(text, i);
            if (keep == 0 && text.compare(i, 6, "<x id=") == 0) {
                const size_t end = text.find("/>", i);
                keep = end == std::string::npos ? text.size() - i : end + 2 - i;
            }
            if (keep > 0) {
                out.append(text, i, keep);
                i += keep;
                continue;
            }
        }
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
        ++i;
    }
    text = std::move(out);
}

bool TUtil::EscapeC(std::string &text, size_t limit)
{
    /* The library's C escapes, whose longest is "\xNN" for one byte. */
    return rewriteWithin(text, limit, 4, [](char *t, int size) { RemoveCtrlChars(t, size); });
}

void TUtil::EscapeControls(std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    text = std::move(out);
}

bool TUtil::DoubleApostrophes(std::string &text, size_t limit)
{
    return rewriteWithin(text, limit, 2, FixQuotes);
}
