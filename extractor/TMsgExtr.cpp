/* TMsgExtr.cpp - the extractor object: construction, options and report lines */
#include "TMsgExtr.h"

#include "DisregardList.h"
#include "JoiningMacros.h"
#include "MessageIndex.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

TMsgExtr::TMsgExtr() = default;

/* The operations free what they allocate; this only catches a run that
   ended between them (an exception in a front end, a test that stops). */
TMsgExtr::~TMsgExtr()
{
    CloseSource();
    CloseLibrary();
    DiscardOutput();
    FreeSpaceBuffer();
    delete[] textBuf;
    delete[] rawBuf;
}

void TMsgExtr::Report(std::string_view text)
{
    if (silent)
        return;
    FlushWarnings();
    if (!msgBuf)
        return;
    try {
        AppendMsgBuf(msgBuf, std::string(text).c_str());
    } catch (const std::bad_alloc &) {
        AppendMsgBuf(msgBuf, "Error: Unable to allocate memory\r\n");
    }
}

namespace {

/* The one shape of a located line; empty when memory ran out. */
std::string located(std::string_view text, int line, const char *file, std::string_view tail)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", line);
    std::string s;
    try {
        s.reserve(text.size() + 64 + tail.size());
        s.append(text).append(number).append(" in file \"").append(file).append("\"").append(tail);
    } catch (const std::bad_alloc &) {
        s.clear();
    }
    return s;
}

} // namespace

void TMsgExtr::ReportLocated(std::string_view text, int line, std::string_view tail)
{
    const std::string s = located(text, line, srcName, tail);
    Report(s.empty() ? std::string_view("Error: Unable to allocate memory\r\n") : s);
}

void TMsgExtr::WarnLocated(std::string_view text, int line, std::string_view tail)
{
    if (silent)
        return;
    const std::string s = located(text, line, srcName, tail);
    try {
        pendingWarnings += s.empty() ? std::string_view("Error: Unable to allocate memory\r\n") : s;
    } catch (const std::bad_alloc &) {
        Report(s);
    }
}

void TMsgExtr::FlushWarnings()
{
    if (pendingWarnings.empty())
        return;
    std::string waiting;
    waiting.swap(pendingWarnings);
    /* When they do not fit, the library ends the buffer with its line
       saying that later lines were lost. */
    if (msgBuf)
        AppendMsgBuf(msgBuf, waiting.c_str());
}

int TMsgExtr::AddDisregardText(const char *text)
{
    if (!text)
        text = "";
    try {
        extractor::pushDisregardText(text);
        Report(std::string(text) + " will be overlooked.\n");
        return 1;
    } catch (const std::bad_alloc &) {
        Report("Error: Unable to allocate memory\r\n");
        return 0;
    }
}

int TMsgExtr::SetTag(const char *text)
{
    const size_t len = text ? std::strlen(text) : 0;
    if (len == 0 || len > MaxTagLength) {
        Report("Error: The tag must have 1 to 127 characters\r\n");
        return 0;
    }
    std::memcpy(tag, text, len + 1);
    return 1;
}

void TMsgExtr::FreeSpaceBuffer()
{
    std::free(spaceBuf);
    spaceBuf = nullptr;
    spaceLen = 0;
    spaceCap = 0;
}

void TMsgExtr::BeginMatching()
{
    if (!matchIndex)
        matchIndex = std::make_unique<MessageIndex>();
    matchIndex->build(equate != 0);
}

ScanBuffer::ScanBuffer(TMsgExtr &extr, char *&slot, size_t size) : m_slot(slot)
{
    delete[] m_slot;
    m_slot = new (std::nothrow) char[size];
    if (m_slot)
        m_slot[0] = '\0';
    else
        extr.Report("Error: Unable to allocate memory\r\n");
}

ScanBuffer::~ScanBuffer()
{
    delete[] m_slot;
    m_slot = nullptr;
}
