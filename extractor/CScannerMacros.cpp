/* CScannerMacros.cpp - the pass before tagging: the function-like macros a C-like file defines
 *
 *   #  define COL(c) (ESC "[" c "m")     COL joins its argument 0
 *   #define LOG(fmt, args...) \          LOG joins its argument 0 (the text
 *       printf("[log] " fmt, ##args)       before it); args are handed on
 *   #undef COL                           COL is no macro from the next line
 *
 * The scanner reads the file as it does to tag it, with a learner beside
 * it and without writing, making messages or reporting: comments, literals,
 * character constants and line splices are read by the same routines, so
 * that a #define inside a comment or a literal is none. A quick look over
 * the bytes first finds where the last #define of a function-like macro or
 * #undef may stand: a file that names none is not read a second time, and
 * the reading stops at the end of that line.
 */
#include "CScanner.h"

#include <cstring>
#include <memory>

namespace extractor::cscan {

/* After a '#' outside a macro's body: a #define of a function-like macro
   hands its name and parameters to the learner and leaves its body to the
   main loop; an #undef names a macro no longer defined from the next line;
   anything else is copied to its end. Blanks may stand around the '#'. */
bool CScanner::learnDirective()
{
    const int line = x.srcLine;
    int c = directiveBlanks(read());
    const std::string word = readName(c);
    if (word == "define" || word == "undef") {
        c = directiveBlanks(c);
        std::string name = readName(c);
        if (word == "undef") {
            if (!copyDirectiveRest(c, line))
                return false;
            if (!name.empty())
                m_learner->undef(name, x.srcLine);
            return true;
        }
        std::vector<std::string> params;
        bool variadic = false;
        if (!name.empty() && c == '(' && learnParameters(c, params, variadic)) {
            m_ctx.beginDefine(true);
            m_learner->begin(std::move(name), std::move(params), variadic);
            return true;
        }
    }
    return copyDirectiveRest(c, line);
}

/* Blanks of a directive line from c on: spaces and tabs, backslash-newlines
   and block comments. Returns the first other byte; a line feed ends the
   line. */
int CScanner::directiveBlanks(int c)
{
    for (;; c = read()) {
        if (is(c, Space) && c != '\n')
            continue;
        if (c != '\\' && c != '/')
            return c;
        std::string after;
        int d = read();
        if (c == '\\' && d == '\r') {
            after.push_back('\r');
            d = read();
        }
        if (c == '\\' && d == '\n')
            continue;
        if (c == '/' && d == '*') {
            if (!scanBlockComment())
                return TMsgExtr::EndOfFile;
            continue;
        }
        if (taken(d))
            after.push_back(static_cast<char>(d));
        unread(after);
        return c;
    }
}

/* An identifier from c on; c becomes the byte after it. */
std::string CScanner::readName(int &c)
{
    std::string name;
    for (; is(c, Ident); c = read())
        name.push_back(static_cast<char>(c));
    return name;
}

/* The parameters of a function-like macro, c at its '('. The variadic part
   ("..." or "name...") comes last, named __VA_ARGS__ when it has no name.
   True with c at the closing ')'; false with c at the byte that does not
   fit, for the directive's rest. */
bool CScanner::learnParameters(int &c, std::vector<std::string> &params, bool &variadic)
{
    c = directiveBlanks(read());
    if (c == ')')
        return true;
    for (;;) {
        std::string name = readName(c);
        c = directiveBlanks(c);
        if (c == '.') {
            for (int dots = 1; dots < 3; ++dots)
                if ((c = read()) != '.')
                    return false;
            params.push_back(name.empty() ? std::string("__VA_ARGS__") : std::move(name));
            variadic = true;
            c = directiveBlanks(read());
            return c == ')';
        }
        if (name.empty())
            return false;
        params.push_back(std::move(name));
        if (c == ')')
            return true;
        if (c != ',')
            return false;
        c = directiveBlanks(read());
    }
}

namespace {

/* Where the last directive the learner takes may stand: the offset just
   past '#', blanks, then "undef", or "define", blanks, a name and '(' right
   after it; 0 when there is none. Reads the source to its end, a block at a
   time. Comments and literals are not told apart from code, and a comment
   or a backslash among the blanks counts as a match: a false match only
   costs more reading. */
size_t lastDirective(TMsgExtr &x)
{
    /* Most files are read whole in one go. */
    constexpr size_t BlockSize = 64 * 1024;
    const std::unique_ptr<char[]> buf(new char[BlockSize]);
    enum class At { Text, Hash, Keyword, AfterDefine, Name };
    At at = At::Text;
    size_t last = 0;
    size_t base = 0; /* the offset of the block */
    const char *keyword = "";
    size_t matched = 0;
    for (std::string_view block = x.TakeSourceBlock(buf.get(), BlockSize); !block.empty();
         block = x.TakeSourceBlock(buf.get(), BlockSize)) {
        const char *p = block.data();
        const char *const end = p + block.size();
        while (p < end) {
            if (at == At::Text) {
                p = static_cast<const char *>(std::memchr(p, '#', static_cast<size_t>(end - p)));
                if (!p)
                    break;
                ++p;
                at = At::Hash;
                continue;
            }
            const int c = static_cast<unsigned char>(*p++);
            const bool blank = is(c, Space) && c != '\n';
            switch (at) {
            case At::Hash:
            case At::AfterDefine:
                if (blank)
                    continue;
                if (c == '/' || c == '\\') {
                    last = base + static_cast<size_t>(p - block.data());
                    break;
                }
                if (at == At::AfterDefine && is(c, IdentStart)) {
                    at = At::Name;
                    continue;
                }
                if (at == At::Hash && (c == 'd' || c == 'u')) {
                    keyword = c == 'd' ? "define" : "undef";
                    matched = 1;
                    at = At::Keyword;
                    continue;
                }
                break;
            case At::Keyword:
                if (c == static_cast<unsigned char>(keyword[matched])) {
                    if (keyword[++matched] == '\0') {
                        if (keyword[0] == 'u') {
                            last = base + static_cast<size_t>(p - block.data());
                            break;
                        }
                        at = At::AfterDefine;
                    }
                    continue;
                }
                break;
            case At::Name:
                if (is(c, Ident))
                    continue;
                if (c == '(')
                    last = base + static_cast<size_t>(p - block.data());
                break;
            case At::Text:
                break;
            }
            at = c == '#' ? At::Hash : At::Text;
        }
        /* A regular file or memory gives less than asked only at its end:
           no read more to find that out. */
        if (block.size() < BlockSize)
            break;
        base += block.size();
    }
    return last;
}

} // namespace

} // namespace extractor::cscan

void LearnCMacros(TMsgExtr &extr, int nestedComments)
{
    using namespace extractor;
    struct Quiet {
        TMsgExtr &x;
        bool was;
        ~Quiet() { x.silent = was; }
    } quiet{extr, extr.silent};
    extr.silent = true;
    if (!extr.macros)
        extr.macros = std::make_unique<JoiningMacros>();
    const size_t last = cscan::lastDirective(extr);
    if (last > 0 && extr.RewindSource()) {
        ScanBuffer text(extr, extr.textBuf, TMsgExtr::TextBufSize);
        if (text.ok()) {
            MacroLearner learner(*extr.macros, extr.fileInRun);
            cscan::CScanner(extr, nestedComments != 0, false, &learner, last).run();
            /* A scan that failed inside a body ends it there. */
            learner.end(extr.srcLine);
        }
    }
}
