/* XmlEscape.cpp - XML escaping of element content that leaves parameter placeholders as they are */
#include "XmlEscape.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pellora {
namespace {

constexpr std::string_view PlaceholderStart = "<x id=";

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

/* Markup characters, and the controls a file cannot hold as they stand: a
   CR (read back as a line feed) and those XML allows in no form. */
bool isSpecial(char c)
{
    return c == '"' || c == '&' || c == '\'' || c == '<' || c == '>' ||
           (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n');
}

} // namespace

/* Through its "/>". Only a placeholder that is well-formed as it stands
   counts: attributes name="value", each name once, no '<', '&', '"' or
   control character in a value (a line feed there would read back as a
   blank), separated by one blank, the form the library itself writes. Any
   other "<x id=" (a text that merely looks like one, never closed, holding
   markup) is escaped like any text: the result must stay well-formed. */
size_t placeholderLength(std::string_view text)
{
    if (text.substr(0, PlaceholderStart.size()) != PlaceholderStart)
        return 0;
    std::vector<std::string_view> names;
    size_t i = 3; /* past "<x " */
    for (;;) {
        const size_t nameStart = i;
        while (i < text.size() && isNameChar(text[i]))
            ++i;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '.' ||
            std::find(names.begin(), names.end(), name) != names.end() || text.substr(i, 2) != "=\"")
            return 0;
        names.push_back(name);
        i += 2;
        while (i < text.size() && text[i] != '"') {
            if (text[i] == '<' || text[i] == '&' || static_cast<unsigned char>(text[i]) < 0x20)
                return 0;
            ++i;
        }
        if (i == text.size())
            return 0;
        ++i; /* the closing quote */
        if (text.substr(i, 2) == "/>")
            return i + 2;
        if (i == text.size() || text[i] != ' ')
            return 0;
        ++i;
        if (text.substr(i, 2) == "/>")
            return i + 2;
    }
}

bool appendForbiddenControl(std::string &out, char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r')
        return false;
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
    return true;
}

void appendEscapedXml(std::string &out, std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        size_t special = i;
        while (special < text.size() && !isSpecial(text[special]))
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
        /* A parser reads a written CR as a line feed, which the reader then
           folds into a blank: as a reference it reads back as it was. */
        case '\r': out += "&#13;"; break;
        case '<':
            if (const size_t n = placeholderLength(text.substr(special))) {
                out += text.substr(special, n);
                i = special + n;
            } else {
                out += "&lt;";
            }
            break;
        default:
            /* A control character from a note or a symbol name would make
               the file unreadable. */
            appendForbiddenControl(out, text[special]);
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
