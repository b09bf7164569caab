/* ExportSpec.cpp - the exporter's specification grammar, parameter word sizes and spec lookups */
#include "ExportSpec.h"

namespace exporter {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool oneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

/* Skips '*' or a run of digits (possibly none). */
size_t skipCount(std::string_view text, size_t i)
{
    if (i < text.size() && text[i] == '*')
        return i + 1;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

size_t specLength(std::string_view text, size_t pos)
{
    size_t i = pos + 1;
    if (i >= text.size() || text[i] == '%')
        return 0;
    while (i < text.size() && oneOf(text[i], " +-#0"))
        ++i;
    i = skipCount(text, i);
    if (i < text.size() && text[i] == '.')
        i = skipCount(text, i + 1);
    if (i >= text.size())
        return 0;
    const char c = text[i];
    std::string_view conversions = "diouxXfeEgGcspnSU";
    if (c == 'h' || c == 'l') {
        conversions = "diouxXn";
        ++i;
    } else if (c == 'L') {
        conversions = "eEfgGdiouxXn";
        ++i;
    }
    if (i >= text.size() || !oneOf(text[i], conversions))
        return 0;
    return i + 1 - pos;
}

bool isValidSpec(std::string_view text)
{
    return !text.empty() && text[0] == '%' && specLength(text, 0) == text.size();
}

int specWords(std::string_view spec, const WordSizes &sizes)
{
    int words = 0;
    for (char c : spec)
        if (c == '*')
            ++words;
    const char conversion = spec.back();
    const char before = spec.size() >= 2 ? spec[spec.size() - 2] : '\0';
    if (conversion == 'c')
        return words + 1;
    if (oneOf(conversion, "diouxX"))
        return words + (before == 'l' ? sizes.longWords : 1);
    if (conversion == 'U')
        return words + sizes.longWords;
    if (oneOf(conversion, "eEfgG"))
        return words + (before == 'L' ? sizes.longDoubleWords : sizes.doubleWords);
    return words + sizes.pointerWords; /* s S p n */
}

std::optional<std::string_view> nthSpec(std::string_view text, int n)
{
    int seen = 0;
    size_t pos = text.find('%');
    while (pos != std::string_view::npos) {
        size_t next = pos + 1;
        if (next < text.size() && text[next] == '%') {
            next = pos + 2;
        } else if (size_t len = specLength(text, pos)) {
            if (++seen == n)
                return text.substr(pos, len);
            next = pos + len;
        }
        pos = text.find('%', next);
    }
    return std::nullopt;
}

std::optional<std::string_view> placeholderSpec(std::string_view stored, int n)
{
    constexpr std::string_view Open = "<x id=";
    constexpr std::string_view Ts = "ts=\"";
    for (size_t pos = stored.find(Open); pos != std::string_view::npos;
         pos = stored.find(Open, pos + 1)) {
        size_t i = pos + Open.size();
        if (i < stored.size() && stored[i] == '"')
            ++i;
        const size_t digits = i;
        long id = 0;
        while (i < stored.size() && isDigit(stored[i]) && i - digits < 9)
            id = id * 10 + (stored[i++] - '0');
        if (i == digits || id != n)
            continue;
        const size_t close = stored.find('>', i);
        const size_t ts = stored.find(Ts, i);
        if (ts == std::string_view::npos || ts > close)
            return std::nullopt;
        const size_t from = ts + Ts.size();
        const size_t to = stored.find('"', from);
        if (to == std::string_view::npos)
            return std::nullopt;
        return stored.substr(from, to - from);
    }
    return std::nullopt;
}

} // namespace exporter
