/* TextEscapes.cpp - RemoveCtrlChars, FixQuotes and ValidateTextToXLF: escapes that lengthen a text within its buffer */
#include "Normalise.h"
#include "XmlEscape.h"

#include "Pellora.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace pellora {
namespace {

/* The escape for the byte at i, or the byte itself; a placeholder is one
   piece, so that a cut never splits it. */
std::string_view controlEscape(std::string_view text, size_t i, char (&hex)[5])
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '<') {
        if (const size_t n = placeholderLength(text.substr(i)))
            return text.substr(i, n);
    }
    switch (c) {
    case 0x0A: return "\\n";
    case 0x0D: return "\\r";
    case 0x07: return "\\a";
    case 0x08: return "\\b";
    case 0x09: return "\\t";
    case 0x0B: return "\\v";
    case 0x0C: return "\\f";
    case '\\':
        /* \h is kept as it stands. */
        return i + 1 < text.size() && text[i + 1] == 'h' ? "\\" : "\\\\";
    default:
        break;
    }
    if ((c >= 0x01 && c <= 0x06) || (c >= 0x0E && c <= 0x1F) || c == 0xFF) {
        static const char digits[] = "0123456789ABCDEF";
        hex[0] = '\\';
        hex[1] = 'x';
        hex[2] = digits[c >> 4];
        hex[3] = digits[c & 0x0F];
        return std::string_view(hex, 4);
    }
    return text.substr(i, 1);
}

/* Bytes that removeCtrlChars turns into an escape, or that may start a
   placeholder: every other byte stands for itself. (Function objects, so
   that the scan for them is inlined.) */
constexpr auto controlSpecial = [](unsigned char c) {
    return c < 0x20 || c == 0xFF || c == '\\' || c == '<';
};

constexpr auto quoteSpecial = [](unsigned char c) { return c == '\''; };

/* Rewrites text (in a buffer of `size` bytes) piece by piece; a piece that
   does not fit whole ends the text before it. Bytes that are not special
   stand for themselves, one piece each: they are copied in stretches, and a
   text without a special byte that already fits is left alone. */
template <class Special, class Piece>
bool rewrite(char *text, size_t size, Special special, Piece piece)
{
    if (!text || size == 0)
        return true;
    const std::string_view in(text, strnlen(text, size));
    auto plainUpTo = [&](size_t i) {
        while (i < in.size() && !special(static_cast<unsigned char>(in[i])))
            ++i;
        return i;
    };
    size_t i = plainUpTo(0);
    if (i == in.size() && in.size() < size)
        return true;
    std::string out(in.substr(0, std::min(i, size - 1)));
    bool whole = i < size;
    while (whole && i < in.size()) {
        char scratch[5];
        const std::string_view p = piece(in, i, scratch);
        if (out.size() + p.size() > size - 1) {
            whole = false;
            break;
        }
        out += p;
        /* A piece is an escape for one byte, or a stretch of the text itself. */
        i += p.data() >= in.data() && p.data() < in.data() + in.size() ? p.size() : 1;
        const size_t plain = plainUpTo(i);
        const size_t room = size - 1 - out.size();
        if (plain - i > room) {
            out.append(in.substr(i, room));
            whole = false;
            break;
        }
        out.append(in.substr(i, plain - i));
        i = plain;
    }
    std::memcpy(text, out.c_str(), out.size() + 1);
    return whole;
}

} // namespace

bool removeCtrlChars(char *text, size_t size)
{
    return rewrite(text, size, controlSpecial, controlEscape);
}

bool fixQuotes(char *text, size_t size)
{
    return rewrite(text, size, quoteSpecial, [](std::string_view in, size_t i, char(&)[5]) {
        return in[i] == '\'' ? std::string_view("''") : in.substr(i, 1);
    });
}

} // namespace pellora

extern "C" PELLORA_API int RemoveCtrlChars(char *text, int size)
{
    try {
        if (size > 0)
            pellora::removeCtrlChars(text, static_cast<size_t>(size));
    } catch (...) {
    }
    return 0;
}

extern "C" PELLORA_API void FixQuotes(char *text, int size)
{
    try {
        if (size > 0)
            pellora::fixQuotes(text, static_cast<size_t>(size));
    } catch (...) {
    }
}

extern "C" PELLORA_API void ValidateTextToXLF(char *text)
{
    try {
        pellora::escapeXmlText(text, REC_TEXT_SIZE);
    } catch (...) {
    }
}
