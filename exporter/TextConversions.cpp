/* TextConversions.cpp - folding, placeholders to specifications or <id> references, unescaping */
#include "TextConversions.h"

namespace exporter {
namespace {

constexpr std::string_view PlaceholderStart = "<x id=";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/* The byte a one-letter escape stands for, or -1. */
int simpleEscape(char c)
{
    switch (c) {
    case '\\': return '\\';
    case 'a': return 0x07;
    case 'b': return 0x08;
    case 'f': return 0x0C;
    case 'n': return 0x0A;
    case 'r': return 0x0D;
    case 't': return 0x09;
    case 'v': return 0x0B;
    default: return -1;
    }
}

/* The first CR or LF from `from` on, or npos. Plain loops here and in
   blanksEnd: find_first_of and find_first_not_of look every byte up in
   their set with a call, and every text of an export goes through them. */
size_t lineBreakFrom(std::string_view text, size_t from)
{
    for (; from < text.size(); ++from)
        if (text[from] == '\r' || text[from] == '\n')
            return from;
    return std::string_view::npos;
}

/* The first byte from `from` on that is not a LF, tab or blank, or npos. */
size_t blanksEnd(std::string_view text, size_t from)
{
    for (; from < text.size(); ++from)
        if (text[from] != '\n' && text[from] != '\t' && text[from] != ' ')
            return from;
    return std::string_view::npos;
}

/* Folds stored into scratch, copies that to out with each placeholder
   replaced by what replace(text, at) appends for it, and unescapes the
   result. replace returns the position after the placeholder, or npos
   when the placeholder is broken; the conversion then fails. */
template <typename Replace>
bool convertText(std::string_view stored, std::string &out, std::string &scratch, Replace replace)
{
    foldLines(stored, scratch);
    const std::string_view text = scratch;
    out.clear();
    size_t pos = 0;
    for (size_t at = text.find(PlaceholderStart); at != std::string_view::npos;
         at = text.find(PlaceholderStart, pos)) {
        out.append(text, pos, at - pos);
        pos = replace(text, at);
        if (pos == std::string_view::npos)
            return false;
    }
    out.append(text, pos);
    unescape(out);
    return true;
}

} // namespace

void foldLines(std::string_view text, std::string &out)
{
    out.clear();
    size_t pos = 0;
    for (size_t at = lineBreakFrom(text, 0); at != std::string_view::npos; at = lineBreakFrom(text, pos)) {
        out.append(text, pos, at - pos);
        out += ' ';
        pos = blanksEnd(text, at + 1);
        if (pos == std::string_view::npos)
            return;
    }
    out.append(text, pos);
}

bool toNativeText(std::string_view stored, std::string &out, std::string &scratch)
{
    return convertText(stored, out, scratch, [&out](std::string_view text, size_t at) {
        const size_t percent = text.find('%', at);
        const size_t quote = text.find('"', percent);
        const size_t close = text.find('>', quote);
        if (close == std::string_view::npos) /* npos runs on through the finds */
            return std::string_view::npos;
        out.append(text, percent, quote - percent);
        return close + 1;
    });
}

bool toNumberedText(std::string_view stored, std::string &out, std::string &scratch)
{
    return convertText(stored, out, scratch, [&out](std::string_view text, size_t at) {
        const size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            return std::string_view::npos;
        size_t i = at + PlaceholderStart.size();
        if (i < close && text[i] == '"')
            ++i;
        out += '<';
        while (i < close && isDigit(text[i]))
            out += text[i++];
        out += '>';
        return close + 1;
    });
}

void unescape(std::string &text)
{
    if (text.find('\\') == std::string::npos)
        return;
    size_t to = 0;
    for (size_t from = 0; from < text.size();) {
        int byte = static_cast<unsigned char>(text[from]);
        size_t used = 1;
        if (byte == '\\' && from + 1 < text.size()) {
            const char letter = text[from + 1];
            if ((letter == 'x' || letter == 'X') && from + 3 < text.size() &&
                hexValue(text[from + 2]) >= 0 && hexValue(text[from + 3]) >= 0) {
                byte = hexValue(text[from + 2]) * 16 + hexValue(text[from + 3]);
                used = 4;
            } else if (int simple = simpleEscape(letter); simple >= 0) {
                byte = simple;
                used = 2;
            }
        }
        if (byte == 0)
            break;
        text[to++] = static_cast<char>(byte == 0x14 ? '\n' : byte);
        from += used;
    }
    text.resize(to);
}

} // namespace exporter
