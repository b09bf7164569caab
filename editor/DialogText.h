/* DialogText.h - the small text rules the editor's dialogs share: numbers typed into fields, replacements, words compared */
#pragma once

#include <string>
#include <string_view>

namespace edrane {

/* The number a field's text starts with, as atol reads it: blanks, a
   sign, then digits; 0 when it starts with anything else ("40abc" is 40,
   "abc" is 0). A number beyond an int's range gives the nearest int. */
int LeadingNumber(std::string_view text);

/* Replaces every occurrence of from in text by to, left to right; the
   replacement is not searched again. */
void ReplaceAll(std::string &text, std::string_view from, std::string_view to);

/* Whether two texts are the same when letters A to Z and a to z are not
   told apart ("none" and "NoNe" read as "None"). */
bool SameIgnoringCase(std::string_view a, std::string_view b);

} // namespace edrane
