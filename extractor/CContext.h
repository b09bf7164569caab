/* CContext.h - what stands before a string literal in C code, as the C scanner tracks it
 *
 *   return "a"                       after a keyword: free, a message may stand here
 *   n, PRIuMAX "a"                   after a macro name: joined to it
 *   L"a"  u8"a"  R"(a)"              an encoding or raw prefix right before the quote
 *   extern "C"  operator "" _x       where C and C++ accept a literal alone
 *   static_assert(c, "a")            inside the parentheses of static_assert,
 *   __attribute__((section(".a")))   _Static_assert, _Pragma, asm, __attribute__,
 *   [[deprecated("a")]]              __declspec, and between [[ and ]]: the same
 *   #define NAME "a"                 the first token of an object-like macro's body
 *   COL("a")                         an argument a macro joins to other text
 *
 * The scanner tells the context every token of the code as it copies it:
 * the bytes of words and numbers, punctuation, literals and character
 * constants. White space, comments and directive lines other than #define
 * are no tokens and change nothing. A #define line has a context of its
 * own, which ends with the line.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace extractor {

struct JoiningMacro;

class CContext {
public:
    /* Where a literal about to be read stands. */
    enum class Place : std::uint8_t {
        Free,         /* a message may stand here */
        AfterWord,    /* right after a macro name, which joins it to more text */
        AfterLiteral, /* after a literal left as it is, only directive lines between */
        LiteralOnly,  /* where C or C++ accept only a literal */
        Prefixed,     /* an encoding prefix (L u U u8) right before its quote */
        Raw,          /* a raw string prefix (R LR uR UR u8R) right before its quote */
    };

    /* How far a run of texts left as they are, joined by macro names or
       split by directive lines, has been reported. */
    enum class Chain : std::uint8_t { None, Unreported, Reported };

    struct LiteralStart {
        Place place;
        Chain chain;     /* the run the literal continues (AfterWord, AfterLiteral) */
        bool macroBody;  /* the first token after the name of a #define */
        bool handed;     /* an argument of a macro call that the macro joins to other text */
    };

    /* A byte of a word or number. */
    void wordByte(int c)
    {
        if (!m_inWord)
            startWord(c);
        else
            moreOfTheWord(c);
    }
    /* A byte of the word that wordByte began. */
    void moreOfTheWord(int c)
    {
        /* The length stops at MaxWord + 1, "longer"; a longer word is kept
           whole apart, for the names of macros. */
        if (m_cur.wordLen <= MaxWord)
            m_cur.word[m_cur.wordLen++] = static_cast<char>(c);
        else
            longerWord(c);
    }
    static constexpr int MaxWord = 15; /* longer words are no keyword */
    /* The last token when it is a word or number, whole; else empty. */
    std::string_view lastWord() const
    {
        if (m_cur.prev != Kind::Word && m_cur.prev != Kind::Number)
            return {};
        return m_cur.longWord ? std::string_view(m_longWord[m_inDefine])
                              : std::string_view(m_cur.word, static_cast<size_t>(m_cur.wordLen));
    }
    /* Any other byte: the word, if one was open, has ended. */
    void endWord() { m_inWord = false; }
    bool inWord() const { return m_inWord; }

    /* A byte of punctuation, or a character constant (as other). Brackets,
       and everything inside a literal-only region, take the longer way. */
    void punct(int c)
    {
        if (m_cur.regionDepth > 0 || (c | 1) == ')' || c == '[' || c == ']')
            bracket(c);
        if (m_cur.openCalls > 0 && (c == ',' || (c | 1) == ')'))
            callPunct(c);
        m_cur.asmPending = false;
        beginToken(Kind::Punct);
        m_cur.punct = static_cast<char>(c);
    }
    void other() { beginToken(Kind::Other); }

    /* A literal's quote has been read; wordRightBefore: the last byte
       before it belongs to a word. */
    LiteralStart literalStart(bool wordRightBefore)
    {
        const LiteralStart start = look(wordRightBefore);
        m_cur.asmPending = false;
        beginToken(Kind::Literal);
        return start;
    }
    /* Where a literal would stand now; nothing is taken. */
    LiteralStart look(bool wordRightBefore) const;
    /* The '(' just taken (punct) follows the name of a macro that joins
       some of its arguments to other text: its arguments follow. */
    void openCall(const JoiningMacro *macro)
    {
        if (m_cur.openCalls == 0)
            m_cur.parens = 1;
        m_calls.push_back({macro, m_cur.parens, 0});
        ++m_cur.openCalls;
    }
    /* The literal's text (with its adjacent pieces) has been read and
       written; left: written as it stood, not wrapped, and then chain is
       how far its run has been reported. */
    void literalEnd(bool left, Chain chain)
    {
        m_cur.prev = Kind::Literal;
        m_cur.chain = left ? chain : Chain::None;
    }

    /* "#define" has been read: a new context for the rest of the line.
       functionBody: the name and parameters of a function-like macro have
       been read too, its body follows. */
    void beginDefine(bool functionBody = false);
    /* The #define line has ended: the code's context again. */
    void endDefine();
    bool inDefine() const { return m_inDefine; }

    /* True for the prefixes of literals: L u U u8 R LR uR UR u8R. */
    static bool isLiteralPrefix(const char *word, int len);

private:
    enum class Kind : std::uint8_t { None, Word, Number, Literal, Punct, Other };
    enum class Define : std::uint8_t { No, ExpectName, InName, Body };
    struct State {
        Kind prev = Kind::None;
        char punct = 0;
        int wordLen = 0; /* MaxWord + 1: longer than any word looked for */
        char word[MaxWord + 1] = {};
        Chain chain = Chain::None;
        bool asmPending = false; /* after asm and its qualifiers, before '(' */
        char regionBracket = 0;  /* '(' or '[' while in a literal-only region */
        int regionDepth = 0;
        Define define = Define::No;
        bool longWord = false; /* the word is in m_longWord */
        int parens = 0;        /* depth of '(' from the first open call's */
        int openCalls = 0;     /* of this context, on top of m_calls */
    };
    /* A call of a joining macro whose arguments are being read. */
    struct OpenCall {
        const JoiningMacro *macro;
        int parens; /* the depth of its own '(' */
        int arg;
    };

    void startWord(int c)
    {
        m_inWord = true;
        /* asm volatile goto ( ... ): the qualifiers keep the asm waiting for
           its '('. Only two words in a row need the look at the first. */
        m_cur.asmPending = m_cur.prev == Kind::Word && asmGoesOn();
        beginToken(c >= '0' && c <= '9' ? Kind::Number : Kind::Word);
        m_cur.word[0] = static_cast<char>(c);
        m_cur.wordLen = 1;
        m_cur.longWord = false;
    }
    void beginToken(Kind kind)
    {
        if (m_cur.define != Define::No)
            defineStep(kind);
        /* A run of texts left as they are goes on through macro names only. */
        if (kind != Kind::Word)
            m_cur.chain = Chain::None;
        m_cur.prev = kind;
    }
    bool asmGoesOn() const;
    void defineStep(Kind kind);
    void bracket(int c);
    void callPunct(int c);
    void longerWord(int c);

    State m_cur;
    State m_code; /* the code's context while a #define line has its own */
    bool m_inDefine = false;
    bool m_inWord = false;
    std::string m_longWord[2];      /* of the code, of a #define line */
    std::vector<OpenCall> m_calls;  /* the code's, then the #define line's */
};

} // namespace extractor
