/* ExportSpec.cpp - the exporter's specification grammar, parameter word sizes and spec lookups */
#include "ExportSpec.h"

namespace exporter {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

size_t specLength(std::string_view text, size_t pos) { return msgfile::conversionLength(text, pos); }

bool isValidSpec(std::string_view text)
{
    // The specification read from the first byte must reach exactly to the end, so "%d " fails on
    // the trailing blank, and "%%" fails because its length is 0.
    return !text.empty() && text[0] == '%' && specLength(text, 0) == text.size();
}

int specWords(std::string_view spec, const WordSizes &sizes) { return msgfile::conversionWords(spec, sizes); }

std::optional<std::string_view> nthSpec(std::string_view text, int n)
{
    int seen = 0;
    size_t pos = text.find('%');
    while (pos != std::string_view::npos) {
        size_t next = pos + 1;
        // A "%%" pair is stepped over whole, so its second '%' is never read as the start of a
        // specification: "%%d" holds none.
        if (next < text.size() && text[next] == '%') {
            next = pos + 2;
        } else if (size_t len = specLength(text, pos)) {
            // Counting starts at 1, so an n of 0 or below never matches and gives nothing.
            if (++seen == n)
                return text.substr(pos, len);
            next = pos + len;
        }
        pos = text.find('%', next);
    }
    return std::nullopt;
}

std::optional<std::string_view> placeholderSpec(std::string_view stored, int n)
{
    constexpr std::string_view Open = "<x id=";
    constexpr std::string_view Ts = "ts=\"";
    for (size_t pos = stored.find(Open); pos != std::string_view::npos;
         pos = stored.find(Open, pos + 1)) {
        size_t i = pos + Open.size();
        if (i < stored.size() && stored[i] == '"')
            ++i;
        const size_t digits = i;
        long id = 0;
        // At most nine digits are read, so id stays below one billion; the quote before them may
        // be missing.
        while (i < stored.size() && isDigit(stored[i]) && i - digits < 9)
            id = id * 10 + (stored[i++] - '0');
        // The id must match as a whole number: with n 1, "<x id="12"" reads 12 and is passed over.
        if (i == digits || id != n)
            continue;
        const size_t close = stored.find('>', i);
        const size_t ts = stored.find(Ts, i);
        // A ts found after this tag's '>' belongs to a later element, so this placeholder counts
        // as having no ts value.
        if (ts == std::string_view::npos || ts > close)
            return std::nullopt;
        const size_t from = ts + Ts.size();
        const size_t to = stored.find('"', from);
        if (to == std::string_view::npos)
            return std::nullopt;
        return stored.substr(from, to - from);
    }
    return std::nullopt;
}

} // namespace exporter
