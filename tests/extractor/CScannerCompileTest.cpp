/* CScannerCompileTest.cpp - tagged copies compile wherever their sources do: the shapes next to a literal */
#include "ExtractorSupport.h"
#include "RunProgram.h"

#include <utility>

namespace {

using testsupport::LibraryTest;
using Messages = std::vector<std::pair<int, std::string>>;

// Picks the compiler and prelude for a shape: gcc for C, g++ for C++.
enum class Lang { C, Cxx };

// One scan case: the source, its expected copy, the messages as number and text, and every warning
// expected, in order.
struct Shape {
    const char *name;
    Lang lang;
    std::string source;
    std::string copy; /* empty: the copy is the source, byte for byte */
    Messages messages;
    // All warnings are compared as one string, so both their order and their count matter.
    std::string warnings;
};

// Builds the warning for a text left as it is, naming its line in main.c and why it was left.
std::string warning(int line, const char *why)
{
    return "Warning: String in line " + std::to_string(line) + " in file \"main.c\" " + why +
           " and is left as it is\r\n";
}
// The four reasons a text is left alone: it is joined to a macro name or word, split by a
// preprocessor line, the whole body of a macro, or an argument handed to a macro that joins it.
std::string joined(int line) { return warning(line, "is joined to a macro name"); }
std::string split(int line) { return warning(line, "is split by a preprocessor line"); }
std::string macroBody(int line) { return warning(line, "is the whole body of a macro"); }
std::string handed(int line) { return warning(line, "is handed to a macro that joins it"); }

/* What every source and copy is compiled after: MSG gives its text back
   the way a call would, as an expression that is no literal. */
const char *const CPrelude = "#include <assert.h>\n#include <inttypes.h>\n#include <stdio.h>\n"
                             "#include <wchar.h>\n#define MSG(s, ...) (s)\n"
                             "#define __declspec(x) __attribute__((x))\n";
// The C++ prelude holds only MSG. The C prelude also includes the headers the shapes use and maps
// __declspec onto a gcc attribute, so that shape compiles under gcc.
const char *const CxxPrelude = "#define MSG(s, ...) (s)\n";

class CScannerCompileTest : public LibraryTest {
protected:
    /* Compiles source and copy; the compiler's messages when either fails. */
    static std::string compileBoth(const Shape &s, const std::string &copy)
    {
        // Both files go into one scratch directory and one compiler run, so a failure in either
        // shows. Compiling the source too shows that each shape was valid C or C++ to begin with.
        testsupport::ScratchDir dir;
        const bool c = s.lang == Lang::C;
        const std::string ext = c ? ".c" : ".cpp";
        testsupport::writeFile(dir.path("source" + ext), (c ? CPrelude : CxxPrelude) + s.source);
        testsupport::writeFile(dir.path("copy" + ext), (c ? CPrelude : CxxPrelude) + copy);
        // -fsyntax-only checks the files without producing output. gnu2x and gnu++17 accept the
        // GNU and newer forms the shapes use, such as asm, named variadic arguments and [[...]]
        // attributes in C.
        const test_files::ProgramResult r = test_files::runProgram(
            c ? "gcc" : "g++", dir.path(),
            {c ? "-std=gnu2x" : "-std=gnu++17", "-fsyntax-only", "source" + ext, "copy" + ext});
        // Returning an empty string on success lets EXPECT_EQ against "" print the compiler's
        // errors and exit code when it fails.
        return r.exitCode == 0 ? std::string() : r.errors + "(exit " + std::to_string(r.exitCode) + ")";
    }

