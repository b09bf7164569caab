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

/* The length of the parameter placeholder <x id=... /> at the start of
   text, or 0 when it does not start one (or one that is never closed, or
   is not well-formed XML as it stands). */
size_t placeholderLength(std::string_view text);

/* A byte XML 1.0 does not allow in a document in any form (a control
   character other than tab, line feed and CR): appended to out as the C
   escape \xNN, the form message texts hold such characters in, and true.
   False, and nothing appended, for any other byte. */
bool appendForbiddenControl(std::string &out, char c);

/* Appends text to out with the markup characters escaped as the writer
   writes element text (a CR as a reference, other controls XML cannot hold
   as C escapes); placeholders are kept as they are. */
void appendEscapedXml(std::string &out, std::string_view text);

/* Notes flattened to one line, and <1> or <12> references written "1" or "12". */
void fixNoteChars(char *text);
void fixParmSpec(char *text);

} // namespace pellora
