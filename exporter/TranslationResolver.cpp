/* TranslationResolver.cpp - reorder blocks and reference replacement for translated texts */
#include "TranslationResolver.h"

#include <cstddef>
#include <vector>

namespace exporter {
namespace {

constexpr std::string_view ReorderMark = "LDH!";
/* The block counts words and positions in single bytes. */
constexpr int MaxBlockWords = 255;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/* The parameter number of a <d> or <dd> reference at text[pos], with its
   length; 0 length when there is none. */
struct Reference {
    int param = 0;
    size_t length = 0;
};

Reference referenceAt(std::string_view text, size_t pos)
{
    if (text[pos] != '<' || pos + 2 >= text.size() || !isDigit(text[pos + 1]))
        return {};
    if (text[pos + 2] == '>')
        return {text[pos + 1] - '0', 3};
    if (pos + 3 < text.size() && isDigit(text[pos + 2]) && text[pos + 3] == '>')
        return {(text[pos + 1] - '0') * 10 + (text[pos + 2] - '0'), 4};
    return {};
}

class Resolver {
public:
    Resolver(const ResolveInput &in, std::string &error) : m_in(in), m_error(error) {}

    /* The conversion specification of parameter n, or false with the report line. */
    bool spec(int n, std::string_view &out)
    {
        const std::string where = std::to_string(n) + " in message " + std::to_string(m_in.msgNum) + "\r\n";
        const auto found = m_in.sourceIsReference ? nthSpec(m_in.nativeText, n)
                                                  : placeholderSpec(m_in.storedSource, n);
        if (!found) {
            m_error = "Error: Unable to find parameter " + where;
            return false;
        }
        if (!m_in.sourceIsReference && !isValidSpec(*found)) {
            m_error = "Error: Invalid parameter spec for paramter " + where;
            return false;
        }
        out = *found;
        return true;
    }

    bool run(std::string &out)
    {
        const std::string_view text = m_in.numbered;
        /* firstUse[n]: where parameter n is first used; grown one by one, so
           a wild numParams fails at its first missing reference. */
        std::vector<size_t> firstUse(1);
        bool inOrder = true;
        for (int n = 1; n <= m_in.numParams; ++n) {
            firstUse.push_back(text.find("<" + std::to_string(n) + ">"));
            if (firstUse[n] == std::string_view::npos) {
                m_error = "Error: Could not find parameter id=" + std::to_string(n) + " in message " +
                          std::to_string(m_in.msgNum) + "\r\n";
                return false;
            }
            if (n > 1 && firstUse[n] <= firstUse[n - 1])
                inOrder = false;
        }
        out.clear();
        if (!inOrder && !appendBlock(firstUse, out))
            return false;
        for (size_t i = 0; i < text.size();) {
            const Reference ref = referenceAt(text, i);
            if (ref.length) {
                std::string_view s;
                if (!spec(ref.param, s))
                    return false;
                out += s;
                i += ref.length;
                continue;
            }
            if (text[i] == '%' && m_in.doublePercent)
                out += '%';
            out += text[i++];
        }
        return true;
    }

private:
    /* For each word of the parameters in source order, its 1-based place
       among the words in the order the translation uses them. */
    bool appendBlock(const std::vector<size_t> &firstUse, std::string &out)
    {
        const int count = static_cast<int>(firstUse.size()) - 1;
        std::vector<size_t> references;
        for (size_t i = 0; i < m_in.numbered.size(); ++i)
            if (referenceAt(m_in.numbered, i).length)
                references.push_back(i);
        std::vector<int> words(count + 1), rank(count + 1);
        int total = 0;
        for (int n = 1; n <= count; ++n) {
            std::string_view s;
            if (!spec(n, s))
                return false;
            words[n] = specWords(s, m_in.sizes);
            total += words[n];
            for (size_t at : references)
                rank[n] += at < firstUse[n];
        }
        if (total > MaxBlockWords) {
            m_error = "Error: Parameters of message " + std::to_string(m_in.msgNum) +
                      " take more than 255 words and cannot be reordered\r\n";
            return false;
        }
        out += ReorderMark;
        out += static_cast<char>(total);
        for (int n = 1; n <= count; ++n) {
            int place = 1;
            for (int m = 1; m <= count; ++m)
                if (rank[m] < rank[n])
                    place += words[m];
            for (int w = 0; w < words[n]; ++w)
                out += static_cast<char>(place + w);
        }
        return true;
    }

    const ResolveInput &m_in;
    std::string &m_error;
};

} // namespace

bool resolveTranslation(const ResolveInput &in, std::string &out, std::string &error)
{
    return Resolver(in, error).run(out);
}

} // namespace exporter
