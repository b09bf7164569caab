/* Conversion.h - printf conversions as kortel's exporter reads them, and the parameter words each takes */
#pragma once

#include <cstddef>
#include <string_view>

namespace msgfile {

/* The 16-bit parameter words of a long, a double, a long double and a
   pointer or string on the target a message file was written for. */
struct WordSizes {
    int longWords;
    int doubleWords;
    int longDoubleWords;
    int pointerWords;
};

/* The sizes kortel -em writes each format with when no size flag is given. */
constexpr WordSizes TvmWordSizes{1, 2, 2, 1};
constexpr WordSizes DvSysMsgWordSizes{2, 4, 4, 2};
constexpr WordSizes ZuvAveWordSizes{2, 1, 1, 2};

/* Length of the conversion starting at the '%' at text[pos]: flags from
   " +-#0", a width ('*' or digits), a precision ('.' then '*' or digits,
   possibly none), then 'h' or 'l' before one of "diouxXn", 'L' before one
   of "eEfgGdiouxXn", or one of "diouxXfeEgGcspnSU" alone. 0 when there is
   none ("%%", '%' at the end, anything else). The exporter writes reorder
   blocks by this grammar and the reader reads them by it: the one
   definition both use. Example: in "%-5.*ld%%" the length at 0 is 7, at 7
   it is 0. */
size_t conversionLength(std::string_view text, size_t pos);

/* The parameter words one conversion takes: c 1; d i o u x X 1, after l
   longWords; U longWords (the upper-case integer conversions were the
   long forms); e E f g G doubleWords, after L longDoubleWords; s S p n
   pointerWords; and 1 for each '*'. */
int conversionWords(std::string_view conversion, const WordSizes &sizes);

} // namespace msgfile
