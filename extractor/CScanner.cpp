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
 *   #define COL(c) (ESC "[" c "m")
 *   COL("1;31")                  ->  left as it is, with a warning: the macro
 *                                    joins its argument to other texts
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
#include "CScanner.h"
#include "DisregardList.h"
#include "JoiningMacros.h"
#include "MessageTable.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace extractor::cscan {

int CScanner::run()
{
    return m_learner ? loop<true>() : loop<false>();
}

/* Learn: the learning pass before tagging (no copy, no message): every
   token of a function-like #define's body goes to the learner as well. */
template <bool Learn>
int CScanner::loop()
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
            CContext::Place place = CContext::Place::Free;
            if constexpr (Learn)
                if (m_learner->inBody())
                    place = m_ctx.look(false).place;
            /* The word, up to its end or the tag's first byte. */
            m_ctx.wordByte(c);
            if (!x.WriteChar(c))
                return 0;
            int d = x.ReadChar();
            for (; is(d, Ident) && d != tag0; d = x.ReadChar()) {
                m_ctx.moreOfTheWord(d);
                if (!x.WriteChar(d))
                    return 0;
            }
            if constexpr (Learn)
                if (m_learner->inBody())
                    m_learner->word(m_ctx.lastWord(), place);
            pending = d;
            continue;
        }
        const bool wordRightBefore = m_ctx.inWord();
        m_ctx.endWord();
        if (is(c, Space) && c != '\n') {
            /* Blanks change nothing but the end of a word. */
            int d = c;
            do {
                if (!x.WriteChar(d))
                    return 0;
                d = x.ReadChar();
            } while (is(d, Space) && d != '\n' && d != tag0);
            pending = d;
            continue;
        }
        switch (c) {
        case TMsgExtr::EndOfFile:
            if constexpr (Learn)
                m_learner->end(x.srcLine);
            return 1;
        case '"':
            pending = scanLiteral(wordRightBefore);
            if (pending == Failed)
                return 0;
            if constexpr (Learn)
                if (m_learner->inBody())
                    m_learner->literal();
            break;
        case '\'':
            m_ctx.other();
            if (!x.WriteChar(c) || !scanCharConstant())
                return 0;
            if constexpr (Learn)
                if (m_learner->inBody())
                    m_learner->other();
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
                if constexpr (Learn)
                    if (m_learner->inBody())
                        m_learner->punct(c);
                pending = d;
            }
            break;
        }
        case '#':
            if constexpr (Learn) {
                if (m_learner->inBody()) {
                    /* # and ## of the body */
                    m_ctx.punct(c);
                    m_learner->punct(c);
                } else if (!learnDirective()) {
                    return 0;
                }
                break;
            }
            if (!x.WriteChar(c) || !scanDirective())
                return 0;
            break;
        case '\n':
            if (!x.WriteChar(c))
                return 0;
            m_ctx.endDefine();
            if constexpr (Learn) {
                m_learner->end(x.srcLine);
                if (x.SourceOffset() > m_learnUntil)
                    return 1; /* no directive to learn further on */
            }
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
            if constexpr (Learn) {
                m_ctx.punct(c);
                if (m_learner->inBody())
                    m_learner->punct(c);
            } else if (c == '(' && m_macros) {
                /* The name before it may be a macro that joins some of its
                   arguments to other text. */
                const extractor::JoiningMacro *macro =
                    m_macros->joining(m_ctx.lastWord(), extractor::runPos(x.fileInRun, x.srcLine));
                m_ctx.punct(c);
                if (macro)
                    m_ctx.openCall(macro);
            } else {
                m_ctx.punct(c);
            }
        }
    }
}

template int CScanner::loop<true>();
template int CScanner::loop<false>();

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
    c = readPieces<false>(line, true, body);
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

    m_held.resize(m_wrapperStart);
    m_held.push_back('"');
    m_sink = &m_held;
    Body body;
    int c = readPieces<true>(line, true, body);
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
    if (reason == Reason::Wrap && start.handed)
        reason = Reason::Handed;

    if (reason == Reason::Wrap && body.length > 0) {
        if (!messageTextOk(body, line))
            return Failed;
        const int number = FindOrAddMessage(x, x.textBuf, 0, 'S', line, nullptr);
        if (number == -1 || !writeWrapped(number))
            return Failed;
        m_ctx.literalEnd(false, CContext::Chain::None);
        return c;
    }
    if (!put(std::string_view(m_held).substr(m_wrapperStart)))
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
    const int c = pending == TMsgExtr::NoChar && !emit('"') ? Failed : readPieces<false>(line, false, body, pending);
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
template <bool Held>
int CScanner::readPieces(int line, bool collect, Body &body, int pending)
{
    char *text = x.textBuf;
    int index = 0;
    auto put = [this](int c) {
        if constexpr (Held) {
            m_held.push_back(static_cast<char>(c));
            return true;
        } else {
            return x.WriteChar(c) != 0;
        }
    };
    for (;;) {
        int c = pending == TMsgExtr::NoChar ? x.ReadChar() : pending;
        pending = TMsgExtr::NoChar;
        switch (c) {
        case '\n':
            report("Error: Newline in string starting on line ", line);
            return Failed;
        case TMsgExtr::EndOfFile:
            report("Error: End of file in string starting on line ", line);
            return Failed;
        case '"':
            if (!put(c))
                return Failed;
            m_bodyEnd = m_held.size();
            c = skipBlanks();
            if (c == '"') {
                if (!put(c))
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
            if (!put(c))
                return Failed;
            const int value = DecodeEscape(x, line, pending, Held ? &m_held : nullptr);
            if (value == EscapeFailed)
                return Failed;
            if (!collect)
                continue;
            if (value == 0 && body.problem == Body::None)
                body.problem = Body::Null;
            if (value <= 0)
                continue;
            c = value;
            break;
        }
        default:
            if (!put(c))
                return Failed;
            if (!collect)
                continue;
        }
        /* c is a byte of the text. */
        if (index < TMsgExtr::TextBufSize - 1)
            text[index] = static_cast<char>(c);
        else if (index == TMsgExtr::TextBufSize && body.problem == Body::None)
            body.problem = Body::TooLong;
        ++index;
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
    char end[16] = {',', ' '};
    char *last = std::to_chars(end + 2, end + sizeof end - 1, number).ptr;
    *last++ = ')';
    m_held.insert(m_bodyEnd, end, static_cast<size_t>(last - end));
    return put(std::string_view(m_held).substr(is(x.WrittenBefore(1), Ident) ? 0 : 1));
}

void CScanner::warn(Reason reason, int line)
{
    const char *why = reason == Reason::Joined   ? " is joined to a macro name and is left as it is\r\n"
                      : reason == Reason::Split  ? " is split by a preprocessor line and is left as it is\r\n"
                      : reason == Reason::Handed ? " is handed to a macro that joins it and is left as it is\r\n"
                                                 : " is the whole body of a macro and is left as it is\r\n";
    x.WarnLocated("Warning: String in line ", line, why);
}

} // namespace extractor::cscan

int ScanCSource(TMsgExtr &extr, int nestedComments, int autoTag)
{
    ScanBuffer text(extr, extr.textBuf, TMsgExtr::TextBufSize);
    if (!text.ok())
        return 0;
    if (extr.macros)
        extr.macros->resolve();
    return extractor::cscan::CScanner(extr, nestedComments != 0, autoTag != 0).run();
}
