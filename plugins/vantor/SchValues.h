/* SchValues.h - one line of a change record split into its type and value */
#pragma once

#include "VantorState.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

struct TypeAndValue {
    std::string type;
    std::optional<std::string> value; /* none: the line gave no value */
};

/* Splits "type: value", "type:: base64" or "type:< file:///path" (the
   record's messages 20, 21, 22, 54 and 56 are sent here). Answers false
   when the line fails; the caller reports the failed line. */
bool splitLine(const VantorState &state, std::string_view line, TypeAndValue &out);

/* Decodes base64 text (the RFC 2045 alphabet, in groups of four, '='
   padding ending it) into out. Answers false and sets bad to the first
   character that is out of place; the end of the text inside a group
   counts as the zero character. */
bool decodeBase64(std::string_view text, std::string &out, char &bad);

/* Reads the file a "file://" URL names (case aside; the path keeps the
   '/' after the host part, and %HH stands for the byte HH). Only a
   regular file is read. Answers false when the URL is of another kind or
   the file cannot be read. */
bool readFileUrl(std::string_view url, std::string &out);

/* The line of a record that begins at from, without its line feed; from
   moves to the next line. Used while from < text.size(). */
inline std::string_view nextLine(std::string_view text, size_t &from)
{
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view line = text.substr(from, end - from);
    from = end + 1;
    return line;
}

/* Whitespace other than the line feed: what starts a continuation line. */
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace vantor
