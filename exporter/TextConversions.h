/* TextConversions.h - stored message texts to the printf texts of a message file */
#pragma once

#include <string>
#include <string_view>

namespace exporter {

/* Each conversion replaces out with its result.

   Stored text:   Copy <x id="1" ts="%s" />\tto\r\n   <x id="2" ts="%-8s" />\n
   native:        Copy %s<TAB>to %-8s<LF>
   numbered:      Copy <1><TAB>to <2><LF>

   Line breaks that stand in the text itself are folded to one space first;
   escapes are undone last, so an escaped \n stays a line feed. */

/* The printf text of a stored text: every placeholder becomes its ts
   specification. false when a placeholder has no '%' after it or runs
   past the end of the text. */
bool toNativeText(std::string_view stored, std::string &out, std::string &scratch);

/* The translator's form: every placeholder becomes <id>. false when a
   placeholder has no closing '>'. */
bool toNumberedText(std::string_view stored, std::string &out, std::string &scratch);

/* A carriage return or line feed, with the line feeds, tabs and blanks
   right after it, becomes one blank. */
void foldLines(std::string_view text, std::string &out);

/* Undoes the escapes of the library's RemoveCtrlChars when the text holds
   a backslash: \xHH, \\, \a \b \f \n \r \t \v; every byte 0x14 becomes a
   line feed; other backslashes stay. A decoded zero byte ends the text, as
   it would in the file. */
void unescape(std::string &text);

} // namespace exporter