    /* Each shape scanned as a run of its own: its copy, messages and
       warnings, and source and copy compiled. */
    template <size_t N>
    void expectShapes(const Shape (&shapes)[N])
    {
        for (const Shape &s : shapes) {
            SCOPED_TRACE(s.name);
            // CleanUp then Init restart the extractor, so each shape numbers its messages from 1.
            // msg.clear drops what the previous shape printed.
            CleanUp();
            Init();
            msg.clear();
            std::string copy;
            ASSERT_EQ(scanC(s.source, copy), 1) << msg.text();
            // An empty expected copy means the scan must change nothing at all.
            EXPECT_EQ(copy, s.copy.empty() ? s.source : s.copy);
            Messages found;
            // Records are reduced to number and text, the pairs the shapes list.
            for (const Rec_Info &r : records())
                found.emplace_back(r.msgNum, r.source);
            EXPECT_EQ(found, s.messages);
            EXPECT_EQ(msg.text(), s.warnings);
            // A clean compile shows that each MSG the copy added stands where an expression that
            // is no literal may stand.
            EXPECT_EQ(compileBoth(s, copy), "");
        }
    }
};

// Texts joined to something the scan cannot resolve are left with a warning at their line, as in
// printf("n=%" PRIuMAX "\n"). A comment or line continuation between pieces stays inside MSG, a
// comment after the last piece stays outside, and a directive between pieces splits the text.
TEST_F(CScannerCompileTest, ShapesNextToALiteral)
{
    if (!test_files::havePrograms({"gcc", "g++"}))
        GTEST_SKIP() << "gcc and g++ are needed to compile the copies";
    // Linkage, static assertions, _Pragma, asm, attributes and literal operators need real
    // literals, so none of them is tagged and none warned about. In "keywords before a text" the
    // copy puts a blank between return and MSG, and the texts are numbered 1 to 4 in order.
    const Shape shapes[] = {
        {"a macro name after a text and before the next", Lang::C,
         "void f(uintmax_t n) { printf(\"n=%\" PRIuMAX \"\\n\", n); }\n", "", {}, joined(1)},
        {"a word before a text", Lang::C, "void f(void) { puts(__FILE__ \": ready\"); }\n", "", {},
         joined(1)},
        {"a macro that is a text, joined where it is used", Lang::C,
         "#define ESC \"\\033\"\nvoid f(void) { puts(ESC \"[\" \"0m\"); }\n", "", {},
         macroBody(1) + joined(2)},
        {"a comment inside a concatenation", Lang::C,
         "void f(const char *a, const char *b) { printf(\"%s=\" /* name */ \"%s\\n\", a, b); }\n",
         "void f(const char *a, const char *b) { printf(MSG(\"%s=\" /* name */ \"%s\\n\", 1), a, b); }\n",
         {{1, "%s=%s\n"}}, ""},
        {"a line comment inside a concatenation", Lang::C,
         "void f(void) { puts(\"a\" // first\n     \"b\"); }\n",
         "void f(void) { puts(MSG(\"a\" // first\n     \"b\", 1)); }\n", {{1, "ab"}}, ""},
        {"a comment after a text stays outside", Lang::C, "void f(void) { puts(\"a\" /* note */); }\n",
         "void f(void) { puts(MSG(\"a\", 1) /* note */); }\n", {{1, "a"}}, ""},
        {"a preprocessor line inside a concatenation", Lang::C,
         "void f(void) {\n    puts(\"usage\"\n#ifdef V6\n         \" [--v6]\"\n#endif\n    );\n}\n", "", {},
         split(2)},
        {"each variant of a text written whole", Lang::C,
         "void f(void) {\n#ifdef V6\n    puts(\"usage [--v6]\");\n#else\n    puts(\"usage\");\n#endif\n}\n",
         "void f(void) {\n#ifdef V6\n    puts(MSG(\"usage [--v6]\", 1));\n#else\n    puts(MSG(\"usage\", 2));\n"
         "#endif\n}\n",
         {{1, "usage [--v6]"}, {2, "usage"}}, ""},
        {"a preprocessor line after a text", Lang::C,
         "void f(void) {\n    puts(\"usage\"\n#ifdef V6\n#endif\n    );\n}\n",
         "void f(void) {\n    puts(MSG(\"usage\", 1)\n#ifdef V6\n#endif\n    );\n}\n", {{1, "usage"}}, ""},
        {"a line continuation inside a joined concatenation", Lang::C,
         "#define ID \"d\"\n#define FMT \"[%\" ID \"-%\" \\\n    ID \"]\"\nvoid f(int d) { printf(FMT, d); }\n",
         "", {}, macroBody(1) + joined(2)},
        {"a line continuation after a text in #define", Lang::C,
         "#define SAY puts(\"hi\" \\\n    )\nvoid f(void) { SAY; }\n",
         "#define SAY puts(MSG(\"hi\", 1) \\\n    )\nvoid f(void) { SAY; }\n", {{1, "hi"}}, ""},
        {"a line continuation between pieces in #define", Lang::C,
         "#define SAY puts(\"a\" \\\n    \"b\")\nvoid f(void) { SAY; }\n",
         "#define SAY puts(MSG(\"a\" \\\n    \"b\", 1))\nvoid f(void) { SAY; }\n", {{1, "ab"}}, ""},
        {"a #define ends at its line", Lang::C,
         "#define P puts(\"a\")\nconst char *s =\n\"b\";\n",
         "#define P puts(MSG(\"a\", 1))\nconst char *s =\nMSG(\"b\", 2);\n", {{1, "a"}, {2, "b"}}, ""},
        {"a text over two lines after a #define", Lang::C,
         "#define P puts(\"a\")\nvoid f(void) { puts(\"b\"\n     \"c\"); }\n",
         "#define P puts(MSG(\"a\", 1))\nvoid f(void) { puts(MSG(\"b\"\n     \"c\", 2)); }\n",
         {{1, "a"}, {2, "bc"}}, ""},
        {"# in a macro's body", Lang::C, "#define S(x) \"a\" #x\nconst char *s = S(b);\n", "", {}, joined(1)},
        {"linkage", Lang::Cxx, "extern \"C\" {\nint f(void);\n}\nextern \"C++\" int g();\n", "", {}, ""},
        {"static assertions", Lang::C,
         "_Static_assert(sizeof(int) >= 2, \"int\" \" too small\");\nstatic_assert(1, \"x\");\n", "", {}, ""},
        {"_Pragma", Lang::C, "_Pragma(\"GCC diagnostic push\")\n_Pragma(\"GCC diagnostic pop\")\n", "", {}, ""},
        {"asm statements and labels", Lang::C,
         "extern int counter __asm__(\"counter2\");\nvoid f(int x) {\n"
         "    __asm__ __volatile__(\"\" : \"+r\"(x));\n    asm volatile(\"\" ::: \"memory\");\n"
         "    __asm(\"nop\");\n}\n",
         "", {}, ""},
        {"attributes", Lang::C,
         "__attribute__((section(\".msgs\"))) int v;\n__attribute__((deprecated(\"use g\"))) void f(void);\n"
         "[[deprecated(\"use h\")]] void g(void);\n__declspec(deprecated(\"use k\")) void k(void);\n"
         "void h(void) { puts(\"text\"); }\n",
         "__attribute__((section(\".msgs\"))) int v;\n__attribute__((deprecated(\"use g\"))) void f(void);\n"
         "[[deprecated(\"use h\")]] void g(void);\n__declspec(deprecated(\"use k\")) void k(void);\n"
         "void h(void) { puts(MSG(\"text\", 1)); }\n",
         {{1, "text"}}, ""},
        {"literal operators", Lang::Cxx,
         "unsigned long long operator\"\" _kb(unsigned long long v) { return v * 1024; }\n"
         "unsigned long long operator \"\" _mb(unsigned long long v) { return v << 20; }\n",
         "", {}, ""},
        {"encoding prefixes, also on a later piece", Lang::C,
         "const wchar_t *w = L\"wi\" \"de\";\nconst wchar_t *m = \"na\" L\"rrow\";\n", "", {}, ""},
        {"raw literals", Lang::Cxx, "const char *r = R\"x(say \"hi\" \\ )x\";\nconst char *s = \"a\" \"b\";\n",
         "const char *r = R\"x(say \"hi\" \\ )x\";\nconst char *s = MSG(\"a\" \"b\", 1);\n", {{1, "ab"}}, ""},
        {"a user-defined suffix", Lang::Cxx,
         "const char *operator\"\" _t(const char *s, decltype(sizeof 0)) { return s; }\n"
         "const char *s = \"abc\"_t;\n",
         "", {}, joined(2)},
        {"keywords before a text", Lang::C,
         "const char *f(int n) { if (n) return\"x\"; return sizeof \"ab\" > 2 ? \"y\" : \"z\"; }\n",
         "const char *f(int n) { if (n) return MSG(\"x\", 1); return sizeof MSG(\"ab\", 2) > 2 ? "
         "MSG(\"y\", 3) : MSG(\"z\", 4); }\n",
         {{1, "x"}, {2, "ab"}, {3, "y"}, {4, "z"}}, ""},
        {"an empty first piece", Lang::C, "void f(void) { puts(\"\" \"a\"); }\n",
         "void f(void) { puts(MSG(\"\" \"a\", 1)); }\n", {{1, "a"}}, ""},
        {"static data", Lang::C, "static const char *p = \"x\";\nstatic const char *q[] = {\"y\", \"z\"};\n",
         "static const char *p = MSG(\"x\", 1);\nstatic const char *q[] = {MSG(\"y\", 2), MSG(\"z\", 3)};\n",
         {{1, "x"}, {2, "y"}, {3, "z"}}, ""},
        {"a tagged text in a #define", Lang::C, "#define NAME MSG(\"text\")\nvoid f(void) { puts(NAME); }\n",
         "#define NAME MSG(\"text\", 1)\nvoid f(void) { puts(NAME); }\n", {{1, "text"}}, ""},
        {"a joined text rewritten by hand", Lang::C,
         "void f(uintmax_t n) { printf(MSG(\"n=%ju\\n\"), n); }\n",
         "void f(uintmax_t n) { printf(MSG(\"n=%ju\\n\", 1), n); }\n", {{1, "n=%ju\n"}}, ""},
        {"a comment opened on a directive line", Lang::C,
         "#if 1 /* a \"quote\" and an\n   apostrophe: don't */\n#endif\nconst char *s = \"x\";\n",
         "#if 1 /* a \"quote\" and an\n   apostrophe: don't */\n#endif\nconst char *s = MSG(\"x\", 1);\n",
         {{1, "x"}}, ""},
    };
    expectShapes(shapes);
}

/* A literal handed to a function-like macro that puts it next to another
   literal, next to a stringification or where only a literal may stand,
   directly or through another macro, stays as it is; the call's other
   arguments are messages as before. */
TEST_F(CScannerCompileTest, ArgumentsOfMacrosThatJoinThem)
{
    // LOG and SHOW join their format or variadic arguments, so those texts stay. ELOG only passes
    // fmt and args on, so "error %s\n" and "disk" become messages. After #undef, a new definition
    // of TITLE decides how its later argument is treated.
    if (!test_files::havePrograms({"gcc", "g++"}))
        GTEST_SKIP() << "gcc and g++ are needed to compile the copies";
    const std::string curl =
        "#define CURL_DEPRECATED(version, message) \\\n"
        "  __attribute__((deprecated(\"since \" # version \". \" message)))\n"
        "#define OPTDEP(name, v, m) name CURL_DEPRECATED(v, m)\n"
        "typedef enum { OPT_A = 1, OPTDEP(OPT_B, 7.5, \"Use OPT_A\") = 2 } opt;\n"
        "const char *ready() { return \"ready\"; }\n";
    // The copy differs only in its last line: everything before the last "ready" is kept, and the
    // return gets MSG("ready", 1).
    const std::string curlCopy =
        curl.substr(0, curl.rfind("\"ready\"")) + "MSG(\"ready\", 1); }\n";
    const Shape shapes[] = {
        {"a colour around its argument (jq)", Lang::C,
         "#define ESC \"\\033\"\n#define COL(c) (ESC \"[\" c \"m\")\n"
         "static const char *const colors[] = {COL(\"1;30\"), COL(\"0;37\")};\n"
         "void f(void) { fputs(COL(\"1;31\"), stdout); puts(\"done\"); }\n",
         "#define ESC \"\\033\"\n#define COL(c) (ESC \"[\" c \"m\")\n"
         "static const char *const colors[] = {COL(\"1;30\"), COL(\"0;37\")};\n"
         "void f(void) { fputs(COL(\"1;31\"), stdout); puts(MSG(\"done\", 1)); }\n",
         {{1, "done"}}, macroBody(1) + joined(2) + handed(3) + handed(3) + handed(4)},
        {"a message handed on into an attribute through a second macro (curl, C)", Lang::C, curl, curlCopy,
         {{1, "ready"}}, handed(4)},
        {"a message handed on into an attribute through a second macro (curl, C++)", Lang::Cxx, curl, curlCopy,
         {{1, "ready"}}, handed(4)},
        {"the last argument joined in a designated initializer (git)", Lang::C,
         "struct driver { const char *name; const char *pattern; const char *word_regex; };\n"
         "#define IPATTERN(lang, rx, wrx) { .name = lang, .pattern = rx, \\\n"
         "    .word_regex = wrx \"|[^[:space:]]\" }\n"
         "static const struct driver drivers[] = {\n"
         "IPATTERN(\"ada\", \"^[ \\t]*(procedure|function)\", \"[a-zA-Z][a-zA-Z0-9_]*\" \"|=>\"),\n"
         "};\n#undef IPATTERN\nconst char *first(void) { return drivers[0].name; }\n",
         "struct driver { const char *name; const char *pattern; const char *word_regex; };\n"
         "#define IPATTERN(lang, rx, wrx) { .name = lang, .pattern = rx, \\\n"
         "    .word_regex = wrx \"|[^[:space:]]\" }\n"
         "static const struct driver drivers[] = {\n"
         "IPATTERN(MSG(\"ada\", 1), MSG(\"^[ \\t]*(procedure|function)\", 2), \"[a-zA-Z][a-zA-Z0-9_]*\" \"|=>\"),\n"
         "};\n#undef IPATTERN\nconst char *first(void) { return drivers[0].name; }\n",
         {{1, "ada"}, {2, "^[ \t]*(procedure|function)"}}, joined(3) + handed(5)},
        {"joined in one branch of #ifdef only", Lang::C,
         "#define COLOR 1\n#ifdef COLOR\n#define SAY(c, s) printf(\"\\033[\" c \"m%s\\033[0m\\n\", s)\n"
         "#else\n#define SAY(c, s) printf(\"%s\\n\", s)\n#endif\nvoid f(void) { SAY(\"1;31\", \"Error\"); }\n",
         "#define COLOR 1\n#ifdef COLOR\n#define SAY(c, s) printf(\"\\033[\" c \"m%s\\033[0m\\n\", s)\n"
         "#else\n#define SAY(c, s) printf(MSG(\"%s\\n\", 1), s)\n#endif\n"
         "void f(void) { SAY(\"1;31\", MSG(\"Error\", 2)); }\n",
         {{1, "%s\n"}, {2, "Error"}}, joined(3) + handed(7)},
        {"undefined and defined again", Lang::C,
         "#define TITLE(s) \"== \" s \" ==\"\nstatic const char *t = TITLE(\"Report\");\n#undef TITLE\n"
         "#define TITLE(s) (s)\nstatic const char *u = TITLE(\"Summary\");\n",
         "#define TITLE(s) \"== \" s \" ==\"\nstatic const char *t = TITLE(\"Report\");\n#undef TITLE\n"
         "#define TITLE(s) (s)\nstatic const char *u = TITLE(MSG(\"Summary\", 1));\n",
         {{1, "Summary"}}, joined(1) + handed(2)},
        {"arguments split as the preprocessor splits them", Lang::C,
         "#define TAG(v, t) ((void)(v), \"<\" t \">\")\nint g(int a, int b);\nvoid h(const char *s);\n"
         "void f(void) {\n    h(TAG(g(1, 2), \"b\"));\n    h(TAG((g(3, 4)), \"c\" \"d\"));\n"
         "    h(TAG(g(5, \"ab\"[0]), \"e\"));\n    h(TAG(TAG(0, \"f\")[0], \"g\"));\n}\n"
         "#define DECL(a, b, c) int v[] = a, b; const char *s = c \" units\";\nDECL({1, 2}, \"cm\")\n",
         "#define TAG(v, t) ((void)(v), \"<\" t \">\")\nint g(int a, int b);\nvoid h(const char *s);\n"
         "void f(void) {\n    h(TAG(g(1, 2), \"b\"));\n    h(TAG((g(3, 4)), \"c\" \"d\"));\n"
         "    h(TAG(g(5, MSG(\"ab\", 1)[0]), \"e\"));\n    h(TAG(TAG(0, \"f\")[0], \"g\"));\n}\n"
         "#define DECL(a, b, c) int v[] = a, b; const char *s = c \" units\";\nDECL({1, 2}, \"cm\")\n",
         {{1, "ab"}},
         joined(1) + handed(5) + handed(6) + handed(7) + handed(8) + handed(8) + joined(10) + handed(11)},
        {"a macro of many parameters", Lang::C,
         "#define ROW(a, b, c, d, e, f, g, h, i, j) { a, b, c, d, e, f, g, h, i, \"<\" j \">\" }\n"
         "static const char *const row[] = ROW(\"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", \"8\", \"9\", \"10\");\n",
         "#define ROW(a, b, c, d, e, f, g, h, i, j) { a, b, c, d, e, f, g, h, i, \"<\" j \">\" }\n"
         "static const char *const row[] = ROW(MSG(\"1\", 1), MSG(\"2\", 2), MSG(\"3\", 3), MSG(\"4\", 4), "
         "MSG(\"5\", 5), MSG(\"6\", 6), MSG(\"7\", 7), MSG(\"8\", 8), MSG(\"9\", 9), \"10\");\n",
         {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}},
         joined(1) + handed(2)},
        {"variadic macros", Lang::C,
         "#define LOG(fmt, ...) printf(\"[log] \" fmt \"\\n\", __VA_ARGS__)\n"
         "#define ELOG(fmt, args...) fprintf(stderr, fmt, ##args)\n"
         "#define SHOW(...) puts(\"> \" __VA_ARGS__)\n"
         "void f(int n, const char *s) {\n    LOG(\"%d of %s\", n, s ? \"yes\" : \"no\");\n"
         "    ELOG(\"error %s\\n\", \"disk\");\n    SHOW(\"a\" \"b\");\n}\n",
         "#define LOG(fmt, ...) printf(\"[log] \" fmt \"\\n\", __VA_ARGS__)\n"
         "#define ELOG(fmt, args...) fprintf(stderr, fmt, ##args)\n"
         "#define SHOW(...) puts(\"> \" __VA_ARGS__)\n"
         "void f(int n, const char *s) {\n    LOG(\"%d of %s\", n, s ? MSG(\"yes\", 1) : MSG(\"no\", 2));\n"
         "    ELOG(MSG(\"error %s\\n\", 3), MSG(\"disk\", 4));\n    SHOW(\"a\" \"b\");\n}\n",
         {{1, "yes"}, {2, "no"}, {3, "error %s\n"}, {4, "disk"}}, joined(1) + joined(3) + handed(5) + handed(7)},
    };
    // In the git shape only wrx is joined in IPATTERN's body, so the first two arguments become
    // messages 1 and 2. In the split shape a brace does not shield a comma, so DECL's "cm" is
    // parameter c, which is joined. In the ten-parameter shape only j is joined.
    expectShapes(shapes);
}

