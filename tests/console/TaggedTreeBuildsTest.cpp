/* TaggedTreeBuildsTest.cpp - kortel -i -w on a generated C and C++ tree: it builds and runs as before */
#include "KortelRun.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

using namespace kortel_test;

namespace {

/* The program's pieces that stand next to a literal in a way a wrapper
   could break, each printing what it makes. `@` becomes the file's number,
   so that every file may hold every shape. */
const char *const FileShapes[] = {
    /* at file level */
    "#define ESC_@ \"\\033\"\n",
    "#define ID_@ \"d\"\n#define FMT_@ \"[%\" ID_@ \"-%\" \\\n    ID_@ \"]\"\n",
    "#define SAY_@ puts(\"said @\" \\\n    )\n",
    "#define STR_@(x) \"s\" #x\n",
    "_Static_assert(sizeof(int) >= 2, \"int\" \" too small\");\nstatic_assert(1, \"x\");\n",
    "__attribute__((deprecated(\"use g\"))) void old_@(void);\n[[deprecated(\"use h\")]] void older_@(void);\n",
    "static const char *names_@[] = {\"one @\", \"two @\"};\n",
    "#if 1 /* the \"names\" above;\n   don't move */\n#endif\n",
    "static const char *word_@(int n) { if (n) return\"yes @\"; return sizeof \"ab\" > 2 ? \"big\" : \"small\"; }\n",
};
const char *const BodyShapes[] = {
    "    printf(\"n=%\" PRIuMAX \"\\n\", (uintmax_t)@);\n",
    "    fputs(ESC_@ \"[\" \"0m\", stdout);\n    puts(\"\");\n",
    "    printf(FMT_@ \"\\n\", @, @);\n",
    "    SAY_@;\n",
    "    puts(STR_@(@));\n",
    "    printf(\"%s=\" /* name */ \"%s\\n\", \"key @\", \"value\");\n",
    "    puts(\"a @\" // first\n         \"b\");\n",
    "    puts(\"usage @\"\n#ifdef V6\n         \" [--v6]\"\n#endif\n    );\n",
    "    puts(\"plain @\"\n#ifdef V6\n#endif\n    );\n",
    "    _Pragma(\"GCC diagnostic push\")\n    _Pragma(\"GCC diagnostic pop\")\n",
    "    __asm__ __volatile__(\"\" ::: \"memory\");\n",
    "    printf(\"%ls %s\\n\", L\"wide\" L\" @\", names_@[1]);\n",
    "    puts(word_@(@ % 2));\n    puts(word_@(0));\n",
    "    puts(\"\" \"after an empty piece @\");\n",
    "    printf(__FILE__ \": line %d\\n\", @);\n",
};

/* Macros that join an argument to other text, from a header of their own,
   and two files that hand them texts: each text handed to them stays as it
   is, the other texts are messages. */
const char *const JoiningHeader =
    "/* colors.h - macros that join their arguments to other texts */\n"
    "#define ESC_SEQ \"\\033[\"\n"
    "#define PAINT(code, text) ESC_SEQ code \"m\" text ESC_SEQ \"0m\"\n"
    "#define DEPRECATED_FOR(version, message) \\\n"
    "    __attribute__((deprecated(\"since \" # version \": \" message)))\n"
    "#define OLD_API(decl, v, m) decl DEPRECATED_FOR(v, m)\n"
    "#define SAY(fmt, ...) printf(\"[say] \" fmt \"\\n\", __VA_ARGS__)\n"
    "#define HEADING(title) puts(\"== \" title \" ==\")\n";

std::string paintFile(int n)
{
    const std::string k = std::to_string(n);
    return "/* paint" + k + ".c - generated */\n#include <stdio.h>\n#include \"msg.h\"\n#include \"colors.h\"\n\n"
           "OLD_API(void old_paint" + k + "(void), 2." + k + ", \"use paint" + k + "\");\n\n"
           "void paint" + k + "(void)\n{\n"
           "    HEADING(\"Paint " + k + "\");\n"
           "    printf(\"%s\\n\", PAINT(\"1;3" + k + "\", \"coloured text " + k + "\"));\n"
           "    SAY(\"%d painted in file %s\", " + k + ", \"paint" + k + ".c\");\n"
           "    puts(\"Plain message of paint " + k + "\");\n}\n";
}

/* A C file: every shape, in an order of its own, between ordinary messages. */
std::string cFile(int n)
{
    auto number = [n](std::string s) {
        for (size_t at; (at = s.find('@')) != std::string::npos;)
            s.replace(at, 1, std::to_string(n));
        return s;
    };
    std::string text = "/* part" + std::to_string(n) + ".c - generated */\n#include <assert.h>\n"
                       "#include <inttypes.h>\n#include <stdio.h>\n#include <wchar.h>\n#include \"msg.h\"\n\n";
    const size_t files = std::size(FileShapes), bodies = std::size(BodyShapes);
    for (size_t i = 0; i < files; ++i)
        text += number(FileShapes[(i + static_cast<size_t>(n)) % files]);
    text += "\nvoid part" + std::to_string(n) + "(void)\n{\n";
    for (size_t i = 0; i < bodies; ++i) {
        text += "    printf(\"Ordinary message " + std::to_string(n) + "." + std::to_string(i) + ": %d\\n\", " +
                std::to_string(i) + ");\n";
        text += number(BodyShapes[(i * 7 + static_cast<size_t>(n)) % bodies]);
    }
    return text + "}\n";
}

Tree generatedTree()
{
    Tree tree;
    tree["msg.h"] = "/* msg.h - a message gives its text back */\n#define MSG(s, n) (s)\n";
    tree["api.h"] = "/* api.h - the C parts, for C and C++ */\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n"
                    "void part1(void);\nvoid part2(void);\nvoid part3(void);\n"
                    "void paint1(void);\nvoid paint2(void);\n#ifdef __cplusplus\n}\n#endif\n";
    for (int n = 1; n <= 3; ++n)
        tree["part" + std::to_string(n) + ".c"] = cFile(n);
    tree["colors.h"] = JoiningHeader;
    for (int n = 1; n <= 2; ++n)
        tree["paint" + std::to_string(n) + ".c"] = paintFile(n);
    tree["main.cpp"] =
        "/* main.cpp - runs every part */\n#include <cstdio>\n#include \"api.h\"\n#include \"msg.h\"\n\n"
        "extern \"C++\" int twice(int v);\nint twice(int v) { return 2 * v; }\n"
        "unsigned long long operator\"\" _kb(unsigned long long v) { return v * 1024; }\n"
        "static_assert(sizeof(long) >= 4, \"long too small\");\n\n"
        "int main()\n{\n    std::puts(\"Starting\");\n    part1();\n    part2();\n    part3();\n"
        "    paint1();\n    paint2();\n"
        "    std::puts(R\"x(raw \"quoted\" \\ text)x\");\n"
        "    std::printf(\"%llu %d\\n\", 2_kb, twice(3));\n"
        "    std::puts(\"Done\" /* the end */);\n    return 0;\n}\n";
    return tree;
}

/* Builds the tree in dir and runs the program: its output, or a line
   saying what failed. */
std::string buildAndRun(const std::string &dir)
{
    using test_files::runProgram;
    std::string errors;
    for (const std::string file : {"part1.c", "part2.c", "part3.c", "paint1.c", "paint2.c"}) {
        const auto r = runProgram("gcc", dir, {"-std=gnu2x", "-Wall", "-Wno-deprecated-declarations", "-c", file});
        if (r.exitCode != 0)
            errors += file + ":\n" + r.errors;
    }
    auto r = runProgram("g++", dir, {"-std=gnu++17", "-Wall", "-c", "main.cpp"});
    if (r.exitCode != 0)
        errors += "main.cpp:\n" + r.errors;
    if (!errors.empty())
        return "BUILD FAILED\n" + errors;
    r = runProgram("g++", dir, {"-o", "prog", "main.o", "part1.o", "part2.o", "part3.o", "paint1.o", "paint2.o"});
    if (r.exitCode != 0)
        return "LINK FAILED\n" + r.errors;
    r = runProgram(dir + "/prog", dir, {});
    return r.exitCode == 0 ? r.output : "RUN FAILED\n" + r.output;
}

using Places = std::set<std::tuple<std::string, int, int>>;

/* (file, line, number) of every wrapper MSG("...", N) in the sources. */
Places wrappers(const Tree &files)
{
    Places found;
    for (const auto &[name, text] : files) {
        const size_t dot = name.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
        if (ext != ".c" && ext != ".cpp")
            continue;
        for (size_t at = text.find("MSG("); at != std::string::npos; at = text.find("MSG(", at + 1)) {
            /* The wrapper ends at the first ')' outside its literals. */
            size_t i = at + 4;
            for (; i < text.size() && text[i] != ')'; ++i)
                if (text[i] == '"')
                    for (++i; i < text.size() && text[i] != '"'; ++i)
                        i += text[i] == '\\';
            const size_t comma = text.rfind(", ", i);
            const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
            found.emplace(name, line, std::stoi(text.substr(comma + 2, i - comma - 2)));
        }
    }
    return found;
}

/* (file, line, number) of every trans-unit of the XLIFF file. */
Places units(const std::string &xlf)
{
    Places found;
    auto after = [&](size_t from, const std::string &open) {
        const size_t start = xlf.find(open, from) + open.size();
        return xlf.substr(start, xlf.find_first_of("\"<", start) - start);
    };
    const std::string unit = "<trans-unit id=\"";
    for (size_t at = xlf.find(unit); at != std::string::npos; at = xlf.find(unit, at + 1))
        found.emplace(after(at, "\"Source file\">"), std::stoi(after(at, "\"Line number\">")),
                      std::stoi(after(at, unit)));
    return found;
}

TEST(TaggedTreeBuilds, SameProgramAfterKortelIW)
{
    if (!test_files::havePrograms({"gcc", "g++"}))
        GTEST_SKIP() << "gcc and g++ are needed to build the tree";
    ScratchDir dir;
    const Tree sources = generatedTree();
    plant(dir.path(), sources);
    const std::string before = buildAndRun(dir.path());
    ASSERT_NE(before.find("Done"), std::string::npos) << before;

    /* colors.h is named after the files that use its macros: they are
       known there all the same. */
    const RunResult r = runKortel(dir.path(), {"-i", "-smsg.h", "-sapi.h", "-spart1.c", "-spart2.c", "-spart3.c",
                                               "-spaint1.c", "-spaint2.c", "-scolors.h", "-smain.cpp", "-oT.xlf",
                                               "-pT", "-v1.0", "-stCString", "-ffTVM", "-w"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Tree after = snapshot(dir.path());
    for (const auto &[name, text] : sources) {
        if (name != "msg.h" && name != "api.h" && name != "colors.h") {
            EXPECT_NE(after[name], text) << name << " was not tagged";
        }
    }
    EXPECT_EQ(after["msg.h"], sources.at("msg.h"));
    EXPECT_EQ(after["api.h"], sources.at("api.h"));
    EXPECT_EQ(after["colors.h"], sources.at("colors.h"));

    /* Every file's texts a wrapper would split are named, each run once:
       ESC, ID and FMT, STR, PRIuMAX, ESC's use, FMT's use, #ifdef, __FILE__;
       in colors.h ESC_SEQ, PAINT, SAY and HEADING; in the paint files the
       texts handed to OLD_API, HEADING, PAINT (two) and SAY. */
    std::istringstream lines(r.output);
    std::map<std::string, int> warned;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Warning: String in line ", 0) == 0) {
            const size_t name = line.find(" in file \"") + 10;
            ++warned[line.substr(name, line.find('"', name) - name)];
        }
    EXPECT_EQ(warned, (std::map<std::string, int>{{"part1.c", 9}, {"part2.c", 9}, {"part3.c", 9}, {"colors.h", 4},
                                                  {"paint1.c", 5}, {"paint2.c", 5}}))
        << r.output;

    const std::string afterRun = buildAndRun(dir.path());
    EXPECT_EQ(afterRun, before);

    const Places wrapped = wrappers(after);
    EXPECT_GT(wrapped.size(), 40u);
    EXPECT_EQ(units(after["T.xlf"]), wrapped);
}

} // namespace
