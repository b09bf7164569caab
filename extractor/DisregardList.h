/* DisregardList.h - the process-wide list of texts never made messages (-d) */
#pragma once

#include <string_view>

namespace extractor {

/* Pushes a copy of text at the front of the list. Throws std::bad_alloc. */
void pushDisregardText(std::string_view text);

/* True when text equals, byte for byte, a text of the list. */
bool isDisregarded(std::string_view text);

/* Empties the list; every Extract ends with it, failed or not, so that a
   later run in the same process starts without the texts of this one. */
void clearDisregardList();

} // namespace extractor