/* Static data wants a constant: the sample header gives the text itself
   when the source asks for it, and it must do so without parentheses for
   a char array, as ("x") is an extension only. */
TEST_F(CScannerCompileTest, StaticDataWithTheSampleHeader)
{
    if (!test_files::havePrograms({"gcc"}))
        GTEST_SKIP() << "gcc is needed to compile the copies";
    std::string copy;
    // Every static initializer, the pointers and the char array alike, gets MSG, numbered 1 to 3.
    ASSERT_EQ(scanC("static const char *names[] = {\"one\", \"two\"};\nstatic char title[] = \"Report\";\n"
                    "const char *first(void) { return names[0]; }\n",
                    copy),
              1);
    EXPECT_EQ(copy, "static const char *names[] = {MSG(\"one\", 1), MSG(\"two\", 2)};\n"
                    "static char title[] = MSG(\"Report\", 3);\nconst char *first(void) { return names[0]; }\n");
    // The copy is compiled three ways: with the sample header as it stands, with MSG_CONSTANT
    // defined first, and with MSG as a parenthesised text.
    testsupport::ScratchDir dir;
    testsupport::writeFile(dir.path("msg.h"), testsupport::readFile(TEST_SOURCE_DIR "/../../samples/src/msg.h"));
    testsupport::writeFile(dir.path("lookup.c"), "#include \"msg.h\"\n" + copy);
    testsupport::writeFile(dir.path("constant.c"), "#define MSG_CONSTANT\n#include \"msg.h\"\n" + copy);
    testsupport::writeFile(dir.path("parenthesised.c"), "#define MSG(text, number) (text)\n" + copy);
    /* The compiler's messages, empty when the file compiles. */
    auto compile = [&](const char *file) {
        // -pedantic-errors turns extensions into errors, which the parenthesised char array
        // initializer relies on.
        const auto r = test_files::runProgram("gcc", dir.path(), {"-std=c11", "-pedantic-errors", "-fsyntax-only", file});
        return r.exitCode == 0 ? std::string() : r.errors + "(failed)";
    };
    // The header as it stands must be rejected for static data, with gcc's message containing "not
    // constant". With MSG_CONSTANT defined first, the same copy must compile without complaint.
    EXPECT_NE(compile("lookup.c").find("not constant"), std::string::npos);
    EXPECT_EQ(compile("constant.c"), "");
    EXPECT_NE(compile("parenthesised.c").find("parenthesized string constant"), std::string::npos);

    /* -x: only the texts written MSG("...") are tagged. */
    CleanUp();
    // A restarted extractor numbers from 1 again. In the -x run the bare "Report" is left, and
    // only the text already written in MSG gets a number.
    Init();
    ASSERT_EQ(scanC("static char title[] = \"Report\";\nconst char *f(void) { return MSG(\"Hi\"); }\n", copy, 0, 0), 1);
    EXPECT_EQ(copy, "static char title[] = \"Report\";\nconst char *f(void) { return MSG(\"Hi\", 1); }\n");
}

