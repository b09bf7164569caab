/* ExportBench.cpp - time to write a message file from N loaded messages, and msgfmt on the same messages

   build/bin/ExportBench                       all sizes, TVM and ZUVAve, with -t
   build/bin/ExportBench --benchmark_filter=Msgfmt
   build/bin/ExportBench --benchmark_filter=Sparse

   The writer's time per message should stay flat from 25,000 to 200,000
   messages (the "Complexity" line reads O(N)). Msgfmt/N compiles a PO
   catalog of the same N messages and translations with GNU msgfmt, when it
   is installed, for comparison.

   Sparse/N/F/E writes a file of N numbers that holds only 1,000 messages
   (format F: 0 TVM, 2 ZUVAve; E 1 with -e), so nearly every number is a
   hole: the slot table and the holes' texts are the file. Its counters
   are the memory one write takes above what the program held before it:
   heap_MB the most the program's allocations held at once, rss_MB the most
   pages it touched (what the machine gives it), allocs the allocations. */
#include "Pellora.h"
#include "TMsgExp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <new>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

/* Every allocation of the program is counted, for the memory counters of
   the sparse files. One thread allocates here. */
namespace {
size_t heapLive = 0;
size_t heapPeak = 0;
size_t allocationCount = 0;
} // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void *operator new(size_t size)
{
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    heapLive += malloc_usable_size(p);
    heapPeak = std::max(heapPeak, heapLive);
    ++allocationCount;
    return p;
}
void operator delete(void *p) noexcept
{
    if (p)
        heapLive -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void *p, size_t) noexcept { operator delete(p); }

