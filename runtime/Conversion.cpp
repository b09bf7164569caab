/* Conversion.cpp - the exporter's grammar of printf conversions, and their parameter words */
#include "Conversion.h"

namespace msgfile {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool oneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

/* Skips '*' or a run of digits (possibly none). */
size_t skipCount(std::string_view text, size_t i)
{
    // A '*' takes one character; otherwise a run of digits is skipped, and with no digits i comes
    // back unchanged.
    if (i < text.size() && text[i] == '*')
        return i + 1;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

size_t conversionLength(std::string_view text, size_t pos)
{
    // Flags may repeat in any order; scanning starts just after the '%'.
    size_t i = pos + 1;
    while (i < text.size() && oneOf(text[i], " +-#0"))
        ++i;
    i = skipCount(text, i);
    // A '.' with nothing after it, as in "%.d", is still a valid precision.
    if (i < text.size() && text[i] == '.')
        i = skipCount(text, i + 1);
    // Running out of text before a conversion character means there is no conversion, for example
    // "%-5".
    if (i >= text.size())
        return 0;
    std::string_view conversions = "diouxXfeEgGcspnSU";
    // Worked through for "%-5.*ld" at 0: the flag '-' moves i to 2, "5" to 3, ".*" to 5, 'l' to 6,
    // and 'd' gives 7.
    if (text[i] == 'h' || text[i] == 'l') {
        conversions = "diouxXn";
        ++i;
    } else if (text[i] == 'L') {
        conversions = "eEfgGdiouxXn";
        ++i;
    }
    if (i >= text.size() || !oneOf(text[i], conversions))
        return 0;
    return i + 1 - pos;
}

int conversionWords(std::string_view conversion, const WordSizes &sizes)
{
    int words = 0;
    for (char c : conversion)
        words += c == '*';
    // The last character is the conversion and the one before it is any length modifier; the
    // conversion is assumed non-empty.
    const char last = conversion.back();
    const char before = conversion.size() >= 2 ? conversion[conversion.size() - 2] : '\0';
    if (last == 'c')
        return words + 1;
    // With DvSysMsgWordSizes, "%lu" takes 2 words, "%u" takes 1 and "%*.*Lf" takes 2 + 4.
    if (oneOf(last, "diouxX"))
        return words + (before == 'l' ? sizes.longWords : 1);
    if (last == 'U')
        return words + sizes.longWords;
    if (oneOf(last, "eEfgG"))
        return words + (before == 'L' ? sizes.longDoubleWords : sizes.doubleWords);
    // Only s, S, p and n are left after the checks above, since the grammar allows no other final
    // character.
    return words + sizes.pointerWords; /* s S p n */
}

} // namespace msgfile
