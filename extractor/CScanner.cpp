/* CScanner.cpp - C-like sources: finding, tagging and numbering messages
 *
 *   puts("Disk full");          ->  puts(MSG("Disk full", 12));
 *   "n=%"PRIuMAX"\n"            ->  MSG("n=%", 4)PRIuMAX MSG("\n", 5)
 *   L"wide", u8"utf"            ->  copied, no message (not a byte text)
 *   MSG ( "a" )                 ->  MSG ( "a" , 1)
 *   MSG("a", 7)                 ->  MSG("a", <the number the table gives>)
 *   MSG("a" \<newline> "b")     ->  one message, text "ab"
 *   comments, '"', #include     ->  copied, no message
 *
 * Every byte read is written to the copy in order, except the digits of a
 * number in a tagged message, which the table's number replaces. Routines
 * hand back the byte that ended them ("pending") instead of pushing it
 * back into the input.
 */
#include "MessageTable.h"
#include "Scanners.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Failed = -2; /* a routine's answer when the scan ends with 0 */

class CScanner {
public:
    CScanner(TMsgExtr &extr, bool nested, bool autoTag)
        : x(extr), m_nested(nested), m_autoTag(autoTag), m_tagLen(strnlen(extr.tag, sizeof extr.tag))
    {
    }

    int run();

private:
    int next(int &pending)
    {
        if (pending == TMsgExtr::NoChar)
            return x.ReadChar();
        const int c = pending;
        pending = TMsgExtr::NoChar;
        return c;
    }
    bool put(int c) { return x.WriteChar(c) != 0; }
    bool put(std::string_view s) { return x.WriteText(s) != 0; }

    int scanTagged();
    bool encodingPrefixed() const;
    int scanUntagged(int pending);
    int scanPrefixed(int pending);
    int readStringBody(int line, bool writeSpace, bool collect, bool acceptNull, int pending);
    bool scanCharConstant();
    bool scanBlockComment();
    bool scanLineComment();
    bool scanDirective();
    int illegalTagged(int line)
    {
        x.ReportLocated("Error: Illegal tagged message in line ", line);
        return Failed;
    }

    TMsgExtr &x;
    bool m_nested;
    bool m_autoTag;
    size_t m_tagLen;
};

int CScanner::run()
{
    int pending = TMsgExtr::NoChar;
    for (;;) {
        const int c = next(pending);
        if (m_tagLen > 0 && c == static_cast<unsigned char>(x.tag[0])) {
            if (!put(c))
                return 0;
            pending = scanTagged();
            if (pending == Failed)
                return 0;
            continue;
        }
        switch (c) {
        case TMsgExtr::EndOfFile:
            return 1;
        case '"': {
            const int d = x.ReadChar();
            if (d == '"') {
                if (!put("\"\""))
                    return 0;
                break;
            }
            pending = encodingPrefixed() ? scanPrefixed(d) : scanUntagged(d);
            if (pending == Failed)
                return 0;
            break;
        }
        case '#':
            if (!put(c) || !scanDirective())
                return 0;
            break;
        case '\'':
            if (!put(c) || !scanCharConstant())
                return 0;
            break;
        case '/': {
            if (!put(c))
                return 0;
            const int d = x.ReadChar();
            if (d == '*') {
                if (!put(d) || !scanBlockComment())
                    return 0;
            } else if (d == '/') {
                if (!put(d) || !scanLineComment())
                    return 0;
            } else {
                pending = d;
            }
            break;
        }
        default:
            if (!put(c))
                return 0;
        }
    }
}

