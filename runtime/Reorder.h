/* Reorder.h - a translation with a reorder block turned into a printf format with positional conversions */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace msgfile {

/* The 16-bit parameter words of a long, a double, a long double and a
   pointer or string on the target the file was written for. */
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

/* text: the translation after its block, its conversions in the order the
   translation uses them. positions: the block's W bytes, for each word of
   the parameters in the program's order its 1-based place among the words
   in the translation's order.

   The conversions are read as the exporter writes them (flags " +-#0", a
   width '*' or digits, a precision, then h or l before one of "diouxXn",
   L before one of "eEfgGdiouxXn", or one of "diouxXfeEgGcspnSU" alone; "%%"
   is a percent sign), each taking the words of its kind (c 1; d i o u x X
   1, after l longWords; U longWords; e E f g G doubleWords, after L
   longDoubleWords; s S p n pointerWords; and 1 for each '*').

   Writes to out the text with every conversion in positional form, the
   arguments numbered in the program's order ("%s wurde von %s kopiert"
   with the block 2 2 1 gives "%2$s wurde von %1$s kopiert"; a '*' becomes
   "*m$"). false, with failure saying why, when the block is no
   permutation of the whole parameters of the text, or a '%' begins no
   conversion. */
bool positionalFormat(std::string_view text, const unsigned char *positions, size_t words,
                      const WordSizes &sizes, std::string &out, std::string &failure);

} // namespace msgfile
