/* TemplateFormat.h - the formats of a template's operators: checked, then applied by the handler's own code */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumbra {

/* What an operator prints: a number ($C, $N) or a text ($R, $A). */
enum class ValueKind { Number, Text };

/* The longest format a template may give, and the widest field or
   precision in it. */
constexpr size_t MaxFormatLength = 31;
constexpr int MaxFieldWidth = 1023;

/* A format read from a template, taken apart. Literal text around the
   conversion is kept as written ("%%" still doubled).

     "id-%-06ld" -> before "id-", flags "-0", width 6, conversion 'd'
*/
struct CheckedFormat {
    std::string_view before;
    std::string_view after;
    bool leftAlign = false; /* '-' */
    bool plusSign = false;  /* '+' */
    bool spaceSign = false; /* ' ' */
    bool alternate = false; /* '#' */
    bool zeroPad = false;   /* '0' */
    int width = -1;         /* -1: none */
    int precision = -1;     /* -1: none */
    int longs = 0;          /* "l" 1, "ll" 2: how wide a negative number is shown unsigned */
    char conversion = 0;    /* d i u o x X for a number, s for a text */
};

/* Checks a format read from a template: at most MaxFormatLength bytes,
   exactly one conversion of the kind the value needs (d, i, u, o, x or X,
   optionally after l or ll, for a number; s for a text), flags only where
   C gives them a meaning for that conversion, width and precision written
   as digits up to MaxFieldWidth, and any number of "%%". Answers true and
   fills format, or false with faultOffset set to the byte of text where
   the format went wrong. The text is never handed to printf. */
bool checkFormat(std::string_view text, ValueKind kind, CheckedFormat &format, size_t &faultOffset);

/* The default formats: "%d" and "%s". */
const CheckedFormat &defaultFormat(ValueKind kind);

/* Appends value printed with format to out, as printf would print it.
   Answers false, leaving out as it was, when out would grow past limit
   bytes. */
bool appendNumber(const CheckedFormat &format, long long value, std::string &out, size_t limit);
bool appendText(const CheckedFormat &format, std::string_view value, std::string &out, size_t limit);

} // namespace lumbra
