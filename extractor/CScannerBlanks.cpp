/* CScannerBlanks.cpp - what the C scanner copies without looking for messages
 *
 *   "a" <comment> "b"        the blanks and comments between the pieces of a text
 *   '"'                      a character constant: its quote opens no literal
 *   #if X <comment opened    a directive line, copied to its end; a comment it
 *     and closed later>        opens is a comment to its own end
 *   "a"                      after a literal, a look past the directive lines to
 *   #ifdef V6                what follows them, every byte put back afterwards
 *   " [--v6]"
 */
#include "CScanner.h"

namespace extractor::cscan {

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
template <bool Direct>
bool CScanner::blockComment()
{
    auto get = [this] { return Direct ? x.ReadChar() : read(); };
    auto put = [this](int c) { return Direct ? x.WriteChar(c) != 0 : emit(c); };
    std::vector<int> &firstLines = m_commentLines;
    firstLines.assign(1, x.srcLine);
    bool star = false;
    for (;;) {
        const int c = get();
        if (c == TMsgExtr::EndOfFile) {
            report("Error: Comment starting in line ", firstLines.back(), " does not end\r\n");
            return false;
        }
        if (!put(c))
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
            const int d = get();
            if (d == '*')
                firstLines.push_back(x.srcLine);
            if (d != TMsgExtr::EndOfFile && !put(d))
                return false;
        }
        star = false;
    }
}

/* After "//", written: the rest of the line is copied; returns its line
   feed, read and not yet written. */
template <bool Direct>
int CScanner::lineComment()
{
    const int line = x.srcLine;
    for (;;) {
        const int c = Direct ? x.ReadChar() : read();
        if (c == TMsgExtr::EndOfFile) {
            report("Error: End of file before end of // comment in line ", line);
            return Failed;
        }
        if (c == '\n')
            return c;
        if (!(Direct ? x.WriteChar(c) != 0 : emit(c)))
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
   backslash-newline, or backslash-CR-LF, continues the line); a comment opened on the line is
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
            /* A file with CR LF line ends continues the line too. */
            if (d == '\r') {
                const int e = read();
                if (e == '\n' && !emit(e))
                    return false;
                if (e != '\n')
                    pending = e;
            }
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

template bool CScanner::blockComment<true>();
template bool CScanner::blockComment<false>();
template int CScanner::lineComment<true>();
template int CScanner::lineComment<false>();

} // namespace extractor::cscan