/* After the tag's first byte, written. Returns the byte to go on with. */
int CScanner::scanTagged()
{
    for (size_t i = 1; i < m_tagLen; ++i) {
        const int c = x.ReadChar();
        if (c != static_cast<unsigned char>(x.tag[i]))
            return c; /* not the tag, or the tag inside a longer word */
        if (!put(c))
            return Failed;
    }
    bool failed = false;
    int c = x.SkipSpace(1, failed);
    if (failed)
        return Failed;
    if (c != '(')
        return c;
    const int line = x.srcLine;
    if (!put(c))
        return Failed;
    c = x.SkipSpace(1, failed);
    if (failed)
        return Failed;
    if (c != '"')
        return c;
    if (!put(c))
        return Failed;
    c = readStringBody(line, true, true, false, TMsgExtr::NoChar);
    if (c == Failed)
        return Failed;

    int number = 0;
    if (c == ')') {
        if (!put(", "))
            return Failed;
    } else if (c == ',') {
        if (!x.FlushSpace() || !put(c))
            return Failed;
        c = x.SkipSpace(1, failed);
        if (failed)
            return Failed;
        if (!std::isdigit(c))
            return illegalTagged(line);
        /* The number is not copied: the table's number takes its place. */
        for (; std::isdigit(c); c = x.ReadChar()) {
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
    if (c != TMsgExtr::EndOfFile && std::isspace(c)) {
        if (!put(c))
            return Failed;
        c = x.SkipSpace(1, failed);
        if (failed)
            return Failed;
    }
    if (c != ')')
        return illegalTagged(line);
    if (!put(c))
        return Failed;
    return x.ReadChar();
}

bool isIdentifierByte(int c) { return c == '_' || (c >= 0 && c < 256 && std::isalnum(c)); }

/* Whether the literal about to be read carries an encoding prefix (L, u,
   U or u8 right before its quote): its text is not a byte text, and no
   wrapper may come between the prefix and the quote. */
bool CScanner::encodingPrefixed() const
{
    const int last = x.WrittenBefore(1);
    if (last == 'L' || last == 'u' || last == 'U')
        return !isIdentifierByte(x.WrittenBefore(2));
    return last == '8' && x.WrittenBefore(2) == 'u' && !isIdentifierByte(x.WrittenBefore(3));
}

/* A literal with an encoding prefix: copied as it stands. */
int CScanner::scanPrefixed(int pending)
{
    if (!put('"'))
        return Failed;
    const int c = readStringBody(x.srcLine, false, false, true, pending);
    if (c == Failed || !x.FlushSpace())
        return Failed;
    return c;
}

/* A string literal outside a tagged message; its opening quote has been
   read, not written, and its first body byte is pending. A wrapper that
   would be glued to a word before it (PRIuMAX"\n") is set off by a blank. */
int CScanner::scanUntagged(int pending)
{
    const int line = x.srcLine;
    if (m_autoTag && isIdentifierByte(x.WrittenBefore(1)) && !put(' '))
        return Failed;
    if (m_autoTag && (!put(std::string_view(x.tag, m_tagLen)) || !put('(')))
        return Failed;
    if (!put('"'))
        return Failed;
    const int c = readStringBody(line, false, m_autoTag, true, pending);
    if (c == Failed)
        return Failed;
    if (m_autoTag) {
        const int found = FindOrAddMessage(x, x.textBuf, 0, 'S', line, nullptr);
        if (found == -1 || !put(", " + std::to_string(found) + ")"))
            return Failed;
    }
    if (!x.FlushSpace())
        return Failed;
    return c;
}

/* The body of a literal after its opening quote, adjacent literals and
   backslash-newlines between them included. Leaves the text in textBuf
   (collect) and returns the byte after the last closing quote and the
   white space behind it, which is written (writeSpace) or held. */
int CScanner::readStringBody(int line, bool writeSpace, bool collect, bool acceptNull, int pending)
{
    char *text = x.textBuf;
    int index = 0;
    bool failed = false;
    for (;;) {
        if (!collect)
            index = 0;
        int c = next(pending);
        switch (c) {
        case '\n':
            x.ReportLocated("Error: Newline in string starting on line ", line);
            return Failed;
        case TMsgExtr::EndOfFile:
            x.ReportLocated("Error: End of file in string starting on line ", line);
            return Failed;
        case '"':
            if (!put(c))
                return Failed;
            c = x.SkipSpace(writeSpace, failed);
            while (!failed && c == '\\') {
                if (!x.FlushSpace() || !put(c))
                    return Failed;
                c = x.SkipSpace(writeSpace, failed);
            }
            if (failed)
                return Failed;
            if (c == '"') {
                if (!x.FlushSpace() || !put(c))
                    return Failed;
                continue;
            }
            if (!x.StoreTextChar(text, 0, index, line))
                return Failed;
            return c;
        case '\\': {
            if (!put(c))
                return Failed;
            const int value = DecodeEscape(x, line, pending);
            if (value == EscapeFailed)
                return Failed;
            if (value == 0 && (collect || !acceptNull)) {
                x.ReportLocated("Error: Null is not allowed in string in line ", line);
                return Failed;
            }
            if (value > 0 && !x.StoreTextChar(text, value, index++, line))
                return Failed;
            continue;
        }
        default:
            if (!put(c) || !x.StoreTextChar(text, c, index++, line))
                return Failed;
        }
    }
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
            x.ReportLocated("Error: Newline in char constant in line ", line);
            return false;
        case TMsgExtr::EndOfFile:
            x.ReportLocated("Error: End of file in char constant in line ", line);
            return false;
        case '\'':
            return put(c) && x.StoreTextChar(text, 0, index, line);
        case '\\': {
            if (!put(c))
                return false;
            const int value = DecodeEscape(x, line, pending);
            if (value == EscapeFailed)
                return false;
            if (value == EscapeNewline) {
                x.ReportLocated("Error: Newline in char constant in line ", line);
                return false;
            }
            if (!x.StoreTextChar(text, value, index++, line))
                return false;
            break;
        }
        default:
            if (!put(c) || !x.StoreTextChar(text, c, index++, line))
                return false;
        }
    }
}

