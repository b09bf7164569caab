/* Reorder.cpp - reorder blocks read back into printf's positional conversions

   Source "%s copied by %s", translation "<2> wurde von <1> kopiert", TVM
   (a string takes one word):

     block  LDH! 02 | 02 01       parameter 1 is the 2nd word of the
                                  translation's order, parameter 2 the 1st
     text   "%s wurde von %s kopiert"
     out    "%2$s wurde von %1$s kopiert"
*/
#include "Reorder.h"

#include <cstdint>
#include <vector>

namespace msgfile {
namespace {

struct Conversion {
    size_t at;     /* its '%' in the text */
    size_t length;
    int words;
    int stars;
    size_t place = 0;  /* its first word in the translation's order, 1-based */
    size_t param = 0;  /* the program's parameter it shows, 1-based */
};

std::string sizesText(const WordSizes &s)
{
    return "word sizes long " + std::to_string(s.longWords) + ", double " + std::to_string(s.doubleWords) +
           ", long double " + std::to_string(s.longDoubleWords) + ", pointer " + std::to_string(s.pointerWords);
}

} // namespace

bool positionalFormat(std::string_view text, const unsigned char *positions, size_t words,
                      const WordSizes &sizes, std::string &out, std::string &failure)
{
    std::vector<Conversion> conversions;
    size_t total = 0;
    for (size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i)) {
        if (i + 1 < text.size() && text[i + 1] == '%') {
            i += 2;
            continue;
        }
        const size_t length = conversionLength(text, i);
        if (!length) {
            failure = "reorder block: the '%' at byte " + std::to_string(i) +
                      " of the text after the block begins no conversion";
            return false;
        }
        const std::string_view spec = text.substr(i, length);
        Conversion c{i, length, conversionWords(spec, sizes), 0};
        for (char ch : spec)
            c.stars += ch == '*';
        c.place = total + 1;
        total += static_cast<size_t>(c.words);
        conversions.push_back(c);
        i += length;
    }
    if (total != words) {
        failure = "reorder block: " + std::to_string(words) + " words, but the " +
                  std::to_string(conversions.size()) + " conversions of the text take " + std::to_string(total) +
                  " (" + sizesText(sizes) + ")";
        return false;
    }
    /* Which conversion begins at each place of the translation's order. */
    std::vector<size_t> beginning(words + 2, SIZE_MAX);
    for (size_t t = 0; t < conversions.size(); ++t)
        beginning[conversions[t].place] = t;
    /* The block lists the program's parameters in order, word by word. */
    std::vector<size_t> firstArgument(conversions.size() + 1);
    size_t param = 0, argument = 1;
    for (size_t w = 0; w < words;) {
        const size_t place = positions[w];
        const size_t t = place <= words ? beginning[place] : SIZE_MAX;
        if (t == SIZE_MAX) {
            failure = "reorder block: word " + std::to_string(w + 1) + " names place " + std::to_string(place) +
                      ", where no parameter of the text begins (" + sizesText(sizes) + ")";
            return false;
        }
        Conversion &c = conversions[t];
        if (c.param) {
            failure = "reorder block: word " + std::to_string(w + 1) + " names the parameter at place " +
                      std::to_string(place) + " a second time";
            return false;
        }
        for (int k = 1; k < c.words; ++k)
            if (w + static_cast<size_t>(k) >= words || positions[w + static_cast<size_t>(k)] != place + static_cast<size_t>(k)) {
                failure = "reorder block: words " + std::to_string(w + 1) + " to " +
                          std::to_string(w + static_cast<size_t>(c.words)) + " do not name the " +
                          std::to_string(c.words) + " words of the parameter at place " + std::to_string(place) +
                          " in order";
                return false;
            }
        c.param = ++param;
        firstArgument[param] = argument;
        argument += static_cast<size_t>(c.stars) + 1;
        w += static_cast<size_t>(c.words);
    }
    out.clear();
    out.reserve(text.size() + 4 * conversions.size());
    size_t from = 0;
    for (const Conversion &c : conversions) {
        out.append(text.substr(from, c.at - from));
        size_t next = firstArgument[c.param];
        const std::string_view spec = text.substr(c.at, c.length);
        out += '%';
        out += std::to_string(next + static_cast<size_t>(c.stars));
        out += '$';
        for (size_t k = 1; k < spec.size(); ++k) {
            out += spec[k];
            if (spec[k] == '*')
                out += std::to_string(next++) + '$';
        }
        from = c.at + c.length;
    }
    out.append(text.substr(from));
    return true;
}

} // namespace msgfile
