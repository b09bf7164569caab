/* DialogText.cpp - numbers typed into fields, replacements, words compared without regard to case */
#include "DialogText.h"

#include <climits>

namespace edrane {

// Skips spaces and the characters from tab to carriage return, reads one optional sign, then
// digits; "  -12x" gives -12.
int LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the long long from overflowing and still lets "-2147483648"
        // give INT_MIN, while "2147483648" is clamped to INT_MAX below.
        if (n > static_cast<long long>(INT_MAX) + 1)
            n = static_cast<long long>(INT_MAX) + 1; /* stays beyond the range however long */
    }
    if (negative)
        n = -n;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

void ReplaceAll(std::string &text, std::string_view from, std::string_view to)
{
    // An empty from would match everywhere, and a text without it needs no copy, so both cases
    // return with text unchanged.
    if (from.empty() || text.find(from) == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    // Each search starts after the last match: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size())
        out.append(text, at, hit - at).append(to);
    out.append(text, at, std::string::npos);
    text.swap(out);
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Only ASCII letters are folded; all other bytes, UTF-8 ones too, must be equal.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

} // namespace edrane
