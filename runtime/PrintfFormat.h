/* PrintfFormat.h - the arguments a printf format takes, as glibc's printf reads it, and whether two formats take the same */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace msgfile {

/* What printf takes from the argument list for one position: the type
   va_arg reads, so two formats of the same kinds read the same arguments
   safely (d, i, o, u, x and X of one size are one kind). */
enum class ArgKind : uint8_t {
    Int,        /* d i o u x X, also after hh and h; a '*' width or precision */
    Long,       /* l */
    LongLong,   /* ll q L */
    IntMax,     /* j */
    Size,       /* z Z */
    PtrDiff,    /* t */
    Char,       /* c */
    WideChar,   /* lc C */
    Double,     /* a A e E f F g G, also after l */
    LongDouble, /* L */
    String,     /* s */
    WideString, /* ls S */
    Pointer,    /* p */
    CountChar,  /* hhn: the int-like pointers %n writes through */
    CountShort, /* hn */
    CountInt,   /* n */
    CountLong,  /* ln */
    CountLongLong, /* lln qn */
    CountIntMax,   /* jn */
    CountSize,     /* zn Zn */
    CountPtrDiff,  /* tn */
};

/* The kind of each argument of format, by position (1 first). Conversions
   are "%[n$][flags][width][.precision][length]conversion" as glibc reads
   them: flags from "-+ #0'I", width and precision digits, '*' or "*m$",
   lengths hh h l ll q L j z Z t, conversions d i o u x X c C s S p n a A e
   E f F g G m, and "%%". false when a '%' begins anything else, when the
   format mixes positional and sequential arguments, when a position is
   left out or taken with two kinds. */
bool argumentKinds(std::string_view format, std::vector<ArgKind> &kinds);

/* Whether text takes the arguments reference does (both must read). */
bool formatMatches(std::string_view text, std::string_view reference);

} // namespace msgfile
