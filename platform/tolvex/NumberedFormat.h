/* NumberedFormat.h - parsing and expanding texts in the numbered argument form ("%s[2]") */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

/* One argument as read from the caller's list. */
struct Argument {
    char kind = 'd'; /* 's', 'd' or 'c', as in LMDescribeFormatArguments */
    long long number = 0;
    const char *text = nullptr;
};

/* A parsed text: its pieces in order and the kind of every position. */
class NumberedFormat {
public:
    /* Parses text; ok() tells whether it is in the numbered form. */
    explicit NumberedFormat(std::string_view text);

    bool ok() const { return m_ok; }
    /* Kinds of positions 1 to n, as 's', 'd' or 'c'. */
    const std::string &kinds() const { return m_kinds; }

    /* Appends the text with args[i] standing for position i + 1; args holds
       one argument per position, of its kind. */
    void expand(const std::vector<Argument> &args, std::string &out) const;

private:
    struct Piece {
        std::string_view literal; /* written as it stands */
        char conversion = 0;      /* 'd', 'x', 'c', 's', or 0 for a literal */
        size_t position = 0;      /* 1-based */
    };
    bool parse(std::string_view text);

    std::vector<Piece> m_pieces;
    std::string m_kinds;
    bool m_ok = false;
};

} // namespace tolvex
