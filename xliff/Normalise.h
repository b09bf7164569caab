/* Normalise.h - the text operations behind the normalisation exports, bounded by their buffers */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

struct Brackets {
    std::string specs;   /* the specifications made placeholders, comma-separated */
    std::string warning; /* empty, or why some or all were not */
    int count = 0;       /* placeholders made */
};

/* Placeholders for the conversion specifications of text, which lies in a
   buffer of `size` bytes. All or none: when the placeholders would not fit
   the buffer, or would number more than 99, the text stays as it is and
   the warning says why. */
Brackets insertBrackets(char *text, size_t size);

/* C escapes for control characters and backslashes; quotes doubled. Both
   keep the text within size - 1 characters, never splitting an escape or a
   doubled quote, and return false when they had to cut it. */
bool removeCtrlChars(char *text, size_t size);
bool fixQuotes(char *text, size_t size);

/* Notes flattened to one line, and <1> or <12> references written "1" or "12". */
void fixNoteChars(char *text);
void fixParmSpec(char *text);

} // namespace pellora