/* The run of texts a warning names: one line for a text joined on both
   sides, and again for the next run. */
TEST_F(CScannerCompileTest, OneWarningARun)
{
    std::string copy;
    ASSERT_EQ(scanC("printf(\"%\" PRId32 \" of %\" PRId32 \"\\n\", a, b);\n"
                    "printf(\"\" PRIx8 \"x\");\n"
                    "f(X \"\", Y);\n",
                    copy),
              1);
    /* An empty text is no message: its run is named at the first text. */
    EXPECT_EQ(msg.text(), joined(1) + joined(2));
    // No text on any of the three lines becomes a message.
    EXPECT_TRUE(records().empty());
}

/* A text a wrapper would split never fails the scan as a message would:
   it holds a null, or more than 1,999 bytes. */
TEST_F(CScannerCompileTest, TextsLeftAsTheyAreAreNoMessages)
{
    std::string copy;
    // 2,500 bytes is more than a message may hold, yet the scan succeeds, and the text is only
    // warned about, as is the one holding \0.
    const std::string longText(2500, 'a');
    const std::string source = "f(\"a\\0b\" PRIu8); f(\"" + longText + "\" PRIu8);\n";
    ASSERT_EQ(scanC(source, copy), 1) << msg.text();
    EXPECT_EQ(copy, source);
    EXPECT_EQ(msg.text(), joined(1) + joined(1));

    /* -d: a text the user never wants as a message is not warned about. */
    msg.clear();
    ASSERT_EQ(extr.AddDisregardText("skip"), 1);
    // Cleared again after AddDisregardText, so only what the scan prints is compared.
    msg.clear();
    ASSERT_EQ(scanC("f(\"skip\" PRIu8);\n", copy), 1);
    EXPECT_EQ(msg.text(), "");
}

