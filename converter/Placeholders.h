/* Placeholders.h - conversion specifications made placeholders, and translation markers matched to them */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/* Placeholder ids have one or two digits; a text keeps within 1,999 bytes. */
constexpr int MaxPlaceholders = 99;
constexpr size_t MaxTextLength = 1999;

enum class ParamSpec { Unrecognised, LiteralPercent, Valid };

/* Reads the conversion specification that starts at the '%' at text[at]:
   spec receives its text, length its length in the text. */
ParamSpec ParseParamSpec(std::string_view text, size_t at, std::string &spec, size_t &length);

/* Replaces every valid specification of text by <x id="N" ts="SPEC" />,
   N counting from 1. Unrecognised ones stay and are listed in unrecognised
   ("Unrecognized Parameter Specs:  \"%q\", "), which is left alone when
   there are none. When the placeholders would be more than 99 or make the
   text longer than 1,999 bytes, none is made and notMade says why. */
void MakePlaceholders(std::string &text, std::string &unrecognised, std::string &notMade);

/* Replaces each marker "<N>" of translation by the placeholder with id N
   of source. Stops at the first marker source has no placeholder for,
   leaving it and the rest as they are, and returns false; true when every
   marker was matched. */
bool MatchTranslationParams(const std::string &source, std::string &translation);

/* The length of the marker ("<1>", "<12>") that starts at text[at], or 0. */
size_t MarkerLength(std::string_view text, size_t at);
