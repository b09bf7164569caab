/* CScanner.cpp - C-like sources: finding, tagging and numbering messages
 *
 *   puts("Disk full");           ->  puts(MSG("Disk full", 12));
 *   MSG ( "a" )                  ->  MSG ( "a" , 1)
 *   MSG("a", 7)                  ->  MSG("a", <the number the table gives>)
 *   "a" <comment> "b"            ->  MSG("a" <comment> "b", 3): one text
 *   "a" \<newline> "b"           ->  MSG("a" \<newline> "b", 4)
 *   "n=%" PRIuMAX "\n"           ->  left as it is, with a warning: a wrapper
 *   puts("a"                         would split a text the compiler joins
 *   #if V6 ... #endif "b");
 *   #define ESC "\033"           ->  left as it is, with a warning: the macro
 *                                    may be joined to texts wherever it is used
 *   L"wide", R"(raw)", extern "C", static_assert(c, "t"), __attribute__((...)),
 *   comments, '"', #include      ->  copied, no message
 *
 * Every byte read is written to the copy in order, except the digits of a
 * number in a tagged message, which the table's number replaces. A plain
 * literal, with the pieces, blanks and comments that join it to the next
 * piece, is held until what follows it shows whether it may be wrapped.
 * Routines hand back the byte that ended them ("pending"); the few places
 * that must look further put the bytes back into the input (UnreadSource).
 */
#include "CContext.h"
#include "DisregardList.h"
#include "MessageTable.h"
#include "Scanners.h"

#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using extractor::CContext;

constexpr int Failed = -2; /* a routine's answer when the scan ends with 0 */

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
constexpr std::array<unsigned char, 256> Classes = makeClasses();

bool is(int c, unsigned char cls) { return c >= 0 && c < 256 && (Classes[c] & cls); }

/* Why a literal is written as it stands. */
enum class Reason { Wrap, Joined, Split, MacroBody, Quiet };

/* What reading a literal's text found besides the text. */
struct Body {
    int length = 0;
    enum { None, Null, TooLong } problem = None;
};