namespace {

/* Message i: one in ten repeats an earlier text (shared in the file), one
   in four has two parameters whose translation swaps them. */
struct Texts {
    std::string source;
    std::string target;
    int params;
};

Texts texts(int i)
{
    const int n = i % 10 == 0 ? i / 2 : i;
    const std::string num = std::to_string(n);
    if (i % 4 == 0)
        return {"Copied <x id=\"1\" ts=\"%s\" /> to <x id=\"2\" ts=\"%ld\" /> in step " + num,
                "Nach <x id=\"2\" ts=\"%ld\" /> kopiert: <x id=\"1\" ts=\"%s\" /> in Schritt " + num, 2};
    return {"Unable to open the configuration file number " + num + "\\n",
            "Konfigurationsdatei Nummer " + num + " l\x84sst sich nicht \x94" "ffnen\\n", 0};
}

/* Adds message number of type 'M' with the texts of that number. */
void addMessage(int number)
{
    static Rec_Info rec;
    char buf[3000] = "";
    const Texts t = texts(number);
    memset(&rec, 0, sizeof rec);
    rec.dataType = 'M';
    rec.msgNum = number;
    rec.translate = 1;
    rec.numParams = t.params;
    rec.flags = RF_LOADED;
    strcpy(rec.source, t.source.c_str());
    strcpy(rec.target, t.target.c_str());
    if (!AddRecord(&rec, buf)) {
        fprintf(stderr, "AddRecord failed: %s\n", buf);
        std::abort();
    }
}

/* The count loadMessages loaded last, 0 after loadSparse. */
int loaded = 0;

/* Loads messages 1..count. Added from the highest number down, each
   record goes to the head of the list, so loading is linear. */
void loadMessages(int count)
{
    if (loaded == count)
        return;
    CleanUp();
    Init();
    for (int i = count; i >= 1; --i)
        addMessage(i);
    loaded = count;
}

/* Writes the file of numbers 1 to count in a format, with the flags. */
void writeOnce(benchmark::State &state, int fd, int count, int format, const char *flags)
{
    char buf[3000] = "";
    TMsgExp exp;
    exp.msgBuf = buf;
    exp.SetWordSizes(MsgFileFormats[format]);
    for (const char *f = flags; *f; ++f)
        exp.ApplyFlag(*f);
    if (!(exp.*MsgFileFormats[format].write)(fd, count, 'M', "SERVER", 4, "5.0", "1.0"))
        state.SkipWithError(buf);
}

void writeMessageFile(benchmark::State &state, int format)
{
    const int count = static_cast<int>(state.range(0));
    loadMessages(count);
    const int fd = memfd_create("msgfile", 0);
    for (auto _ : state) {
        state.PauseTiming();
        if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
            state.SkipWithError("cannot empty the output file");
        state.ResumeTiming();
        writeOnce(state, fd, count, format, "t");
    }
    state.counters["bytes"] = static_cast<double>(lseek(fd, 0, SEEK_END));
    close(fd);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

/* Loads 1,000 messages of type 'M' spread evenly over the numbers 1 to
   count, count among them. */
void loadSparse(int count)
{
    loaded = 0;
    CleanUp();
    Init();
    for (int k = 1000; k >= 1; --k)
        addMessage(static_cast<int>(static_cast<long long>(count) * k / 1000));
}

/* A line "Name: N kB" of /proc/self/status, in bytes. */
size_t statusBytes(const char *name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::stoull(line.substr(length + 1)) * 1024;
    return 0;
}

void Sparse(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const int format = static_cast<int>(state.range(1));
    loadSparse(count);
    const int fd = memfd_create("msgfile", 0);
    size_t heap = 0, rss = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
            state.SkipWithError("cannot empty the output file");
        /* Freed pages go back to the system, and the peak resident size
           starts again from the present one, so that each write shows the
           pages it touches as a fresh process would. */
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const size_t rssBefore = statusBytes("VmRSS");
        const size_t heapBefore = heapLive;
        const size_t allocationsBefore = allocationCount;
        heapPeak = heapLive;
        state.ResumeTiming();
        writeOnce(state, fd, count, format, state.range(2) ? "te" : "t");
        state.PauseTiming();
        heap = std::max(heap, heapPeak - heapBefore);
        rss = std::max(rss, statusBytes("VmHWM") - rssBefore);
        allocations = allocationCount - allocationsBefore;
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(lseek(fd, 0, SEEK_END));
    state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["rss_MB"] = static_cast<double>(rss) / 1e6;
    state.counters["allocs"] = static_cast<double>(allocations);
    close(fd);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(Sparse)
    ->ArgNames({"numbers", "format", "e"})
    ->ArgsProduct({{1000000, 10000000}, {0, 2}, {0}})
    ->ArgsProduct({{1000000, 10000000}, {0}, {1}})
    ->Unit(benchmark::kMillisecond);

void sizes(benchmark::internal::Benchmark *b)
{
    for (int n : {25000, 50000, 100000, 200000})
        b->Arg(n);
}

void Tvm(benchmark::State &state) { writeMessageFile(state, 0); }
void ZuvAve(benchmark::State &state) { writeMessageFile(state, 2); }

BENCHMARK(Tvm)->Apply(sizes)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(ZuvAve)->Apply(sizes)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

/* The same messages as a PO catalog: printf texts, translations with
   numbered arguments where the order changes. */
std::string writePoFile(int count)
{
    char path[] = "/tmp/ExportBenchXXXXXX.po";
    const int fd = mkstemps(path, 3);
    FILE *po = fdopen(fd, "w");
    fprintf(po, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CP850\\n\"\n\n");
    for (int i = 1; i <= count; ++i) {
        const int n = i % 10 == 0 ? i / 2 : i;
        if (i % 4 == 0)
            fprintf(po, "#, c-format\nmsgid \"Copied %%s to %%ld in step %d (%d)\"\n"
                        "msgstr \"Nach %%2$ld kopiert: %%1$s in Schritt %d (%d)\"\n\n",
                    n, i, n, i);
        else
            fprintf(po, "msgid \"Unable to open the configuration file number %d (%d)\\n\"\n"
                        "msgstr \"Konfigurationsdatei Nummer %d (%d) l\x84sst sich nicht \x94" "ffnen\\n\"\n\n",
                    n, i, n, i);
    }
    fclose(po);
    return path;
}

void Msgfmt(benchmark::State &state)
{
    if (system("command -v msgfmt >/dev/null 2>&1") != 0) {
        state.SkipWithError("msgfmt is not installed (Debian package gettext)");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const std::string po = writePoFile(count);
    const std::string command = "msgfmt -o /dev/null " + po;
    for (auto _ : state)
        if (system(command.c_str()) != 0)
            state.SkipWithError("msgfmt failed");
    unlink(po.c_str());
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

BENCHMARK(Msgfmt)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
