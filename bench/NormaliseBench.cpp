/* NormaliseBench.cpp - text normalisation: each operation on texts of growing length, and ChangeParmsAndCtrls over growing lists
 *
 *   build/bin/NormaliseBench        (release build)
 *
 * The text operations run on message texts of 100, 1,000 and 1,999 bytes
 * (conversions, control characters, quotes and backslashes mixed in, as
 * found in sources); their time per byte should stay flat as the texts
 * grow. ChangeParmsAndCtrls runs over 10k to 100k fresh records, as a
 * create run hands them over; its time per record should stay flat.
 */
#include "Pellora.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

/* A text of `length` bytes cut from a repeated message: decoded, as the
   scanners hand texts to the library. */
std::string messageText(size_t length)
{
    static const std::string piece =
        "Copy of \"%s\" to %s failed:\t%d of %5.2f%% done, the user's data is kept\\here\n";
    std::string text;
    while (text.size() < length)
        text += piece;
    text.resize(length);
    return text;
}

/* The text in stored form: placeholders in, control characters escaped. */
std::string storedText(size_t length)
{
    std::string text = messageText(length);
    std::string buf(REC_TEXT_SIZE, '\0');
    std::memcpy(buf.data(), text.c_str(), text.size() + 1);
    InsertBrackets(buf.data(), nullptr, nullptr, nullptr, nullptr);
    RemoveCtrlChars(buf.data(), static_cast<int>(buf.size()));
    buf.resize(std::strlen(buf.c_str()));
    if (buf.size() > length)
        buf.resize(length);
    return buf;
}

void perByte(benchmark::State &state, size_t bytes)
{
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["per_byte"] = benchmark::Counter(
        static_cast<double>(bytes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/* Runs op on a fresh copy of text in a record-sized buffer each time; the
   copy is part of the time (a memcpy of the text, small beside the op). */
template <class Op>
void onText(benchmark::State &state, const std::string &text, Op op)
{
    char buf[REC_TEXT_SIZE];
    for (auto _ : state) {
        std::memcpy(buf, text.c_str(), text.size() + 1);
        op(buf);
        benchmark::DoNotOptimize(buf);
    }
    perByte(state, text.size());
}

void BM_InsertBrackets(benchmark::State &state)
{
    char specs[INSERTBRACKETS_SPECS_SIZE], warn[INSERTBRACKETS_WARN_SIZE];
    short count;
    int growth;
    onText(state, messageText(static_cast<size_t>(state.range(0))),
           [&](char *t) { InsertBrackets(t, specs, &count, &growth, warn); });
}

void BM_RemoveCtrlChars(benchmark::State &state)
{
    onText(state, messageText(static_cast<size_t>(state.range(0))),
           [](char *t) { RemoveCtrlChars(t, REC_TEXT_SIZE); });
}

void BM_FixQuotes(benchmark::State &state)
{
    onText(state, messageText(static_cast<size_t>(state.range(0))),
           [](char *t) { FixQuotes(t, REC_TEXT_SIZE); });
}

void BM_ValidateTextToXLF(benchmark::State &state)
{
    onText(state, storedText(static_cast<size_t>(state.range(0))),
           [](char *t) { ValidateTextToXLF(t); });
}

char msgBuf[3000];

/* n new records as a create run leaves them: raw texts, notes given. */
void freshList(int n)
{
    CleanUp();
    Init();
    SetMsgBufSize(msgBuf, sizeof msgBuf);
    msgBuf[0] = '\0';
    auto rec = std::make_unique<Rec_Info>();
    rec->dataType = 'S';
    rec->translate = 1;
    rec->numParams = 3;
    rec->flags = RF_CURRENT;
    std::strcpy(rec->srcFile, "main.c");
    std::strcpy(rec->note, "Shown when the copy fails; <1> is the file");
    const std::string text = messageText(80);
    std::memcpy(rec->source, text.c_str(), text.size() + 1);
    for (int i = 0; i < n; ++i) {
        rec->msgNum = 0;
        rec->lineNum = i + 1;
        if (!AddRecord(rec.get(), msgBuf))
            std::abort();
    }
}

void BM_ChangeParmsAndCtrls(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        freshList(n);
        state.ResumeTiming();
        ChangeParmsAndCtrls(msgBuf);
    }
    CleanUp();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_record"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#define LENGTHS ->Arg(100)->Arg(1000)->Arg(1999)
BENCHMARK(BM_InsertBrackets) LENGTHS;
BENCHMARK(BM_RemoveCtrlChars) LENGTHS;
BENCHMARK(BM_FixQuotes) LENGTHS;
BENCHMARK(BM_ValidateTextToXLF) LENGTHS;
BENCHMARK(BM_ChangeParmsAndCtrls)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