/* After the opening slash and star, written. With -c a slash-star inside
   opens a comment that must end first; the open comments' first lines are kept on a stack rather than
   in nested calls, so that no depth of nesting exhausts the call stack. */
bool CScanner::scanBlockComment()
{
    std::vector<int> firstLines{x.srcLine};
    bool star = false;
    bool failed = false;
    for (;;) {
        const int c = x.CopyChar(failed);
        if (failed)
            return false;
        if (c == TMsgExtr::EndOfFile) {
            x.ReportLocated("Error: Comment starting in line ", firstLines.back(),
                            " does not end\r\n");
            return false;
        }
        if (c == '*') {
            star = true;
            continue;
        }
        if (c == '/' && star) {
            firstLines.pop_back();
            if (firstLines.empty())
                return true;
        } else if (c == '/' && m_nested) {
            if (x.CopyChar(failed) == '*')
                firstLines.push_back(x.srcLine);
            if (failed)
                return false;
        }
        star = false;
    }
}

/* After "//", written: up to and including the line feed. */
bool CScanner::scanLineComment()
{
    const int line = x.srcLine;
    for (;;) {
        const int c = x.ReadChar();
        if (c == TMsgExtr::EndOfFile) {
            x.ReportLocated("Error: End of file before end of // comment in line ", line);
            return false;
        }
        if (!put(c))
            return false;
        if (c == '\n')
            return true;
    }
}

/* After '#', written. "#define" goes back to the code, so that its
   literals are messages; any other directive is copied to its end, a
   backslash carrying it over the next byte. */
bool CScanner::scanDirective()
{
    int c = TMsgExtr::NoChar;
    for (const char *w = x.defineWord; *w; ++w) {
        c = x.ReadChar();
        if (c != static_cast<unsigned char>(*w))
            break;
        if (!put(c))
            return false;
        c = TMsgExtr::NoChar;
    }
    if (c == TMsgExtr::NoChar)
        return true;
    const int line = x.srcLine;
    auto endOfFile = [&] {
        x.ReportLocated("Error: End of file in preprocessor statement in line ", line);
        return false;
    };
    if (c == TMsgExtr::EndOfFile)
        return endOfFile();
    if (!put(c))
        return false;
    while (c != '\n') {
        c = x.ReadChar();
        if (c == TMsgExtr::EndOfFile)
            return endOfFile();
        if (!put(c))
            return false;
        if (c == '\\') {
            const int escaped = x.ReadChar();
            if (escaped == TMsgExtr::EndOfFile)
                return endOfFile();
            if (!put(escaped))
                return false;
        }
    }
    return true;
}

} // namespace

int ScanCSource(TMsgExtr &extr, int nestedComments, int autoTag)
{
    ScanBuffer text(extr, extr.textBuf, TMsgExtr::TextBufSize);
    if (!text.ok())
        return 0;
    return CScanner(extr, nestedComments != 0, autoTag != 0).run();
}
