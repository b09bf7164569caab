/* AddRecordBench.cpp - AddRecord's cost per record as the list grows, in the patterns front ends use
 *
 *   build/bin/AddRecordBench        (time per record should stay flat from 10k to 400k)
 *
 * The library gives its records' memory back at CleanUp, so every timed
 * list commits its memory anew, as a new process does.
 */
#include "PelloraRecords.h"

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
        int place = 0;
        for (PelRecord *walked = GetFirstRecord(); walked; walked = GetNextRecord(walked), ++place)
            if (place % 7 == 3) {
                RecordFields fields;
                ReadRecord(walked, &fields);
                fields.flags |= RF_DELETED;
                ChangeRecord(walked, &fields, msgBuf);
            }
        state.ResumeTiming();
        for (int i = 0; i < added; ++i)
            add(*rec, 0);
    }
    perRecord(state, added);
    CleanUp();
}

#define SIZES ->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)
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
