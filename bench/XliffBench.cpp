/* XliffBench.cpp - reading and writing XLIFF files of 20,000 to 200,000 messages, against expat alone

   LoadXliff is measured against expat parsing the same file with handlers
   that do nothing (fed in large blocks, and line by line as the library
   feeds it); CreateXliff writes the records of the same file. The records
   are freed between iterations, outside the timing. Time per message
   ("per_message") should stay flat as the files grow. The library gives
   its records' memory back at CleanUp (all but its first 64 KB), so every
   load commits it anew, as a new process does. CPU times are the whole
   process's.

   Run: build/bin/XliffBench (a release build).
        build/bin/XliffBench --file=msgs.xlf   the same on a file of your own
        --iterations=N                          iterations per run (default 3)
   (bench/compare.sh passes the translated file of each generated tree). */
#include "BenchFiles.h"
#include "PelloraRecords.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string givenFile; /* --file=: read this file instead of the generated ones */
int givenMessages = 0; /* its trans-units */

std::string scratchPath(const char *name) { return bench_files::scratchPath(name); }

std::string writeBenchFile(int messages)
{
    const std::string p = scratchPath(("xliff-bench-" + std::to_string(messages) + ".xlf").c_str());
    bench_files::writeXliffFile(p, messages);
    return p;
}

/* The file of `messages` messages, written once; or the given file. */
const std::string &benchFile(int messages)
{
    static std::map<int, std::string> written;
    if (!givenFile.empty())
        return givenFile;
    auto at = written.find(messages);
    if (at == written.end())
        at = written.emplace(messages, writeBenchFile(messages)).first;
    return at->second;
}

void removeBenchFiles()
{
    if (givenFile.empty())
        for (int messages : {20000, 100000, 200000})
            std::remove(scratchPath(("xliff-bench-" + std::to_string(messages) + ".xlf").c_str()).c_str());
}

/* Time per message, beside the time per run. */
void perMessage(benchmark::State &state)
{
    const auto messages = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_message"] = benchmark::Counter(
        messages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/* The trans-units of a given file, counted once, so that the rates are per message. */
int countTransUnits(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    int units = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, f))
        if (std::strstr(line, "<trans-unit "))
            ++units;
    std::fclose(f);
    return units;
}

void XMLCALL noStart(void *, const XML_Char *, const XML_Char **) {}
void XMLCALL noEnd(void *, const XML_Char *) {}
void XMLCALL noText(void *, const XML_Char *, int) {}

/* expat alone over the same file; byLine feeds it as LoadXliff does. */
void parseWithEmptyHandlers(benchmark::State &state, bool byLine)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    std::vector<char> buf(byLine ? 2000 : 1 << 16);
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate("utf-8");
        XML_SetElementHandler(parser, noStart, noEnd);
        XML_SetCharacterDataHandler(parser, noText);
        std::FILE *f = std::fopen(path.c_str(), "rb");
        bool ok = true;
        if (byLine) {
            while (ok && std::fgets(buf.data(), static_cast<int>(buf.size()), f))
                ok = XML_Parse(parser, buf.data(), static_cast<int>(std::strlen(buf.data())), 0) != XML_STATUS_ERROR;
        } else {
            size_t n;
            while (ok && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
                ok = XML_Parse(parser, buf.data(), static_cast<int>(n), 0) != XML_STATUS_ERROR;
        }
        std::fclose(f);
        XML_ParserFree(parser);
        if (!ok)
            state.SkipWithError("parse failed");
    }
    perMessage(state);
}

void BM_ExpatEmptyHandlersBlocks(benchmark::State &state) { parseWithEmptyHandlers(state, false); }
void BM_ExpatEmptyHandlersLines(benchmark::State &state) { parseWithEmptyHandlers(state, true); }

void BM_LoadXliff(benchmark::State &state)
{
    static char msg[3000];
    SetMsgBufSize(msg, sizeof msg);
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        msg[0] = '\0';
        Init();
        if (!LoadXliff(path.c_str(), msg))
            state.SkipWithError(msg);
        state.PauseTiming();
        CleanUp();
        state.ResumeTiming();
    }
    perMessage(state);
}

void BM_CreateXliff(benchmark::State &state)
{
    static char msg[3000];
    SetMsgBufSize(msg, sizeof msg);
    const std::string out = scratchPath("xliff-bench-out.xlf");
    for (auto _ : state) {
        state.PauseTiming();
        msg[0] = '\0';
        Init();
        if (!LoadXliff(benchFile(static_cast<int>(state.range(0))).c_str(), msg))
            state.SkipWithError(msg);
        for (PelRecord *rec = GetFirstRecord(); rec; rec = GetNextRecord(rec)) {
            RecordFields fields;
            ReadRecord(rec, &fields);
            fields.flags = RF_CURRENT; /* every record new, as in a create run */
            ChangeRecord(rec, &fields, msg);
        }
        state.ResumeTiming();
        if (!CreateXliff(TOOL_KORTEL, out.c_str(), msg))
            state.SkipWithError(msg);
        state.PauseTiming();
        CleanUp();
        state.ResumeTiming();
    }
    std::remove(out.c_str());
    perMessage(state);
}

void registerAll(int iterations)
{
    using Fn = void (*)(benchmark::State &);
    const std::pair<const char *, Fn> all[] = {
        {"BM_ExpatEmptyHandlersBlocks", BM_ExpatEmptyHandlersBlocks},
        {"BM_ExpatEmptyHandlersLines", BM_ExpatEmptyHandlersLines},
        {"BM_LoadXliff", BM_LoadXliff},
        {"BM_CreateXliff", BM_CreateXliff}};
    for (const auto &[name, fn] : all) {
        auto *b = benchmark::RegisterBenchmark(name, fn);
        if (givenFile.empty())
            b->Arg(20000)->Arg(100000)->Arg(200000);
        else
            b->Arg(givenMessages);
        /* CPU time of the whole process, every thread it may have. */
        b->Unit(benchmark::kMillisecond)->Iterations(iterations)->MeasureProcessCPUTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    int iterations = 3;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--iterations=", 13) == 0) {
            iterations = std::atoi(argv[i] + 13);
            if (iterations < 1) {
                std::fprintf(stderr, "XliffBench: --iterations needs a number of 1 or more\n");
                return 1;
            }
        } else if (std::strncmp(argv[i], "--file=", 7) == 0) {
            givenFile = argv[i] + 7;
            givenMessages = countTransUnits(givenFile);
            if (givenMessages == 0) {
                std::fprintf(stderr, "XliffBench: %s holds no trans-unit\n", givenFile.c_str());
                return 1;
            }
        } else {
            std::fprintf(stderr, "XliffBench: unknown argument %s\n", argv[i]);
            return 1;
        }
    registerAll(iterations);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeBenchFiles();
    return 0;
}
