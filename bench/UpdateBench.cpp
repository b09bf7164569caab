/* UpdateBench.cpp - the bookkeeping of an update over many source files: cost per file as the files grow in number
 *
 *   build/bin/UpdateBench     (time per file should stay flat from 10 to 1,000 files)
 *
 * The list holds 20 loaded records per file. In each timed round the run
 * has found half of every file's records (RF_CURRENT, set as the
 * extractor sets it when it matches them), and
 * CheckDeletedMessage runs once per file, as after each processed source.
 * CheckUsage is timed with every file listed, and with none.
 */
#include "PelloraRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RecordsPerFile = 20;

char msgBuf[3000];

std::string pathOf(int file)
{
    char name[64];
    std::snprintf(name, sizeof name, "src/module/Source%04d.c", file);
    return name;
}

/* files x RecordsPerFile loaded records, the files' records interleaved
   as numbering after several updates leaves them. */
void loadList(int files)
{
    CleanUp();
    Init();
    SetMsgBufSize(msgBuf, sizeof msgBuf);
    auto rec = std::make_unique<Rec_Info>();
    rec->dataType = 'S';
    rec->flags = RF_LOADED;
    std::strcpy(rec->source, "Disk %s is %d%% full");
    for (int i = 0; i < files * RecordsPerFile; ++i) {
        const std::string path = pathOf(i % files);
        std::strcpy(rec->srcFile, path.c_str() + path.rfind('/') + 1);
        rec->msgNum = i + 1;
        if (!AddRecord(rec.get(), msgBuf))
            std::abort();
    }
}

/* Every other record found again in this run, the rest not. */
void startRun()
{
    int i = 0;
    for (PelRecord *rec = GetFirstRecord(); rec; rec = GetNextRecord(rec), ++i) {
        RecordFields fields;
        ReadRecord(rec, &fields);
        fields.flags = i % 2 ? RF_LOADED | RF_CURRENT : RF_LOADED;
        ChangeRecord(rec, &fields, msgBuf);
    }
}

void perFile(benchmark::State &state, int files)
{
    state.SetItemsProcessed(state.iterations() * files);
    state.counters["per_file"] = benchmark::Counter(
        static_cast<double>(files),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void CheckDeletedPerFile(benchmark::State &state)
{
    const int files = static_cast<int>(state.range(0));
    std::vector<std::string> paths;
    for (int f = 0; f < files; ++f)
        paths.push_back(pathOf(f));
    loadList(files);
    for (auto _ : state) {
        state.PauseTiming();
        startRun();
        state.ResumeTiming();
        for (const std::string &path : paths)
            CheckDeletedMessage(path.c_str());
    }
    perFile(state, files);
    CleanUp();
}

/* listed: every file is processed in this run (0: none is). */
void CheckUsagePerFile(benchmark::State &state)
{
    const int files = static_cast<int>(state.range(0));
    const bool listed = state.range(1) != 0;
    std::vector<std::string> paths;
    for (int f = 0; f < files; ++f)
        paths.push_back(pathOf(f));
    std::vector<SrcName> list(paths.size());
    for (size_t f = 0; f < paths.size(); ++f)
        list[f] = {paths[f].c_str(), f + 1 < paths.size() ? &list[f + 1] : nullptr};
    loadList(files);
    for (auto _ : state)
        CheckUsage(0, listed ? list.data() : nullptr);
    perFile(state, files);
    CleanUp();
}

BENCHMARK(CheckDeletedPerFile)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckUsagePerFile)
    ->Args({10, 1})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
