/* MsgBuf.h - appending report lines to the caller's message buffer */
#pragma once

#include <cstddef>
#include <string_view>

namespace pellora {

/* Appends text at the end of the text in the buffer; never writes past the
   buffer's registered size. Returns false when the text did not fit (the
   buffer then says so once). */
bool appendMsg(char *buf, std::string_view text);

/* Replaces the whole content of the buffer with text. */
bool replaceMsg(char *buf, std::string_view text);

/* textToOem of CodePages.h, appending the reason of a failure to msgBuf. */
bool textToOem(char *text, size_t size, int codePage, char *msgBuf);

/* While one exists, a buffer's text is measured at its first append and
   the length kept for the appends that follow: the caller cannot change
   its buffer while the library runs one of its calls, so a call that
   reports many lines measures the buffer once. Outside a scope every
   append measures, because the caller may have rewritten the buffer
   between calls. Scopes nest; the outermost one counts. */
class ReportScope {
public:
    ReportScope();
    ~ReportScope();
    ReportScope(const ReportScope &) = delete;
    ReportScope &operator=(const ReportScope &) = delete;

private:
    bool m_outer;
};

} // namespace pellora
