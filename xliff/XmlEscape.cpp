/* XmlEscape.cpp - XML escaping of element content that leaves parameter placeholders as they are */
#include "LibraryState.h"
#include "Normalise.h"

#include <cstring>

namespace pellora {
namespace {

constexpr std::string_view PlaceholderStart = "<x id=";

} // namespace

/* Through its "/>". A "<x id=" that is never closed, or holds markup
   characters before its close, is escaped like any text: the result must
   stay well-formed. */
size_t placeholderLength(std::string_view text)
{
    if (text.substr(0, PlaceholderStart.size()) != PlaceholderStart)
        return 0;
    const size_t close = text.find("/>", PlaceholderStart.size());
    if (close == text.npos)
        return 0;
    if (text.substr(1, close - 1).find_first_of("<>&") != text.npos)
        return 0;
    return close + 2;
}

std::string escapeXml(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '>': out += "&gt;"; break;
        case '<':
            if (const size_t n = placeholderLength(text.substr(i))) {
                out += text.substr(i, n);
                i += n - 1;
            } else {
                out += "&lt;";
            }
            break;
        default: out += text[i]; break;
        }
    }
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