class CScanner {
public:
    CScanner(TMsgExtr &extr, bool nested, bool autoTag)
        : x(extr), m_nested(nested), m_autoTag(autoTag), m_tagLen(strnlen(extr.tag, sizeof extr.tag))
    {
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

    /* ---- tokens ---- */
    int scanTagged();
    int skipSpaceWriting(bool &wrote);
    int scanLiteral(bool wordRightBefore);
    int copyLiteral(int line, int pending);
    int scanRaw(int line);
    int readPieces(int line, bool collect, Body &body, int pending = TMsgExtr::NoChar);
    int skipBlanks();
    Reason whatFollows(int &c, bool macroBody);
    bool splitByDirective();
    bool messageTextOk(const Body &body, int line);
    bool writeWrapped(int number);
    void warn(Reason reason, int line);
    bool scanCharConstant();
    bool scanBlockComment();
    int scanLineComment();
    bool scanDirective();
    bool copyDirectiveRest(int c, int line);
    int illegalTagged(int line)
    {
        report("Error: Illegal tagged message in line ", line);
        return Failed;
    }

    TMsgExtr &x;
    bool m_nested;
    bool m_autoTag;
    size_t m_tagLen;
    CContext m_ctx;
    std::string *m_sink = nullptr; /* null: the output */
    std::string m_held;            /* the literal waiting to be written */
    size_t m_bodyEnd = 0;          /* in m_held, after the last closing quote */
    bool m_looking = false;
    std::string m_look; /* the bytes read while looking ahead */
};

int CScanner::run()
{
    const int tag0 = m_tagLen > 0 ? static_cast<unsigned char>(x.tag[0]) : -1;
    int pending = TMsgExtr::NoChar;
    for (;;) {
        const int c = next(pending);
        const bool ident = is(c, Ident);
        if (c == tag0) {
            if (ident) {
                m_ctx.wordByte(c);
            } else {
                m_ctx.endWord();
                m_ctx.punct(c);
            }
            if (!x.WriteChar(c))
                return 0;
            pending = scanTagged();
            if (pending == Failed)
                return 0;
            continue;
        }
        if (ident) {
            m_ctx.wordByte(c);
            if (!x.WriteChar(c))
                return 0;
            continue;
        }
        const bool wordRightBefore = m_ctx.inWord();
        m_ctx.endWord();
        switch (c) {
        case TMsgExtr::EndOfFile:
            return 1;
        case '"':
            pending = scanLiteral(wordRightBefore);
            if (pending == Failed)
                return 0;
            break;
        case '\'':
            m_ctx.other();
            if (!x.WriteChar(c) || !scanCharConstant())
                return 0;
            break;
        case '/': {
            if (!x.WriteChar(c))
                return 0;
            const int d = read();
            if (d == '*') {
                if (!x.WriteChar(d) || !scanBlockComment())
                    return 0;
            } else if (d == '/') {
                if (!x.WriteChar(d))
                    return 0;
                pending = scanLineComment(); /* the line feed, handled as such */
                if (pending == Failed)
                    return 0;
            } else {
                m_ctx.punct(c);
                pending = d;
            }
            break;
        }
        case '#':
            if (!x.WriteChar(c) || !scanDirective())
                return 0;
            break;
        case '\n':
            if (!x.WriteChar(c))
                return 0;
            m_ctx.endDefine();
            break;
        case '\\':
            if (!x.WriteChar(c))
                return 0;
            /* A backslash-newline carries a #define over to the next line. */
            if (m_ctx.inDefine()) {
                int d = read();
                for (; is(d, Space) && d != '\n'; d = read())
                    if (!x.WriteChar(d))
                        return 0;
                if (d == '\n') {
                    if (!x.WriteChar(d))
                        return 0;
                } else {
                    pending = d;
                }
            }
            break;
        default:
            if (!x.WriteChar(c))
                return 0;
            if (!is(c, Space))
                m_ctx.punct(c);
        }
    }
}

/* After the tag's first byte, written. Returns the byte to go on with. */
int CScanner::scanTagged()
{
    for (size_t i = 1; i < m_tagLen; ++i) {
        const int c = read();
        if (c != static_cast<unsigned char>(x.tag[i]))
            return c; /* not the tag, or the tag inside a longer word */
        if (is(c, Ident))
            m_ctx.wordByte(c);
        if (!emit(c))
            return Failed;
    }
    bool wrote = false;
    int c = skipSpaceWriting(wrote);
    if (c != '(')
        return c;
    const int line = x.srcLine;
    m_ctx.endWord();
    m_ctx.punct(c);
    if (!emit(c))
        return Failed;
    c = skipSpaceWriting(wrote);
    if (c != '"')
        return c;
    if (!emit(c))
        return Failed;
    Body body;
    c = readPieces(line, true, body);
    if (c == Failed || !messageTextOk(body, line))
        return Failed;

    int number = 0;
    if (c == ')') {
        if (!put(", "))
            return Failed;
    } else if (c == ',') {
        if (!emit(c))
            return Failed;
        c = skipSpaceWriting(wrote);
        if (c == Failed)
            return Failed;
        if (!std::isdigit(c))
            return illegalTagged(line);
        /* The number is not copied: the table's number takes its place. */
        for (; std::isdigit(c); c = read()) {
            if (number > (INT_MAX - 9) / 10)
                return illegalTagged(line);
            number = number * 10 + (c - '0');
        }
    } else {
        return illegalTagged(line);
    }

    const int found = FindOrAddMessage(x, x.textBuf, number, 'S', line, nullptr);
    if (found == -1 || !put(std::to_string(found)))
        return Failed;
    if (is(c, Space) && !(c == '\n' && m_ctx.inDefine())) {
        if (!emit(c))
            return Failed;
        c = skipSpaceWriting(wrote);
    }
    if (c != ')')
        return c == Failed ? Failed : illegalTagged(line);
    if (!emit(c))
        return Failed;
    m_ctx.punct(c);
    return read();
}

/* White space, written; a #define line ends at its line feed, which is
   returned. wrote is set when anything was written. */
int CScanner::skipSpaceWriting(bool &wrote)
{
    for (;;) {
        const int c = read();
        if (!is(c, Space) || (c == '\n' && m_ctx.inDefine()))
            return c;
        if (!emit(c))
            return Failed;
        if (!wrote)
            m_ctx.endWord();
        wrote = true;
    }
}

/* A string literal outside a tagged message; its opening quote has been
   read, not written. */
int CScanner::scanLiteral(bool wordRightBefore)
{
    const int line = x.srcLine;
    const CContext::LiteralStart start = m_ctx.literalStart(wordRightBefore);
    switch (start.place) {
    case CContext::Place::Raw:
        return scanRaw(line);
    case CContext::Place::Prefixed:
    case CContext::Place::LiteralOnly:
        return copyLiteral(line, TMsgExtr::NoChar);
    default:
        break;
    }
    if (!m_autoTag)
        return copyLiteral(line, TMsgExtr::NoChar);

    m_held.clear();
    m_sink = &m_held;
    Body body;
    int c = emit('"') ? readPieces(line, true, body) : Failed;
    m_sink = nullptr;
    if (c == Failed)
        return Failed;

    Reason reason = Reason::Wrap;
    if (start.place == CContext::Place::AfterWord)
        reason = Reason::Joined;
    else if (start.place == CContext::Place::AfterLiteral)
        reason = start.chain == CContext::Chain::None ? Reason::Quiet : Reason::Split;
    else
        reason = whatFollows(c, start.macroBody);

    if (reason == Reason::Wrap && body.length > 0) {
        if (!messageTextOk(body, line))
            return Failed;
        const int number = FindOrAddMessage(x, x.textBuf, 0, 'S', line, nullptr);
        if (number == -1 || !writeWrapped(number))
            return Failed;
        m_ctx.literalEnd(false, CContext::Chain::None);
        return c;
    }
    if (!put(m_held))
        return Failed;
    if (reason == Reason::Wrap || reason == Reason::Quiet) {
        m_ctx.literalEnd(reason == Reason::Quiet, CContext::Chain::None);
        return c;
    }
    /* A text that is no message anyway (empty, or disregarded) is not
       reported; the run it belongs to is, at its first text that is. */
    CContext::Chain chain = start.place == CContext::Place::Free ? CContext::Chain::Unreported : start.chain;
    const bool isText = body.length > 0 &&
                        !(body.length < TMsgExtr::TextBufSize && extractor::isDisregarded(x.textBuf));
    if (chain != CContext::Chain::Reported && isText) {
        warn(reason, line);
        chain = CContext::Chain::Reported;
    }
    m_ctx.literalEnd(true, chain);
    return c;
}

/* A literal copied as it stands: no message. */
int CScanner::copyLiteral(int line, int pending)
{
    Body body;
    const int c = pending == TMsgExtr::NoChar && !emit('"') ? Failed : readPieces(line, false, body, pending);
    if (c != Failed)
        m_ctx.literalEnd(true, CContext::Chain::None);
    return c;
}

/* A raw literal, R"delimiter( ... )delimiter", after its quote: copied as
   it stands, line feeds and all. */
int CScanner::scanRaw(int line)
{
    if (!emit('"'))
        return Failed;
    std::string delimiter;
    int c = read();
    for (; c != '('; c = read()) {
        /* Not a raw literal after all (the compiler refuses it): read as
           an ordinary one from here. */
        if (delimiter.size() == 16 || c == ')' || c == '\\' || c == '"' || is(c, Space) ||
            c == TMsgExtr::EndOfFile)
            return copyLiteral(line, c);
        if (!emit(c))
            return Failed;
        delimiter.push_back(static_cast<char>(c));
    }
    if (!emit(c))
        return Failed;
    size_t matched = 0;
    bool closing = false; /* after ')' and the first `matched` bytes of the delimiter */
    for (;;) {
        c = read();
        if (c == TMsgExtr::EndOfFile) {
            report("Error: End of file in string starting on line ", line);
            return Failed;
        }
        if (!emit(c))
            return Failed;
        if (closing && matched == delimiter.size() && c == '"')
            break;
        if (closing && matched < delimiter.size() && c == static_cast<unsigned char>(delimiter[matched])) {
            ++matched;
            continue;
        }
        closing = c == ')';
        matched = 0;
    }
    m_ctx.literalEnd(true, CContext::Chain::None);
    return TMsgExtr::NoChar;
}

/* The body of a literal after its opening quote, and the pieces joined to
   it by blanks, comments and backslash-newlines. Collecting, the text goes
   to textBuf (its first 1,999 bytes; body says what else was found).
   Returns the byte after the last piece and the blanks behind it, which
   are copied with the literal. */
int CScanner::readPieces(int line, bool collect, Body &body, int pending)
{
    char *text = x.textBuf;
    int index = 0;
    auto store = [&](int c) {
        if (index < TMsgExtr::TextBufSize - 1)
            text[index] = static_cast<char>(c);
        else if (index == TMsgExtr::TextBufSize && body.problem == Body::None)
            body.problem = Body::TooLong;
        ++index;
    };
    for (;;) {
        int c = next(pending);
        switch (c) {
        case '\n':
            report("Error: Newline in string starting on line ", line);
            return Failed;
        case TMsgExtr::EndOfFile:
            report("Error: End of file in string starting on line ", line);
            return Failed;
        case '"':
            if (!emit(c))
                return Failed;
            m_bodyEnd = m_held.size();
            c = skipBlanks();
            if (c == '"') {
                if (!emit(c))
                    return Failed;
                continue;
            }
            if (collect) {
                text[index < TMsgExtr::TextBufSize - 1 ? index : TMsgExtr::TextBufSize - 1] = '\0';
                body.length = index;
                if (index >= TMsgExtr::TextBufSize && body.problem == Body::None)
                    body.problem = Body::TooLong;
            }
            return c;
        case '\\': {
            if (!emit(c))
                return Failed;
            const int value = DecodeEscape(x, line, pending, m_sink);
            if (value == EscapeFailed)
                return Failed;
            if (collect && value == 0 && body.problem == Body::None)
                body.problem = Body::Null;
            if (collect && value > 0)
                store(value);
            continue;
        }
        default:
            if (!emit(c))
                return Failed;
            if (collect)
                store(c);
        }
    }
}

/* Blanks between two pieces of a text, or after the last: white space,
   comments and backslash-newlines, copied. Returns the first other byte,
   or a #define's line feed. */
int CScanner::skipBlanks()
{
    for (;;) {
        const int c = read();
        if (is(c, Space)) {
            if (c == '\n' && m_ctx.inDefine())
                return c;
            if (!emit(c))
                return Failed;
            continue;
        }
        if (c == '/') {
            const int d = read();
            if (d == '*') {
                if (!emit(c) || !emit(d) || !scanBlockComment())
                    return Failed;
                continue;
            }
            if (d == '/') {
                if (!emit(c) || !emit(d))
                    return Failed;
                const int end = scanLineComment();
                if (end == Failed || m_ctx.inDefine())
                    return end; /* its line feed ends the #define */
                if (!emit(end))
                    return Failed;
                continue;
            }
            if (taken(d))
                unread(std::string(1, static_cast<char>(d)));
            return c;
        }
        if (c == '\\') {
            std::string after;
            int d = read();
            for (; is(d, Space) && d != '\n'; d = read())
                after.push_back(static_cast<char>(d));
            if (d == '\n') {
                if (!emit(c))
                    return Failed;
                for (char b : after)
                    if (!emit(static_cast<unsigned char>(b)))
                        return Failed;
                if (!emit(d))
                    return Failed;
                continue;
            }
            if (taken(d))
                after.push_back(static_cast<char>(d));
            unread(after);
            return c;
        }
        return c;
    }
}

/* After a plain literal in a free place: whether what follows (c, read
   after its blanks) joins more text to it. c becomes NoChar when the
   bytes from c on were put back. */
Reason CScanner::whatFollows(int &c, bool macroBody)
{
    if (is(c, IdentStart)) {
        /* A word: a macro name, unless it is the prefix of the next literal
           (L"..."), which makes the whole text wide: no byte text. */
        char word[4] = {static_cast<char>(c)};
        int len = 1;
        std::string after;
        int d = read();
        for (; is(d, Ident) && len < 4; d = read()) {
            word[len++] = static_cast<char>(d);
            after.push_back(static_cast<char>(d));
        }
        if (taken(d))
            after.push_back(static_cast<char>(d));
        unread(after);
        return d == '"' && CContext::isLiteralPrefix(word, len) ? Reason::Quiet : Reason::Joined;
    }
    if (c == '#') {
        if (m_ctx.inDefine())
            return Reason::Joined; /* # or ## of a macro's body */
        c = TMsgExtr::NoChar;
        return splitByDirective() ? Reason::Split : Reason::Wrap;
    }
    if (macroBody && (c == '\n' || c == TMsgExtr::EndOfFile))
        return Reason::MacroBody;
    return Reason::Wrap;
}

/* After a literal, at the '#' of a directive line (read): reads over the
   directive lines and the blanks after them, and puts every byte back.
   True when another text or a word follows them, so that the directives
   stand inside the text. A line that does not end (a comment running to
   the end of the file) is left to the scan to report. */
bool CScanner::splitByDirective()
{
    m_look.assign(1, '#');
    m_looking = true;
    bool ok = true;
    int c = '#';
    while (ok && c == '#') {
        ok = copyDirectiveRest(read(), x.srcLine);
        if (ok) {
            c = skipBlanks();
            ok = c != Failed;
        }
    }
    m_looking = false;
    x.UnreadSource(m_look);
    return ok && (c == '"' || is(c, IdentStart));
}

/* Whether the text read may become a message; reports why not. */
bool CScanner::messageTextOk(const Body &body, int line)
{
    if (body.problem == Body::Null) {
        report("Error: Null is not allowed in string in line ", line);
        return false;
    }
    if (body.problem == Body::TooLong) {
        /* The text buffer's own refusal, with its line. */
        x.StoreTextChar(x.textBuf, 0, TMsgExtr::TextBufSize, line);
        return false;
    }
    return true;
}

/* The held literal inside its wrapper, the blanks after it outside. A
   wrapper that would be glued to a word before it is set off by a blank. */
bool CScanner::writeWrapped(int number)
{
    const std::string_view held(m_held);
    return (!is(x.WrittenBefore(1), Ident) || x.WriteChar(' ')) &&
           put(std::string_view(x.tag, m_tagLen)) && x.WriteChar('(') &&
           put(held.substr(0, m_bodyEnd)) && put(", " + std::to_string(number) + ")") &&
           put(held.substr(m_bodyEnd));
}

void CScanner::warn(Reason reason, int line)
{
    const char *why = reason == Reason::Joined  ? " is joined to a macro name and is left as it is\r\n"
                      : reason == Reason::Split ? " is split by a preprocessor line and is left as it is\r\n"
                                                : " is the whole body of a macro and is left as it is\r\n";
    x.WarnLocated("Warning: String in line ", line, why);
}

/* After the opening quote, written. The value is not used; the bytes are
   read as a string's so that a quote inside it is not taken for a literal. */
bool CScanner::scanCharConstant()
{
    const int line = x.srcLine;
    char *text = x.textBuf;
    int index = 0;
    int pending = TMsgExtr::NoChar;
    for (;;) {
        const int c = next(pending);
        switch (c) {
        case '\n':
            report("Error: Newline in char constant in line ", line);
            return false;
        case TMsgExtr::EndOfFile:
            report("Error: End of file in char constant in line ", line);
            return false;
        case '\'':
            return emit(c) && x.StoreTextChar(text, 0, index, line);
        case '\\': {
            if (!emit(c))
                return false;
            const int value = DecodeEscape(x, line, pending);
            if (value == EscapeFailed)
                return false;
            if (value == EscapeNewline) {
                report("Error: Newline in char constant in line ", line);
                return false;
            }
            if (!x.StoreTextChar(text, value, index++, line))
                return false;
            break;
        }
        default:
            if (!emit(c) || !x.StoreTextChar(text, c, index++, line))
                return false;
        }
    }
}

/* After the opening slash and star, written. With -c a slash-star inside
   opens a comment that must end first; the open comments' first lines are
   kept on a stack rather than in nested calls, so that no depth of nesting
   exhausts the call stack. */
bool CScanner::scanBlockComment()
{
    std::vector<int> firstLines{x.srcLine};
    bool star = false;
    for (;;) {
        const int c = read();
        if (c == TMsgExtr::EndOfFile) {
            report("Error: Comment starting in line ", firstLines.back(), " does not end\r\n");
            return false;
        }
        if (!emit(c))
            return false;
        if (c == '*') {
            star = true;
            continue;
        }
        if (c == '/' && star) {
            firstLines.pop_back();
            if (firstLines.empty())
                return true;
        } else if (c == '/' && m_nested) {
            const int d = read();
            if (d == '*')
                firstLines.push_back(x.srcLine);
            if (d != TMsgExtr::EndOfFile && !emit(d))
                return false;
        }
        star = false;
    }
}

/* After "//", written: the rest of the line is copied; returns its line
   feed, read and not yet written. */
int CScanner::scanLineComment()
{
    const int line = x.srcLine;
    for (;;) {
        const int c = read();
        if (c == TMsgExtr::EndOfFile) {
            report("Error: End of file before end of // comment in line ", line);
            return Failed;
        }
        if (c == '\n')
            return c;
        if (!emit(c))
            return Failed;
    }
}

/* After '#', written. "#define" goes back to the code, so that its
   literals are messages; any other directive is copied to its end. */
bool CScanner::scanDirective()
{
    int c = TMsgExtr::NoChar;
    for (const char *w = x.defineWord; *w; ++w) {
        c = read();
        if (c != static_cast<unsigned char>(*w))
            break;
        if (!emit(c))
            return false;
        c = TMsgExtr::NoChar;
    }
    if (c == TMsgExtr::NoChar) {
        m_ctx.beginDefine();
        return true;
    }
    const bool ok = copyDirectiveRest(c, x.srcLine);
    /* A '#' inside a #define line was copied to the line's end, as a
       directive is: the #define has ended with it. */
    m_ctx.endDefine();
    return ok;
}

/* The rest of a directive line from c (read), copied up to and including
   its line feed. A backslash carries the next byte over unexamined (a
   backslash-newline continues the line); a comment opened on the line is
   a comment to its end, however many lines it spans; quotes are skipped
   over, so that neither a quoted slash-star nor an apostrophe opens
   anything. */
bool CScanner::copyDirectiveRest(int c, int line)
{
    char quote = 0;
    bool lineComment = false;
    int pending = c;
    for (;;) {
        c = next(pending);
        if (c == TMsgExtr::EndOfFile) {
            report("Error: End of file in preprocessor statement in line ", line);
            return false;
        }
        if (!emit(c))
            return false;
        if (c == '\n')
            return true;
        if (c == '\\') {
            const int d = read();
            if (d == TMsgExtr::EndOfFile) {
                report("Error: End of file in preprocessor statement in line ", line);
                return false;
            }
            if (!emit(d))
                return false;
        } else if (lineComment) {
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = static_cast<char>(c);
        } else if (c == '/') {
            const int d = read();
            if (d == '*') {
                if (!emit(d) || !scanBlockComment())
                    return false;
            } else if (d == '/') {
                if (!emit(d))
                    return false;
                lineComment = true;
            } else {
                pending = d;
            }
        }
    }
}

} // namespace

int ScanCSource(TMsgExtr &extr, int nestedComments, int autoTag)
{
    ScanBuffer text(extr, extr.textBuf, TMsgExtr::TextBufSize);
    if (!text.ok())
        return 0;
    return CScanner(extr, nestedComments != 0, autoTag != 0).run();
}
