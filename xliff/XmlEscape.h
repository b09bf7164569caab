/* XmlEscape.h - message texts escaped for XLIFF element content, placeholders kept */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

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

/* XML escaping of element content (the rules of ValidateTextToXLF:
   placeholders <x id=... /> stay as they are; a control character XML
   does not allow becomes \xNN) into a string of any length. */
std::string escapeXml(std::string_view text);

/* The same in place, bounded by size. Returns false, leaving the text
   unchanged, when the escaped text would not fit. */
bool escapeXmlText(char *text, size_t size);

} // namespace pellora
