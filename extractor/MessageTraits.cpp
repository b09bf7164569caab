/* MessageTraits.cpp - parameter counts and traits of a message text
 *
 *   "%d files in %s"   -> traits "T", 2 parameters
 *   "%%"               -> no traits, 0 parameters
 *   "\5Hello" with -f  -> traits "TL", counted from the second byte
 */
#include "MessageTable.h"

#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/* A '*' or a run of digits (possibly none): a width or a precision. */
const char *skipCount(const char *p)
{
    if (*p == '*')
        return p + 1;
    while (isDigit(*p))
        ++p;
    return p;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/* One step of the scan shared by MessageTraits and CountParams: handles
   the byte at p, returns where the scan goes on. */
const char *scanStep(const char *p, int &count, bool &letter)
{
    if (*p == '%') {
        const char *after = nullptr;
        switch (ParseConvSpec(p, &after)) {
        case 1:
            return p + 2;
        case 2:
            ++count;
            return after;
        default:
            return p + 1;
        }
    }
    if (isAsciiLetter(*p))
        letter = true;
    return p + 1;
}

} // namespace

bool LooksLengthPreceded(const char *text)
{
    if (!text || text[0] == '\0')
        return false;
    return static_cast<signed char>(text[0]) == static_cast<long>(std::strlen(text + 1));
}

int ParseConvSpec(const char *spec, const char **after)
{
    const char *p = spec + 1;
    if (*p == '%')
        return 1;
    if (*p == '\0')
        return 3;
    while (*p && std::strchr(" +-#0", *p))
        ++p;
    p = skipCount(p);
    if (*p == '.')
        p = skipCount(p + 1);
    bool found = false;
    if (*p == 'h' || *p == 'l') {
        found = p[1] && std::strchr("diouxXn", p[1]);
        p += found ? 2 : 0;
    } else if (*p == 'L') {
        found = p[1] && std::strchr("eEfgGdiouxXn", p[1]);
        p += found ? 2 : 0;
    } else if (*p && std::strchr("diouxXfeEgGcspnSU", *p)) {
        found = true;
        ++p;
    }
    if (!found)
        return 3;
    if (after)
        *after = p;
    return 2;
}

MsgTraits MessageTraits(const char *text, int skipLengthCheck)
{
    MsgTraits result{{0, 0, 0}, 0};
    if (!text)
        return result;
    bool lengthPreceded = false;
    const char *p = text;
    if (skipLengthCheck == 0 && LooksLengthPreceded(text)) {
        lengthPreceded = true;
        ++p;
    }
    bool letter = false;
    while (*p)
        p = scanStep(p, result.count, letter);
    int n = 0;
    if (letter)
        result.traits[n++] = 'T';
    if (lengthPreceded)
        result.traits[n++] = 'L';
    return result;
}

int CountParams(const char *text, int lengthPreceded)
{
    if (!text)
        return 0;
    const char *p = text;
    if (lengthPreceded && *p)
        ++p;
    int count = 0;
    bool letter = false;
    while (*p)
        p = scanStep(p, count, letter);
    return count;
}
