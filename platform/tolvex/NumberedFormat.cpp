/* NumberedFormat.cpp - the numbered argument form, parsed and expanded without the printf family
 *
 *   "Record: %d[1], %s[2]: invalid char (%c[3]) 0x%x[4]\n"  with 7, "cn", 'Q', 0x51
 *   -> "Record: 7, cn: invalid char (Q) 0x51\n"
 */
#include "NumberedFormat.h"

#include "Tolvex.h"

#include <charconv>

namespace tolvex {

namespace {

// Maps a conversion letter to the kind of argument it reads. 'x' shares 'd' because both read an
// int. Any other letter gives 0, which parse treats as a bad text.
char kindOf(char conversion)
{
    switch (conversion) {
    case 'd':
    case 'x':
        return 'd';
    case 'c':
        return 'c';
    case 's':
        return 's';
    default:
        return 0;
    }
}

} // namespace

// When parse fails, m_pieces and m_kinds may already hold part of the text, so callers must check
// ok() before using kinds() or expand.
NumberedFormat::NumberedFormat(std::string_view text) { m_ok = parse(text); }

bool NumberedFormat::parse(std::string_view text)
{
    size_t literalStart = 0;
    size_t i = 0;
    // Each piece is a view into text, so expand is only valid while the caller's text still lives.
    // Empty runs, such as two conversions in a row, add no piece.
    auto flushLiteral = [&](size_t end) {
        if (end > literalStart)
            m_pieces.push_back({text.substr(literalStart, end - literalStart), 0, 0});
    };
    while (i < text.size()) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        flushLiteral(i);
        // "%%" becomes a one-character literal that views the first '%'.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            m_pieces.push_back({text.substr(i, 1), 0, 0});
            i += 2;
            literalStart = i;
            continue;
        }
        /* %C[N]: one conversion letter, a bracket, a position, a bracket. */
        if (i + 3 >= text.size() || !kindOf(text[i + 1]) || text[i + 2] != '[')
            return false;
        const char conversion = text[i + 1];
        // For "%s[2]", digits is i+3 and close stops at i+4 on ']'. One or two digits are allowed,
        // so "%s[123]" and "%s[]" are rejected.
        const size_t digits = i + 3;
        size_t close = digits;
        while (close < text.size() && text[close] >= '0' && text[close] <= '9')
            ++close;
        if (close == digits || close - digits > 2 || close >= text.size() || text[close] != ']')
            return false;
        size_t position = 0;
        // Between one and two digits are present, so the parse always succeeds, giving 0 to 99.
        std::from_chars(text.data() + digits, text.data() + close, position);
        // "%d[0]" and "%d[65]" both fail here.
        if (position < 1 || position > LM_MAX_ARGUMENTS)
            return false;
        // m_kinds grows to the highest position seen so far. Slots not yet named stay 0.
        if (m_kinds.size() < position)
            m_kinds.resize(position, 0);
        const char kind = kindOf(conversion);
        // "%s[1] %d[1]" fails here. "%d[1] %x[1]" passes because both are kind 'd'.
        if (m_kinds[position - 1] && m_kinds[position - 1] != kind)
            return false;
        m_kinds[position - 1] = kind;
        m_pieces.push_back({{}, conversion, position});
        i = close + 1;
        literalStart = i;
    }
    // Appends any text after the last conversion.
    flushLiteral(text.size());
    /* The arguments are read in position order, so every position up to
       the highest must say what it is. */
    for (char kind : m_kinds)
        if (!kind)
            return false;
    return true;
}

void NumberedFormat::expand(const std::vector<Argument> &args, std::string &out) const
{
    // Large enough for any int in decimal with its sign, or any unsigned in hexadecimal.
    char digits[24];
    for (const Piece &piece : m_pieces) {
        if (!piece.conversion) {
            out += piece.literal;
            continue;
        }
        // Positions are 1-based, so args must hold at least kinds().size() entries.
        const Argument &arg = args[piece.position - 1];
        switch (piece.conversion) {
        case 'd': {
            const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(arg.number)).ptr;
            out.append(digits, end);
            break;
        }
        case 'x': {
            // Lower case with no prefix: 0x51 gives "51". A negative number wraps as unsigned, so
            // -1 gives "ffffffff" when unsigned is 32 bits.
            const auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(arg.number), 16).ptr;
            out.append(digits, end);
            break;
        }
        case 'c':
            // The zero character writes nothing at all.
            if (static_cast<char>(arg.number) != '\0')
                out += static_cast<char>(arg.number);
            break;
        case 's':
            out += arg.text ? arg.text : "(null)";
            break;
        }
    }
}

} // namespace tolvex
