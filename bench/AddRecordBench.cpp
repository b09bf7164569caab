/* AddRecordBench.cpp - AddRecord's cost per record as the list grows, in the patterns front ends use
 *
 *   build/bin/AddRecordBench        (time per record should stay flat from 10k to 400k)
 *
 * Records are about 12 KB each. The library maps fresh memory for them and
 * gives it back at CleanUp, so every timed list commits its pages anew, as
 * a new process does: two of a record's three pages when it has no
 * translation (the kernel's time, in CPU time). MemoryOnlyBaseline pays
 * the same for fresh memory written where AddRecord writes; the difference
 * is the library's own work.
 */
#include "FreshPages.h"
#include "Pellora.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

char msgBuf[3000];

std::unique_ptr<Rec_Info> record(char type, int number)
{
    auto rec = std::make_unique<Rec_Info>();
    rec->dataType = type;
    rec->msgNum = number;
    rec->flags = RF_CURRENT;
    std::strcpy(rec->srcFile, "main.c");
    std::strcpy(rec->source, "Disk %s is %d%% full");
    return rec;
}

void add(Rec_Info &rec, int number)
{
    rec.msgNum = number;
    if (!AddRecord(&rec, msgBuf))
        std::abort();
}

void perRecord(benchmark::State &state, int64_t added)
{
    state.SetItemsProcessed(state.iterations() * added);
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(added), benchmark::Counter::kIsIterationInvariantRate |
                                        benchmark::Counter::kInvert);
}

void freshList()
{
    CleanUp();
    Init();
    SetMsgBufSize(msgBuf, sizeof msgBuf);
    msgBuf[0] = '\0';
}

/* Times n adds (addOne(0) ... addOne(n - 1)) to an empty list. */
template <class AddOne>
void timeFreshLists(benchmark::State &state, AddOne addOne)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        freshList();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            addOne(i);
    }
    perRecord(state, n);
    CleanUp();
}

/* A create run: every message new, numbered by the library. */
void AllNewNumberZero(benchmark::State &state)
{
    auto rec = record('S', 0);
    timeFreshLists(state, [&](int) { add(*rec, 0); });
}

/* Message-library files and databases: numbers given, ascending. */
void ExplicitAscending(benchmark::State &state)
{
    auto rec = record('M', 0);
    timeFreshLists(state, [&](int i) { add(*rec, i + 1); });
}

/* Both types at once, number 0: two runs grow side by side. */
void TwoTypesNumberZero(benchmark::State &state)
{
    auto s = record('S', 0);
    auto m = record('M', 0);
    timeFreshLists(state, [&](int i) { add(i % 2 ? *m : *s, 0); });
}

/* An update: a list loaded in order with gaps (every tenth number unused)
   and deletions (every seventh record, marked through a walk as a front end
   may), then n/4 new messages with number 0 filling the gaps and the
   deleted numbers from the bottom. Only the new messages are timed. */
void LoadedWithGapsThenNumberZero(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const int added = n / 4;
    auto rec = record('S', 0);
    for (auto _ : state) {
        state.PauseTiming();
        freshList();
        for (int i = 0, number = 1; i < n; ++i, ++number) {
            if (number % 10 == 0)
                ++number;
            add(*rec, number);
        }
        Rec_Info *walked = nullptr;
        SetFirstRec();
        for (int i = 0; GetNextRecInfo(&walked); ++i)
            if (i % 7 == 3)
                walked->flags |= RF_DELETED;
        state.ResumeTiming();
        for (int i = 0; i < added; ++i)
            add(*rec, 0);
    }
    perRecord(state, added);
    CleanUp();
}

/* The memory alone: fresh pages, mapped in blocks as the library maps
   them, written where AddRecord writes a record without a translation.
   Most of AddRecord's time is this (page faults). */
void MemoryOnlyBaseline(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    auto rec = record('S', 0);
    FreshPages pages;
    for (auto _ : state) {
        rec_Link *last = nullptr;
        for (int i = 0; i < n; ++i) {
            rec_Link *block = pages.next();
            if (!block)
                std::abort();
            block->dataType = rec->dataType;
            block->msgNum = i + 1;
            std::strcpy(block->srcFile, rec->srcFile);
            std::strcpy(block->source, rec->source);
            block->flags = rec->flags;
            if (last)
                last->next = block;
            last = block;
        }
        state.PauseTiming();
        pages.release();
        state.ResumeTiming();
    }
    perRecord(state, n);
}

#define SIZES ->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)
BENCHMARK(MemoryOnlyBaseline) SIZES;
BENCHMARK(AllNewNumberZero) SIZES;
BENCHMARK(ExplicitAscending) SIZES;
BENCHMARK(TwoTypesNumberZero) SIZES;
BENCHMARK(LoadedWithGapsThenNumberZero) SIZES;

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
