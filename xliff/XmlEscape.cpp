/* XmlEscape.cpp - XML escaping of element content that leaves parameter placeholders as they are */
#include "LibraryState.h"
#include "Normalise.h"

#include <cstring>

namespace pellora {
namespace {

constexpr std::string_view PlaceholderStart = "<x id=";

bool isMarkup(char c) { return c == '"' || c == '&' || c == '\'' || c == '<' || c == '>'; }

} // namespace

/* Through its "/>". A "<x id=" that is never closed, or holds markup
   characters before its close, is escaped like any text: the result must
   stay well-formed. */
size_t placeholderLength(std::string_view text)
{
    if (text.substr(0, PlaceholderStart.size()) != PlaceholderStart)
        return 0;
    for (size_t i = PlaceholderStart.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '>' || c == '&')
            return 0;
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '>')
            return i + 2;
    }
    return 0;
}

void appendEscapedXml(std::string &out, std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        size_t special = i;
        while (special < text.size() && !isMarkup(text[special]))
            ++special;
        out.append(text.substr(i, special - i));
        if (special == text.size())
            break;
        i = special + 1;
        switch (text[special]) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '>': out += "&gt;"; break;
        default: /* '<' */
            if (const size_t n = placeholderLength(text.substr(special))) {
                out += text.substr(special, n);
                i = special + n;
            } else {
                out += "&lt;";
            }
            break;
        }
    }
}

std::string escapeXml(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    appendEscapedXml(out, text);
    return out;
}

bool escapeXmlText(char *text, size_t size)
{
    if (!text || size == 0)
        return false;
    const std::string escaped = escapeXml(std::string_view(text, strnlen(text, size)));
    if (escaped.size() >= size)
        return false;
    std::memcpy(text, escaped.c_str(), escaped.size() + 1);
    return true;
}

} // namespace pellora

extern "C" PELLORA_API void ValidateTextToXLF(char *text)
{
    try {
        pellora::escapeXmlText(text, REC_TEXT_SIZE);
    } catch (...) {
    }
}
