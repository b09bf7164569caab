/* ExportSpec.h - printf specifications as the exporter reads them, and their parameter words */
#pragma once

#include "Conversion.h"

#include <optional>
#include <string_view>

namespace exporter {

/* How many 16-bit parameter words a long, a double, a long double and a
   pointer take on the target of a message file. */
using WordSizes = msgfile::WordSizes;

/* Length of the conversion specification starting at the '%' at text[pos]
   (msgfile::conversionLength: the run-time reader reads the texts the
   exporter writes by the same grammar). 0 when it is no valid
   specification ("%%", '%' at the end, anything else). Example: in
   "%-5.*ld%%" the length at 0 is 7, at 7 it is 0. */
size_t specLength(std::string_view text, size_t pos);

/* True when text is exactly one valid specification. */
bool isValidSpec(std::string_view text);

/* Parameter words of one valid specification (msgfile::conversionWords).
   A '%U' counts like an unsigned long: the upper-case integer conversions
   were the long forms. */
int specWords(std::string_view spec, const WordSizes &sizes);

/* The n-th (1-based) valid specification of a printf text; "%%" and
   invalid specifications are skipped. Nothing when there are fewer. */
std::optional<std::string_view> nthSpec(std::string_view text, int n);

/* The ts value of the placeholder <x id="n" ts="..." /> in a stored text.
   Nothing when no placeholder has that id or it has no ts value. */
std::optional<std::string_view> placeholderSpec(std::string_view stored, int n);

} // namespace exporter
