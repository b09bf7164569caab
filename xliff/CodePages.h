/* CodePages.h - the OEM code pages of the languages, and texts converted between them and UTF-8 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "LanguageTable.h"

namespace pellora {

/* Converts a zero-terminated UTF-8 text in place to a code page (an OEM
   or an ANSI one). size is the capacity of the field holding it. A
   character the page lacks becomes the page's substitution character.
   Returns false, the text unchanged, with the report line of the reason
   in failure. (The library's own form, which appends that line to a
   message buffer, is in MsgBuf.h.) */
bool textToOem(char *text, size_t size, int codePage, std::string &failure);

/* Converts a zero-terminated text in place from a code page to UTF-8.
   Returns false, without a message, when the conversion fails or the
   result does not fit size (terminator included). */
bool textToUtf8(char *text, size_t size, int codePage);

/* The same conversion into a string of any length (the writer uses it, so
   that no text is cut on its way into the file). */
bool oemToUtf8(std::string_view text, int codePage, std::string &out);

/* Whether a text holds only printable ASCII, tabs, line feeds and
   carriage returns: the bytes every page of the language table keeps as
   they are, so that such a text needs no conversion (pageKeepsPlainText
   checks it for a page). */
bool isPlainText(std::string_view text);

/* Whether converting a plain text into or out of the page leaves it as it
   is; false when the page cannot be opened. */
bool pageKeepsPlainText(int codePage);

} // namespace pellora
