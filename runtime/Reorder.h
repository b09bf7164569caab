/* Reorder.h - a translation with a reorder block turned into a printf format with positional conversions */
#pragma once

#include "Conversion.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace msgfile {

/* text: the translation after its block, its conversions in the order the
   translation uses them. positions: the block's W bytes, for each word of
   the parameters in the program's order its 1-based place among the words
   in the translation's order.

   The conversions are read as the exporter writes them
   (conversionLength; "%%" is a percent sign), each taking the words of its
   kind (conversionWords).

   Writes to out the text with every conversion in positional form, the
   arguments numbered in the program's order ("%s wurde von %s kopiert"
   with the block 2 2 1 gives "%2$s wurde von %1$s kopiert"; a '*' becomes
   "*m$"). false, with failure saying why, when the block is no
   permutation of the whole parameters of the text, or a '%' begins no
   conversion. */
bool positionalFormat(std::string_view text, const unsigned char *positions, size_t words,
                      const WordSizes &sizes, std::string &out, std::string &failure);

} // namespace msgfile
