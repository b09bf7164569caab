/* CScanner.h - the C scanner's state and steps, shared by its files
 *
 * CScanner.cpp holds the main loop and the messages (tagged messages and
 * plain literals); CScannerBlanks.cpp what is copied without looking for
 * messages: blanks and comments, character constants, directive lines, and
 * the look past directive lines after a literal; CScannerMacros.cpp the
 * pass before tagging that learns the function-like macros of the run.
 */
#pragma once

#include "CContext.h"
#include "JoiningMacros.h"
#include "Scanners.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

/* The scanner's own names, kept apart from the rest of the extractor. */
namespace extractor::cscan {

using extractor::CContext;

inline constexpr int Failed = -2; /* a routine's answer when the scan ends with 0 */

/* Byte classes of the main loop. */
enum : unsigned char { Ident = 1, Space = 2, IdentStart = 4 };

constexpr std::array<unsigned char, 256> makeClasses()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
                            c >= 0x80;
        if (letter)
            t[c] = Ident | IdentStart;
        else if (c >= '0' && c <= '9')
            t[c] = Ident;
        else if (c == ' ' || (c >= '\t' && c <= '\r'))
            t[c] = Space;
    }
    return t;
}
inline constexpr std::array<unsigned char, 256> Classes = makeClasses();

inline bool is(int c, unsigned char cls)
{
    return static_cast<unsigned>(c) < 256u && (Classes[static_cast<unsigned>(c)] & cls);
}

/* Why a literal is written as it stands. */
enum class Reason { Wrap, Joined, Split, MacroBody, Handed, Quiet };

/* What reading a literal's text found besides the text. */
struct Body {
    int length = 0;
    enum { None, Null, TooLong } problem = None;
};


class CScanner {
public:
    /* With a learner: the pass before tagging, which writes nothing,
       makes no message and reports nothing of its own, hands the
       function-like macros it reads to the learner, and ends with the
       line that holds the byte at learnUntil. */
    CScanner(TMsgExtr &extr, bool nested, bool autoTag, extractor::MacroLearner *learner = nullptr,
             size_t learnUntil = SIZE_MAX)
        : x(extr), m_nested(nested), m_autoTag(autoTag && !learner), m_learnUntil(learnUntil),
          m_tagLen(learner ? 0 : strnlen(extr.tag, sizeof extr.tag)), m_learner(learner),
          m_macros(m_autoTag && extr.macros && extr.macros->anyJoining() ? extr.macros.get() : nullptr)
    {
        m_held.append(" ").append(extr.tag, m_tagLen).append("(");
        m_wrapperStart = m_held.size();
    }

    int run();

private:
    /* ---- bytes in and out ---- */
    int read()
    {
        const int c = x.ReadChar();
        if (m_looking && taken(c))
            m_look.push_back(static_cast<char>(c));
        return c;
    }
    int next(int &pending)
    {
        if (pending == TMsgExtr::NoChar)
            return read();
        const int c = pending;
        pending = TMsgExtr::NoChar;
        return c;
    }
    /* Whether reading c took a byte: EndOfFile is one when a 0x1A byte
       with more behind it gave it. */
    bool taken(int c) { return c != TMsgExtr::EndOfFile || !x.AtEndOfSource(); }
    /* Puts back the last bytes read. */
    void unread(std::string_view bytes)
    {
        x.UnreadSource(bytes);
        if (m_looking)
            m_look.resize(m_look.size() - bytes.size());
    }
    /* The copy: the output, or the held literal (m_sink), or nothing while
       looking ahead. */
    bool emit(int c)
    {
        if (m_looking)
            return true;
        if (m_sink) {
            m_sink->push_back(static_cast<char>(c));
            return true;
        }
        return x.WriteChar(c) != 0;
    }
    bool put(std::string_view s) { return x.WriteText(s) != 0; }
    void report(std::string_view text, int line, std::string_view tail = "\r\n")
    {
        if (!m_looking)
            x.ReportLocated(text, line, tail);
    }

    template <bool Learn>
    int loop();

    /* ---- tokens ---- */
    int scanTagged();
    int skipSpaceWriting(bool &wrote);
    int scanLiteral(bool wordRightBefore);
    int copyLiteral(int line, int pending);
    int scanRaw(int line);
    /* Held: the literal goes to m_held and its text to textBuf; otherwise
       to the output, its text collected or not. */
    template <bool Held>
    int readPieces(int line, bool collect, Body &body, int pending = TMsgExtr::NoChar);
    int skipBlanks();
    Reason whatFollows(int &c, bool macroBody);
    bool splitByDirective();
    bool messageTextOk(const Body &body, int line);
    bool writeWrapped(int number);
    void warn(Reason reason, int line);
    bool scanCharConstant();
    bool scanBlockComment()
    {
        return m_looking || m_sink ? blockComment<false>() : blockComment<true>();
    }
    /* Direct: read from the input and written to the output as they stand. */
    template <bool Direct>
    bool blockComment();
    int scanLineComment()
    {
        return m_looking || m_sink ? lineComment<false>() : lineComment<true>();
    }
    template <bool Direct>
    int lineComment();
    bool scanDirective();
    bool copyDirectiveRest(int c, int line);
    /* ---- learning ---- */
    bool learnDirective();
    int directiveBlanks(int c);
    std::string readName(int &c);
    bool learnParameters(int &c, std::vector<std::string> &params, bool &variadic);
    int illegalTagged(int line)
    {
        report("Error: Illegal tagged message in line ", line);
        return Failed;
    }

    TMsgExtr &x;
    bool m_nested;
    bool m_autoTag;
    size_t m_learnUntil;
    size_t m_tagLen;
    extractor::MacroLearner *m_learner;
    const extractor::JoiningMacros *m_macros; /* null: none joins, or nothing is wrapped */
    CContext m_ctx;
    std::string *m_sink = nullptr; /* null: the output */
    /* The literal waiting to be written, after room for its wrapper's
       start: a blank, the tag and '('. */
    std::string m_held;
    size_t m_wrapperStart = 0;
    size_t m_bodyEnd = 0; /* in m_held, after the last closing quote */
    bool m_looking = false;
    std::string m_look;              /* the bytes read while looking ahead */
    std::vector<int> m_commentLines; /* first lines of the open comments */
};

} // namespace extractor::cscan
