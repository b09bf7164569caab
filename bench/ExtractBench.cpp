/* ExtractBench.cpp - extracting n messages from a generated C tree, and updating an n-message file from it
 *
 * Run: build/bin/ExtractBench (release build). Time per message should stay
 * roughly flat from 20k to 200k messages. BM_LearnMacros is the pass a run
 * makes before tagging, alone: over the tree as it is (no function-like
 * macro, each file looked over once more) and over the same tree with a
 * function-like macro in every file (each file read again in full).
 */
#include "TMsgExtr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int MessagesPerFile = 200;

/* A tree of n messages: half tagged without a number, half plain
   literals, every text distinct, MessagesPerFile to a file; with macros,
   each file also defines a function-like macro that joins its argument
   to a text and hands one of its plain texts to it. */
struct Tree {
    std::string dir;
    std::vector<std::string> paths;
    std::vector<SrcName> list;

    void link()
    {
        list.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            list[i] = {paths[i].c_str(), i + 1 < paths.size() ? &list[i + 1] : nullptr};
    }
};

std::string scratchRoot()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/extractbench-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

const std::string &root()
{
    static const std::string dir = scratchRoot();
    static const struct Remove {
        ~Remove() { std::error_code ec; fs::remove_all(dir, ec); }
    } remove;
    return dir;
}

Tree &generated(int n, bool macros = false)
{
    static std::map<std::pair<int, bool>, Tree> trees;
    Tree &t = trees[{n, macros}];
    if (!t.paths.empty())
        return t;
    t.dir = root() + "/tree" + std::to_string(n) + (macros ? "m" : "");
    fs::create_directories(t.dir);
    for (int file = 0; file * MessagesPerFile < n; ++file) {
        const std::string path = t.dir + "/m" + std::to_string(file) + ".c";
        std::ofstream out(path, std::ios::binary);
        out << "/* generated */\n#include <stdio.h>\n\n";
        if (macros)
            out << "#define REPORT" << file << "(s) printf(\"[" << file << "] \" s \"\\n\")\n"
                << "void r(void) { REPORT" << file << "(\"done\"); }\n";
        for (int i = 0; i < MessagesPerFile && file * MessagesPerFile + i < n; ++i) {
            const int id = file * MessagesPerFile + i;
            if (i % 2)
                out << "void f" << i << "(int n) { printf(MSG(\"Message %d of " << id
                    << ": disk is full\"), n); }\n";
            else
                out << "void f" << i << "(void) { puts(\"Plain message " << id
                    << " to the user\"); }\n";
        }
        t.paths.push_back(path);
    }
    t.link();
    return t;
}

void copyHeader()
{
    xlfHeader h{};
    h.sourceLanguage = "en";
    h.targetLanguage = "";
    h.original = "bench.xlf";
    h.datatype = "CString";
    h.category = "TVM";
    h.productName = "BENCH";
    h.productVersion = "1.0";
    h.tran = "T1";
    h.countType = ' ';
    CopyHeader(&h);
}

int createRun(Tree &t, const std::string &xlf, char *msgBuf)
{
    CleanUp();
    Init();
    copyHeader();
    TMsgExtr extr;
    extr.msgBuf = msgBuf;
    msgBuf[0] = '\0';
    return extr.Extract(t.list.data(), 0, xlf.c_str(), 0, 0, 1, 0, 1, 1, TOOL_KORTEL);
}

void BM_CreateFromTree(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    Tree &t = generated(n);
    const std::string xlf = t.dir + "/create.xlf";
    static char msgBuf[3000];
    SetMsgBufSize(msgBuf, sizeof msgBuf);
    for (auto _ : state)
        if (createRun(t, xlf, msgBuf) != 1)
            state.SkipWithError(msgBuf);
    CleanUp();
    state.SetItemsProcessed(state.iterations() * n);
}

/* The update of a file of n messages from the tagged copies the create run
   left: every tagged message is matched by number, every plain literal by
   file, line and text. */
void BM_UpdateFromTree(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    Tree &t = generated(n);
    static char msgBuf[3000];
    SetMsgBufSize(msgBuf, sizeof msgBuf);
    const std::string xlf = t.dir + "/update.xlf";
    if (createRun(t, xlf, msgBuf) != 1) {
        state.SkipWithError(msgBuf);
        return;
    }
    Tree tagged;
    tagged.dir = t.dir + "/tagged";
    fs::create_directories(tagged.dir);
    for (const std::string &p : t.paths) {
        const fs::path src(p);
        const std::string copy = tagged.dir + "/" + src.filename().string();
        fs::copy_file(src.parent_path() / (src.stem().string() + ".TMP"), copy,
                      fs::copy_options::overwrite_existing);
        tagged.paths.push_back(copy);
    }
    tagged.link();

    for (auto _ : state) {
        CleanUp();
        Init();
        msgBuf[0] = '\0';
        if (!LoadXliff(xlf.c_str(), msgBuf)) {
            state.SkipWithError(msgBuf);
            break;
        }
        CheckUsage(0, tagged.list.data());
        TMsgExtr extr;
        extr.msgBuf = msgBuf;
        msgBuf[0] = '\0';
        if (extr.Extract(tagged.list.data(), 0, nullptr, 0, 0, 1, 0, 1, 0, TOOL_KORTEL) != 1) {
            state.SkipWithError(msgBuf);
            break;
        }
    }
    CleanUp();
    state.SetItemsProcessed(state.iterations() * n);
}

/* The learning of the run's macros before tagging, alone. */
void BM_LearnMacros(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    Tree &t = generated(n, state.range(1) != 0);
    for (auto _ : state) {
        TMsgExtr extr;
        extr.LearnMacros(t.list.data(), 0);
        benchmark::DoNotOptimize(extr.macros.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_LearnMacros)->ArgsProduct({{20000, 200000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CreateFromTree)->Arg(20000)->Arg(50000)->Arg(100000)->Arg(200000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateFromTree)->Arg(20000)->Arg(50000)->Arg(100000)->Arg(200000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
