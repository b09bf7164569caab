/* CContext.cpp - the tokens before a literal: keywords, macro names, literal-only places, #define lines */
#include "CContext.h"
#include "JoiningMacros.h"

#include <cstring>
#include <string_view>

namespace extractor {
namespace {

// Linear scan of the list; an empty list gives false.
bool isOneOf(std::string_view word, std::initializer_list<std::string_view> list)
{
    for (std::string_view w : list)
        if (w == word)
            return true;
    return false;
}

/* Keywords after which a literal is an operand: it may become a message. */
bool isKeywordBeforeOperand(std::string_view w)
{
    return isOneOf(w, {"return", "sizeof", "case", "else", "do", "throw", "co_return", "co_yield",
                       "co_await", "and", "or", "not", "xor", "bitand", "bitor", "compl", "and_eq",
                       "or_eq", "xor_eq", "not_eq"});
}

/* Words after which C or C++ accept only a literal: linkage, literal operators. */
bool isLiteralOnlyWord(std::string_view w) { return w == "extern" || w == "operator"; }

bool isAsm(std::string_view w) { return w == "asm" || w == "__asm__" || w == "__asm"; }

bool isAsmQualifier(std::string_view w)
{
    return isOneOf(w, {"volatile", "__volatile__", "__volatile", "inline", "__inline__", "__inline",
                       "goto"});
}

/* Words whose parenthesised arguments hold only literals where they hold any. */
bool opensRegion(std::string_view w)
{
    return isAsm(w) || isOneOf(w, {"static_assert", "_Static_assert", "_Pragma", "__attribute__",
                                   "__attribute", "__declspec"});
}

bool isEncodingPrefix(std::string_view w) { return isOneOf(w, {"L", "u", "U", "u8"}); }

bool isRawPrefix(std::string_view w) { return isOneOf(w, {"R", "LR", "uR", "UR", "u8R"}); }

} // namespace

bool CContext::isLiteralPrefix(const char *word, int len)
{
    const std::string_view w(word, static_cast<size_t>(len));
    return isEncodingPrefix(w) || isRawPrefix(w);
}

// Walks a #define line through its name: a word after "#define" becomes the name (InName), any
// other token starts the body at once. The token after the name also moves to Body. So in #define
// N "a", look sees InName at the quote, and literalStart's beginToken then moves it to Body.
void CContext::defineStep(Kind kind)
{
    if (m_cur.define == Define::ExpectName)
        m_cur.define = kind == Kind::Word ? Define::InName : Define::Body;
    else if (m_cur.define == Define::InName)
        m_cur.define = Define::Body;
}

/* The word before the one starting now: asm, or a qualifier after it. */
bool CContext::asmGoesOn() const
{
    // Runs from startWord before the new word overwrites m_cur.word, so it sees the previous word;
    // a length of MaxWord + 1 marks a longer word, which is never asm.
    if (m_cur.wordLen > MaxWord)
        return false;
    const std::string_view last(m_cur.word, static_cast<size_t>(m_cur.wordLen));
    return isAsm(last) || (m_cur.asmPending && isAsmQualifier(last));
}

// punct calls this before beginToken, so s.prev and s.punct still describe the token before the
// bracket.
void CContext::bracket(int c)
{
    State &s = m_cur;
    // Inside a region, only the region's own bracket kind is counted. For [[deprecated("a")]] the
    // parentheses leave the depth alone, and each ] lowers it from 2 to 0.
    if (s.regionDepth > 0) {
        if (c == s.regionBracket)
            ++s.regionDepth;
        else if ((c == ')' && s.regionBracket == '(') || (c == ']' && s.regionBracket == '['))
            --s.regionDepth;
    } else if (c == '(' && s.prev == Kind::Word && s.wordLen <= MaxWord) {
        const std::string_view w(s.word, static_cast<size_t>(s.wordLen));
        if (opensRegion(w) || (s.asmPending && isAsmQualifier(w))) {
            s.regionBracket = '(';
            s.regionDepth = 1;
        }
    } else if (c == '[' && s.prev == Kind::Punct && s.punct == '[') {
        /* [[ opens an attribute list: both brackets count. */
        s.regionBracket = '[';
        // The first [ passed without effect, so both brackets are counted here.
        s.regionDepth = 2;
    }
}

// Only ',', '(' and ')' arrive here, and only while a call is open. Example: COL(f(a,b),"x"): f(
// raises parens to 2, its comma is ignored, its ) returns to 1, the next comma makes arg 1, and
// the last ) closes the call.
void CContext::callPunct(int c)
{
    OpenCall &top = m_calls.back();
    if (c == '(') {
        ++m_cur.parens;
    } else if (m_cur.parens != top.parens) {
        m_cur.parens -= c == ')';
    } else if (c == ',') {
        ++top.arg;
    } else {
        m_calls.pop_back();
        --m_cur.openCalls;
        --m_cur.parens;
    }
}

void CContext::longerWord(int c)
{
    std::string &w = m_longWord[m_inDefine];
    if (!m_cur.longWord) {
        // The fixed buffer holds exactly MaxWord + 1 bytes once wordLen has stopped, so the whole
        // word is copied before the new byte. Index 0 is the code's string, 1 the #define line's.
        w.assign(m_cur.word, MaxWord + 1);
        m_cur.longWord = true;
    }
    w.push_back(static_cast<char>(c));
}

CContext::LiteralStart CContext::look(bool wordRightBefore) const
{
    const State &s = m_cur;
    // macroBody is taken from the state before literalStart's beginToken, i.e. while the name is
    // still the last token.
    LiteralStart start{Place::Free, s.chain, s.define == Define::InName, false};
    const bool word = s.prev == Kind::Word && s.wordLen <= MaxWord;
    const std::string_view w(s.word, word ? static_cast<size_t>(s.wordLen) : 0);
    // The checks are ordered: a literal-only region wins over everything, and prefixes count only
    // with no gap before the quote. A word longer than MaxWord cannot be a keyword, so it yields
    // AfterWord.
    if (s.regionDepth > 0)
        start.place = Place::LiteralOnly;
    else if (word && wordRightBefore && isEncodingPrefix(w))
        start.place = Place::Prefixed;
    else if (word && wordRightBefore && isRawPrefix(w))
        start.place = Place::Raw;
    else if (s.prev == Kind::Word && !start.macroBody) {
        if (word && isLiteralOnlyWord(w))
            start.place = Place::LiteralOnly;
        else if (!(word && isKeywordBeforeOperand(w)))
            start.place = Place::AfterWord;
    } else if (s.prev == Kind::Literal)
        start.place = Place::AfterLiteral;
    if (s.openCalls > 0) {
        const OpenCall &top = m_calls.back();
        // A literal is handed only at the innermost call's own depth, not inside nested
        // parentheses.
        start.handed = s.parens == top.parens && top.macro->joins(top.arg);
    }
    return start;
}

void CContext::beginDefine(bool functionBody)
{
    // A repeated beginDefine keeps the code's state saved the first time.
    if (!m_inDefine)
        m_code = m_cur;
    // Drops any calls left by a previous #define context, keeping the code's.
    m_calls.resize(static_cast<size_t>(m_code.openCalls));
    m_cur = State{};
    m_cur.define = functionBody ? Define::Body : Define::ExpectName;
    m_inDefine = true;
    m_inWord = false;
}

void CContext::endDefine()
{
    // Outside a #define, the code's state must not be overwritten with the stale saved copy.
    if (!m_inDefine)
        return;
    m_calls.resize(static_cast<size_t>(m_code.openCalls));
    m_cur = m_code;
    m_inDefine = false;
    m_inWord = false;
}

} // namespace extractor
