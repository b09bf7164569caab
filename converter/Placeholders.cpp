/* Placeholders.cpp - conversion specifications made placeholders, and translation markers matched to them
 *
 *   text         Value %d of %s
 *   becomes      Value <x id="1" ts="%d" /> of <x id="2" ts="%s" />
 *   translation  Wert <2> von <1>
 *   becomes      Wert <x id="2" ts="%s" /> von <x id="1" ts="%d" />
 */
#include "Placeholders.h"

namespace {

bool isOneOf(char c, std::string_view set) { return set.find(c) != set.npos; }

// Flags, width, precision and '*' that may stand between '%' and the conversion letter; in
// "%-08.3f" the "-08.3" is skipped and 'f' ends the spec.
constexpr std::string_view SpecFlags = " #*+-.0123456789";
constexpr std::string_view Conversions = "EGSUXcdefginopsux";
constexpr std::string_view SizeLetters = "FLNhl";

} // namespace

// spec and length are always set through result and cover the text from the '%' up to the end
// chosen. "%ld" gives Valid with length 3; "%lq" and "%q" give Unrecognised with lengths 3 and 2;
// a '%' that ends the text gives Unrecognised with length 1; "%5" at the end gives Unrecognised
// with length 2.
ParamSpec ParseParamSpec(std::string_view text, size_t at, std::string &spec, size_t &length)
{
    auto result = [&](ParamSpec kind, size_t end) {
        spec.assign(text.substr(at, end - at));
        length = end - at;
        return kind;
    };
    size_t i = at + 1;
    if (i >= text.size())
        return result(ParamSpec::Unrecognised, i);
    if (text[i] == '%')
        return result(ParamSpec::LiteralPercent, i + 1);
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isOneOf(c, SpecFlags))
            continue;
        if (isOneOf(c, Conversions))
            return result(ParamSpec::Valid, i + 1);
        if (isOneOf(c, SizeLetters)) {
            if (i + 1 >= text.size())
                return result(ParamSpec::Unrecognised, i + 1);
            return result(isOneOf(text[i + 1], Conversions) ? ParamSpec::Valid : ParamSpec::Unrecognised,
                          i + 2);
        }
        return result(ParamSpec::Unrecognised, i + 1);
    }
    return result(ParamSpec::Unrecognised, i);
}

void MakePlaceholders(std::string &text, std::string &unrecognised, std::string &notMade)
{
    std::string out;
    out.reserve(text.size() + 64);
    int count = 0;
    std::string spec;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        size_t length = 0;
        // For an unrecognised spec only its '%' is copied and scanning goes on right after it, so
        // the rest of the spec passes through as plain text. "%%" stays "%%" in the output.
        switch (ParseParamSpec(text, i, spec, length)) {
        case ParamSpec::Unrecognised:
            if (unrecognised.empty())
                unrecognised = "Unrecognized Parameter Specs:  ";
            unrecognised += "\"" + spec + "\", ";
            out += text[i++];
            break;
        case ParamSpec::LiteralPercent:
            out += "%%";
            i += length;
            break;
        case ParamSpec::Valid:
            ++count;
            out += "<x id=\"" + std::to_string(count) + "\" ts=\"" + spec + "\" />";
            i += length;
            break;
        }
    }
    // The limits are checked only after the whole output is built, the count first; in either case
    // text keeps its original content. Example: 100 valid specs give notMade whatever the length.
    if (count > MaxPlaceholders)
        notMade = "More than 99 parameter specs;  no placeholders made";
    else if (out.size() > MaxTextLength)
        notMade = "Placeholders would make the text longer than 1999 bytes;  no placeholders made";
    else
        text = std::move(out);
}

// Allows one or two digits: the loop stops at at + 3, so "<123>" gives 0, "<7>" gives 3, "<12>"
// gives 4, and "<>" gives 0.
size_t MarkerLength(std::string_view text, size_t at)
{
    if (at >= text.size() || text[at] != '<')
        return 0;
    size_t j = at + 1;
    while (j < text.size() && j - at <= 2 && text[j] >= '0' && text[j] <= '9')
        ++j;
    return j > at + 1 && j < text.size() && text[j] == '>' ? j + 1 - at : 0;
}

bool MatchTranslationParams(const std::string &source, std::string &translation)
{
    for (size_t i = 0; i < translation.size();) {
        const size_t marker = MarkerLength(translation, i);
        if (marker == 0) {
            ++i;
            continue;
        }
        // The digits between '<' and '>' become the id, so "<07>" looks for id="7". The closing
        // quote in the search keeps id 1 from matching id="12".
        const int id = std::stoi(translation.substr(i + 1, marker - 2));
        const size_t at = source.find("<x id=\"" + std::to_string(id) + "\" ts=");
        if (at == std::string::npos)
            return false;
        const size_t close = source.find('>', at);
        const size_t end = close == std::string::npos ? source.size() : close + 1;
        // The placeholder is copied from its '<' through the next '>' of source, or to the end of
        // source when there is none. i then moves past the inserted text, so digits inside it are
        // never read as a marker. Markers replaced before a failed match stay replaced.
        translation.replace(i, marker, source, at, end - at);
        i += end - at;
    }
    return true;
}
