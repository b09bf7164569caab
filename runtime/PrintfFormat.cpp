/* PrintfFormat.cpp - reading a printf format's conversions for the kinds of their arguments

     "%-*d of %s%%"        -> Int ('*'), Int, String
     "%2$s von %1$*3$d"    -> 1 Int, 2 String, 3 Int
*/
#include "PrintfFormat.h"

#include <climits>
#include <string>

namespace msgfile {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// q is read as ll, and Z as z.
enum class Length { None, Hh, H, L, Ll, BigL, J, Z, T };

/* One argument a conversion takes: its position (0: the next one) and kind. */
struct Use {
    long position;
    ArgKind kind;
};

// One pass over a format: conversion() records each argument a conversion takes in m_uses, and
// collect() turns those uses into kinds by position. Each Reader serves one call of run.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool run(std::vector<ArgKind> &kinds)
    {
        // Each '%' begins a conversion unless "%%" follows; m_at is moved past each conversion, so
        // the next search starts after it. In "%-*d of %s%%" it records Int for the star, Int,
        // then String, and skips the final "%%". A format with no '%' gives no kinds and true.
        for (size_t i = m_text.find('%'); i != std::string_view::npos; i = m_text.find('%', m_at)) {
            m_at = i + 1;
            if (m_at < m_text.size() && m_text[m_at] == '%') {
                ++m_at;
                continue;
            }
            if (!conversion())
                return false;
        }
        return collect(kinds);
    }

private:
    /* Digits at m_at as a number (no sign), moving past them; -1 for none,
       LONG_MAX when they do not fit. */
    long number()
    {
        if (m_at >= m_text.size() || !isDigit(m_text[m_at]))
            return -1;
        long value = 0;
        for (; m_at < m_text.size() && isDigit(m_text[m_at]); ++m_at)
            value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (m_text[m_at] - '0');
        return value;
    }

    /* "n$" at m_at: the position, or 0 (nothing moved) when there is none. */
    long position()
    {
        // "12$" gives 12. Digits without a '$' (a width, as in "%12d") and "0$" put m_at back, so
        // count() reads the digits as a width instead.
        const size_t start = m_at;
        const long n = number();
        if (n > 0 && m_at < m_text.size() && m_text[m_at] == '$') {
            ++m_at;
            return n;
        }
        m_at = start;
        return 0;
    }

    /* A width or precision: digits, or '*' (an int argument, positional
       when "m$" follows). */
    bool count()
    {
        // "*3$" takes argument 3 as an int. "*0$", or "*3" with no '$', is refused. A plain '*'
        // takes the next argument. Digits take no argument and are only skipped.
        if (m_at < m_text.size() && m_text[m_at] == '*') {
            ++m_at;
            const size_t start = m_at;
            const long n = number();
            if (n >= 0) {
                if (n == 0 || m_at >= m_text.size() || m_text[m_at] != '$')
                    return false;
                ++m_at;
                return use(n, ArgKind::Int);
            }
            m_at = start;
            return use(0, ArgKind::Int);
        }
        number();
        return true;
    }

    bool use(long pos, ArgKind kind)
    {
        const bool positional = pos > 0;
        // The first use fixes whether the format is positional, and every later use must agree:
        // "%1$s %d" fails at "%d".
        if (m_uses.empty())
            m_positional = positional;
        else if (positional != m_positional)
            return false; /* the two forms mixed */
        m_uses.push_back({pos, kind});
        return true;
    }

    // Reads one or two characters: "lld" gives Ll with m_at left on 'd'.
    Length length()
    {
        if (m_at >= m_text.size())
            return Length::None;
        const char c = m_text[m_at];
        const char next = m_at + 1 < m_text.size() ? m_text[m_at + 1] : '\0';
        switch (c) {
        case 'h': m_at += next == 'h' ? 2 : 1; return next == 'h' ? Length::Hh : Length::H;
        case 'l': m_at += next == 'l' ? 2 : 1; return next == 'l' ? Length::Ll : Length::L;
        case 'q': ++m_at; return Length::Ll;
        case 'L': ++m_at; return Length::BigL;
        case 'j': ++m_at; return Length::J;
        case 'z': case 'Z': ++m_at; return Length::Z;
        case 't': ++m_at; return Length::T;
        default: return Length::None;
        }
    }

    static bool integerKind(Length len, ArgKind &kind)
    {
        switch (len) {
        // hh and h still take an int, since varargs promote char and short to int; L on an integer
        // is read as LongLong, like ll.
        case Length::None: case Length::Hh: case Length::H: kind = ArgKind::Int; return true;
        case Length::L: kind = ArgKind::Long; return true;
        case Length::Ll: case Length::BigL: kind = ArgKind::LongLong; return true;
        case Length::J: kind = ArgKind::IntMax; return true;
        case Length::Z: kind = ArgKind::Size; return true;
        case Length::T: kind = ArgKind::PtrDiff; return true;
        }
        return false;
    }

