/* TemplateFormat.cpp - checking a template's format and printing one value with it */
#include "TemplateFormat.h"

#include <climits>
#include <cstdio>

namespace lumbra {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/* Reads the digits at text[i] as a field width or precision (0 when there
   are none); false when the number passes MaxFieldWidth. */
bool readField(std::string_view text, size_t &i, int &value, bool &given)
{
    value = 0;
    given = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        given = true;
        value = value * 10 + (text[i] - '0');
        if (value > MaxFieldWidth)
            return false;
    }
    return true;
}

/* The length of literal text once "%%" is written as "%". */
size_t literalLength(std::string_view literal)
{
    size_t n = 0;
    for (size_t i = 0; i < literal.size(); ++i, ++n)
        if (literal[i] == '%')
            ++i;
    return n;
}

void appendLiteral(std::string_view literal, std::string &out)
{
    for (size_t i = 0; i < literal.size(); ++i) {
        out += literal[i];
        if (literal[i] == '%')
            ++i;
    }
}

/* Scans a conversion starting after its '%' at text[i];
   answers false with fault set when it is not one the kind takes. */
bool readConversion(std::string_view text, size_t &i, ValueKind kind, CheckedFormat &f, size_t &fault)
{
    const size_t start = i - 1;
    for (; i < text.size(); ++i) {
        switch (text[i]) {
        case '-': f.leftAlign = true; continue;
        case '+': f.plusSign = true; continue;
        case ' ': f.spaceSign = true; continue;
        case '#': f.alternate = true; continue;
        case '0': f.zeroPad = true; continue;
        }
        break;
    }
    bool given;
    if (!readField(text, i, f.width, given)) {
        fault = i;
        return false;
    }
    if (!given)
        f.width = -1;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!readField(text, i, f.precision, given)) { /* "." alone is precision 0 */
            fault = i;
            return false;
        }
    }
    if (kind == ValueKind::Number) {
        /* Every number is printed as a long long; "l" and "ll" only widen
           a negative one shown unsigned. */
        for (; f.longs < 2 && i < text.size() && text[i] == 'l'; ++f.longs)
            ++i;
    }
    if (i >= text.size()) {
        fault = start;
        return false;
    }
    const char c = text[i];
    bool fits;
    if (kind == ValueKind::Number) {
        const bool isSigned = c == 'd' || c == 'i';
        const bool isUnsigned = c == 'u' || c == 'o' || c == 'x' || c == 'X';
        /* '#' means something for o, x and X only. */
        fits = (isSigned || isUnsigned) && (!f.alternate || (isUnsigned && c != 'u'));
    } else {
        fits = c == 's' && !f.plusSign && !f.spaceSign && !f.alternate && !f.zeroPad;
    }
    if (!fits) {
        fault = start;
        return false;
    }
    f.conversion = c;
    ++i;
    return true;
}

} // namespace

bool checkFormat(std::string_view text, ValueKind kind, CheckedFormat &format, size_t &faultOffset)
{
    CheckedFormat f;
    size_t conversionStart = text.size();
    size_t conversionEnd = text.size();
    if (text.size() > MaxFormatLength) {
        faultOffset = MaxFormatLength;
        return false;
    }
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            i += 2;
            continue;
        }
        if (f.conversion) { /* a second conversion */
            faultOffset = i;
            return false;
        }
        conversionStart = i;
        ++i;
        if (!readConversion(text, i, kind, f, faultOffset))
            return false;
        conversionEnd = i;
    }
    if (!f.conversion) {
        faultOffset = 0;
        return false;
    }
    f.before = text.substr(0, conversionStart);
    f.after = text.substr(conversionEnd);
    format = f;
    return true;
}

const CheckedFormat &defaultFormat(ValueKind kind)
{
    static const CheckedFormat number = [] {
        CheckedFormat f;
        f.conversion = 'd';
        return f;
    }();
    static const CheckedFormat text = [] {
        CheckedFormat f;
        f.conversion = 's';
        return f;
    }();
    return kind == ValueKind::Number ? number : text;
}

bool appendNumber(const CheckedFormat &format, long long value, std::string &out, size_t limit)
{
    /* The conversion is rebuilt from the checked fields, never taken from
       the template: '%', flags, width, precision, "ll" and the letter. */
    char pattern[32];
    size_t n = 0;
    pattern[n++] = '%';
    if (format.leftAlign)
        pattern[n++] = '-';
    if (format.plusSign)
        pattern[n++] = '+';
    if (format.spaceSign)
        pattern[n++] = ' ';
    if (format.alternate)
        pattern[n++] = '#';
    if (format.zeroPad)
        pattern[n++] = '0';
    if (format.width >= 0)
        n += static_cast<size_t>(std::snprintf(pattern + n, sizeof pattern - n, "%d", format.width));
    if (format.precision >= 0)
        n += static_cast<size_t>(std::snprintf(pattern + n, sizeof pattern - n, ".%d", format.precision));
    pattern[n++] = 'l';
    pattern[n++] = 'l';
    pattern[n++] = format.conversion;
    pattern[n] = '\0';

    char digits[MaxFieldWidth + 32];
    int length;
    if (format.conversion == 'd' || format.conversion == 'i') {
        length = std::snprintf(digits, sizeof digits, pattern, value);
    } else {
        /* An unsigned conversion shows a negative number as printf shows
           it for an int, or a long with "l" or "ll". */
        const unsigned long long bits = value < 0 && value >= INT_MIN && format.longs == 0
                                            ? static_cast<unsigned int>(static_cast<int>(value))
                                            : static_cast<unsigned long long>(value);
        length = std::snprintf(digits, sizeof digits, pattern, bits);
    }
    if (length < 0 || static_cast<size_t>(length) >= sizeof digits)
        return false;
    const size_t total = literalLength(format.before) + static_cast<size_t>(length) + literalLength(format.after);
    if (out.size() + total > limit)
        return false;
    appendLiteral(format.before, out);
    out.append(digits, static_cast<size_t>(length));
    appendLiteral(format.after, out);
    return true;
}

bool appendText(const CheckedFormat &format, std::string_view value, std::string &out, size_t limit)
{
    if (format.precision >= 0 && value.size() > static_cast<size_t>(format.precision))
        value = value.substr(0, static_cast<size_t>(format.precision));
    const size_t padding =
        format.width > 0 && value.size() < static_cast<size_t>(format.width) ? format.width - value.size() : 0;
    const size_t total = literalLength(format.before) + padding + value.size() + literalLength(format.after);
    if (out.size() + total > limit)
        return false;
    appendLiteral(format.before, out);
    if (!format.leftAlign)
        out.append(padding, ' ');
    out.append(value);
    if (format.leftAlign)
        out.append(padding, ' ');
    appendLiteral(format.after, out);
    return true;
}

} // namespace lumbra