/* Looking past directive lines does not lose or count twice a byte or a
   line, wherever the 4,096-byte buffers end. */
TEST_F(CScannerCompileTest, DirectivesAfterATextAcrossTheBuffer)
{
    std::string directives;
    for (int i = 0; i < 400; ++i)
        directives += "#if X" + std::to_string(i) + " /* \"c\" */\n#endif\n";
    // With ")" the text ends before the directives and becomes message 1. With "\"b\")" a second
    // piece follows them, so the directives split the text, it is left with a warning, and "z"
    // becomes message 1.
    for (const char *after : {")", "\"b\")"}) {
        SCOPED_TRACE(after);
        CleanUp();
        Init();
        msg.clear();
        const std::string source = "f(\"a\"\n" + directives + after + ";\n\"z\";\n";
        std::string copy;
        ASSERT_EQ(scanC(source, copy), 1) << msg.text();
        const auto recs = records();
        ASSERT_FALSE(recs.empty());
        EXPECT_EQ(recs.back().source, std::string("z"));
        // Holds only if no line was lost or counted twice while looking past the directives.
        EXPECT_EQ(recs.back().lineNum, 803);
        if (std::string(after) == ")") {
            EXPECT_EQ(copy, "f(MSG(\"a\", 1)\n" + directives + ");\nMSG(\"z\", 2);\n");
        } else {
            EXPECT_EQ(copy, "f(\"a\"\n" + directives + "\"b\");\nMSG(\"z\", 1);\n");
            EXPECT_EQ(msg.text(), split(1));
        }
    }

    /* A 0x1A byte read while looking ends the scan there all the same. */
    CleanUp();
    Init();
    std::string copy;
    // The 0x1A after #if X ends the scan. The copy stops before it, "a" stays message 1, and "b"
    // and the rest are dropped.
    ASSERT_EQ(scanC(std::string("f(\"a\"\n#if X\n\x1a\"b\");\n"), copy), 1) << msg.text();
    EXPECT_EQ(copy, "f(MSG(\"a\", 1)\n#if X\n");
    EXPECT_EQ(records().size(), 1u);
}

} // namespace