    // %n writes through a pointer whose type follows the length; L has none, so "%Ln" is refused.
    static bool countKind(Length len, ArgKind &kind)
    {
        switch (len) {
        case Length::None: kind = ArgKind::CountInt; return true;
        case Length::Hh: kind = ArgKind::CountChar; return true;
        case Length::H: kind = ArgKind::CountShort; return true;
        case Length::L: kind = ArgKind::CountLong; return true;
        case Length::Ll: kind = ArgKind::CountLongLong; return true;
        case Length::J: kind = ArgKind::CountIntMax; return true;
        case Length::Z: kind = ArgKind::CountSize; return true;
        case Length::T: kind = ArgKind::CountPtrDiff; return true;
        case Length::BigL: return false;
        }
        return false;
    }

    /* The kind of the value a conversion character takes after len;
       false for a pair printf does not define. m takes none. */
    static bool valueKind(char conversion, Length len, ArgKind &kind, bool &takesValue)
    {
        takesValue = true;
        switch (conversion) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            return integerKind(len, kind);
        case 'a': case 'A': case 'e': case 'E': case 'f': case 'F': case 'g': case 'G':
            // Floating conversions accept l, which changes nothing, and L: "%Lf" gives LongDouble,
            // while "%hf" is refused.
            if (len != Length::None && len != Length::L && len != Length::BigL)
                return false;
            kind = len == Length::BigL ? ArgKind::LongDouble : ArgKind::Double;
            return true;
        case 'c':
        case 's':
            if (len != Length::None && len != Length::L)
                return false;
            kind = conversion == 'c' ? (len == Length::L ? ArgKind::WideChar : ArgKind::Char)
                                     : (len == Length::L ? ArgKind::WideString : ArgKind::String);
            return true;
        case 'C': kind = ArgKind::WideChar; return len == Length::None;
        case 'S': kind = ArgKind::WideString; return len == Length::None;
        case 'p': kind = ArgKind::Pointer; return len == Length::None;
        case 'n': return countKind(len, kind);
        // %m takes no argument; conversion() then accepts it only without an "n$".
        case 'm': takesValue = false; return len == Length::None;
        default: return false;
        }
    }

    /* One conversion, m_at just after its '%'. */
    bool conversion()
    {
        // The parts are read in printf's order: position, flags, width, precision, length,
        // conversion character. A format that ends inside a conversion, such as "%5", fails at the
        // next check.
        const long pos = position();
        while (m_at < m_text.size() && std::string_view("-+ #0'I").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
        if (!count())
            return false;
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (!count())
                return false;
        }
        const Length len = length();
        if (m_at >= m_text.size())
            return false;
        ArgKind kind = ArgKind::Int;
        bool takesValue = true;
        if (!valueKind(m_text[m_at++], len, kind, takesValue))
            return false;
        if (!takesValue)
            return pos == 0;
        return use(pos, kind);
    }

    /* The uses in order of position: every position from 1 to the highest
       taken, each with one kind. */
    bool collect(std::vector<ArgKind> &kinds) const
    {
        kinds.clear();
        // In sequential form the kinds are the uses in the order met.
        if (!m_positional) {
            for (const Use &u : m_uses)
                kinds.push_back(u.kind);
            return true;
        }
        long highest = 0;
        for (const Use &u : m_uses)
            highest = u.position > highest ? u.position : highest;
        /* More positions than uses leaves a gap: no need to count them. */
        if (highest > static_cast<long>(m_uses.size()))
            return false;
        // For "%2$s von %1$*3$d" the uses are (2, String), (3, Int) and (1, Int); the highest
        // position is 3, so kinds becomes Int, String, Int.
        std::vector<bool> seen(static_cast<size_t>(highest), false);
        kinds.assign(static_cast<size_t>(highest), ArgKind::Int);
        for (const Use &u : m_uses) {
            const size_t at = static_cast<size_t>(u.position - 1);
            // A position may be taken twice with one kind, as in "%1$s %1$s", but not with two
            // kinds.
            if (seen[at] && kinds[at] != u.kind)
                return false;
            seen[at] = true;
            kinds[at] = u.kind;
        }
        // Catches a gap the count above cannot: in "%1$s %1$s %3$s" the highest position equals
        // the number of uses, yet position 2 is never seen.
        for (bool s : seen)
            if (!s)
                return false;
        return true;
    }

    std::string_view m_text;
    size_t m_at = 0;
    std::vector<Use> m_uses;
    bool m_positional = false;
};

} // namespace

bool argumentKinds(std::string_view format, std::vector<ArgKind> &kinds)
{
    return Reader(format).run(kinds);
}

bool formatMatches(std::string_view text, std::string_view reference)
{
    std::vector<ArgKind> ours, theirs;
    // Either format failing to read gives false. The vectors must agree in length and in each
    // kind, so "%2$s %1$d" matches "%d %s": both give Int, String.
    return argumentKinds(reference, theirs) && argumentKinds(text, ours) && ours == theirs;
}

} // namespace msgfile
