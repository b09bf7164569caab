/* Arguments.cpp - option recognition and small file-name helpers */
#include "Arguments.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace kortel {

// An empty argument reads its terminating '\0' here, so it is never an option.
bool isOption(const char *arg) { return arg[0] == '-' || arg[0] == '/'; }

bool isNamed(const char *arg, const char *name)
{
    // This is a prefix test: only strlen(name) characters are compared, so "-sfile.c" is named "s"
    // and the rest is its value. strncasecmp stops at the argument's end, so "/s" does not match
    // "st".
    return isOption(arg) && strncasecmp(arg + 1, name, strlen(name)) == 0;
}

bool fileThere(const char *name, const char *missingFormat, const char *directoryFormat)
{
    struct stat st;
    if (stat(name, &st) != 0) {
        printf(missingFormat, name);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        printf(directoryFormat, name);
        return false;
    }
    return true;
}

bool parseDecimal(const char *text, int &value)
{
    // One leading sign is skipped before the digit test, so "-12" passes but " 12", "+" and ""
    // fail, although strtol would accept leading spaces.
    const char *digits = text + (*text == '-' || *text == '+');
    if (!isdigit(static_cast<unsigned char>(*digits)))
        return false;
    char *end = nullptr;
    errno = 0;
    const long v = strtol(text, &end, 10);
    // Trailing text such as "12a" fails, and the int bounds matter where long is wider than int.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

int leadingNumber(const char *text)
{
    // Leading spaces are skipped and parsing stops at the first non-digit, so "40x" reads 40. With
    // a 64-bit long, "99999999999" is clamped to INT_MAX.
    const long v = strtol(text, nullptr, 10);
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

} // namespace kortel
