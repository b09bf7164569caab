/* EdraneBench.cpp - the editor at 100,000 and 1,000,000 messages: reading, filling the list, sorting, finding, changing flags, and expat alone

   As a Google Benchmark program it measures, on generated files, the
   editor's reading (TXlfList::Load), opening and filling the list as the
   main window does (EdraneForm::OpenFile, no widgets), a fill again,
   sorting the rows
   by each column, the find window's search over 100,000 listed rows (a
   text found in one row, and one found in every text and note), the
   multi-flag dialog changing 10,000 selected rows of them and writing the
   file, and expat parsing the same file with handlers that do
   nothing (the floor of any reader). CPU times are the whole process's.

   Run: build-rel/bin/EdraneBench                       (some minutes; files in TMPDIR)
        build-rel/bin/EdraneBench --benchmark_filter=Sort

   bench/edrane.sh runs it as single processes, for CPU time and peak
   memory from start to a filled window:
        EdraneBench --write=N FILE   writes a file of N messages
        EdraneBench --open[=FILE]    the real main window, opening FILE (none:
                                     the empty window), ends once the rows are shown
        EdraneBench --expat=FILE     expat alone on FILE
        EdraneBench --sort=FILE      prints the time of a sort by each column */
#include "BenchFiles.h"

#include "EdraneForm.h"
#include "EdraneWin.h"
#include "FindForm.h"
#include "MultflagForm.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QTableView>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <expat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

/* Boxes and dialogs that answer nothing: the benchmark has no user. */
struct Silent : desktop::Dialogs, edrane::FillProgress, edrane::EditorWindows {
    std::vector<std::string> openFiles(const std::string &) override { return {}; }
    std::optional<std::string> openFile(const std::string &) override { return std::nullopt; }
    void showMessage(const std::string &caption, const std::string &text) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    bool askYesNo(const std::string &, const std::string &) override { return false; }
    void showReport(const std::string &caption, const std::string &text) override { showMessage(caption, text); }
    void showException(const std::string &text) override { showMessage("Exception", text); }
    void start() override {}
    void show(int64_t) override {}
    void finish() override {}
    bool openMessageDialog(const edrane::SelectedMessage &) override { return false; }
    void openMultiFlagDialog() override {}
    void openFileRestrictions() override {}
    void openAttributeRestrictions() override {}
    void openFind() override {}
};

const std::string &benchFile(int messages)
{
    static std::map<int, std::string> written;
    auto at = written.find(messages);
    if (at == written.end()) {
        const std::string path = bench_files::scratchPath("edrane-bench-" + std::to_string(messages) + ".xlf");
        bench_files::writeXliffFile(path, messages);
        at = written.emplace(messages, path).first;
    }
    return at->second;
}

void removeBenchFiles()
{
    for (int messages : {100000, 1000000})
        std::remove(bench_files::scratchPath("edrane-bench-" + std::to_string(messages) + ".xlf").c_str());
}

void perMessage(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_message"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void XMLCALL noStart(void *, const XML_Char *, const XML_Char **) {}
void XMLCALL noEnd(void *, const XML_Char *) {}
void XMLCALL noText(void *, const XML_Char *, int) {}

/* expat over the whole file in 64 KB blocks, handlers that do nothing. */
bool parseBare(const std::string &path)
{
    XML_Parser parser = XML_ParserCreate("utf-8");
    XML_SetElementHandler(parser, noStart, noEnd);
    XML_SetCharacterDataHandler(parser, noText);
    std::FILE *f = std::fopen(path.c_str(), "rb");
    bool ok = f != nullptr;
    std::vector<char> buf(1 << 16);
    size_t n;
    while (ok && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        ok = XML_Parse(parser, buf.data(), static_cast<int>(n), 0) != XML_STATUS_ERROR;
    ok = ok && XML_Parse(parser, nullptr, 0, 1) != XML_STATUS_ERROR;
    if (f)
        std::fclose(f);
    XML_ParserFree(parser);
    return ok;
}

void BM_ExpatEmptyHandlers(benchmark::State &state)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!parseBare(path))
            state.SkipWithError("parse failed");
    perMessage(state);
}

void BM_EdraneLoad(benchmark::State &state)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        edrane::TXlfList list;
        std::string error;
        if (!list.Load(path, error))
            state.SkipWithError(error.c_str());
        state.PauseTiming(); /* freeing is the next open's cost, not this one's */
        list.Clear();
        state.ResumeTiming();
    }
    perMessage(state);
}

void BM_EdraneOpenAndFill(benchmark::State &state)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    Silent silent;
    for (auto _ : state) {
        edrane::EdraneForm form(silent, silent, silent);
        form.OpenFile(path);
        if (form.rowCount() != state.range(0))
            state.SkipWithError("not every message listed");
        state.PauseTiming();
        form.FileCloseClick();
        state.ResumeTiming();
    }
    perMessage(state);
}

/* A fill again, after the file is open: what a change of the
   restrictions costs. */
void BM_EdraneFill(benchmark::State &state)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    Silent silent;
    edrane::EdraneForm form(silent, silent, silent);
    form.OpenFile(path);
    for (auto _ : state)
        if (!form.FillList(true) || form.rowCount() != state.range(0))
            state.SkipWithError("not every message listed");
    perMessage(state);
}

void BM_EdraneSort(benchmark::State &state)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    Silent silent;
    edrane::EdraneForm form(silent, silent, silent);
    form.OpenFile(path);
    const int column = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        form.sortColumn = column == edrane::ColMsgNumber ? edrane::ColText : edrane::ColMsgNumber;
        form.SortRows();
        form.clickedColumn = edrane::NoColumn;
        state.ResumeTiming();
        form.OnColumnClick(column);
    }
    perMessage(state);
}

/* The find window's search over every listed row, in text and notes: a
   text in one row only (every cell put in capitals and searched), or a
   word in every text and note (two result lines a row). */
void BM_EdraneFind(benchmark::State &state)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    Silent silent;
    edrane::EdraneForm form(silent, silent, silent);
    form.OpenFile(path);
    edrane::FindForm find(form);
    const bool everyRow = state.range(1) != 0;
    find.TextToFind = everyRow ? "file" : "message 4711 &";
    find.MatchWhole = everyRow;
    find.TextAndNotes = true;
    for (auto _ : state) {
        find.FindBtnClick();
        if (find.found != (everyRow ? form.rowCount() : 1))
            state.SkipWithError("not every hit found");
    }
    perMessage(state);
}

/* The multi-flag dialog over the first 10,000 rows of a file, each change
   shown in its row, the rows sorted again and the whole file written. */
void BM_EdraneMultiFlag(benchmark::State &state)
{
    const std::string &path = benchFile(static_cast<int>(state.range(0)));
    Silent silent;
    edrane::EdraneForm form(silent, silent, silent);
    form.OpenFile(path);
    std::vector<int> selected(static_cast<size_t>(state.range(1)));
    for (size_t row = 0; row < selected.size(); ++row)
        selected[row] = static_cast<int>(row);
    int iteration = 0;
    for (auto _ : state) {
        form.CollectSelection(selected);
        edrane::MultiFlagForm flags(form);
        flags.Internal = ++iteration % 2 ? edrane::MultiFlagForm::Yes : edrane::MultiFlagForm::No;
        flags.SaveBtnClick();
        form.leaveDialog();
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/* The real program's window, from the start of the process to the rows
   shown: opened as the command line opens a file, then the window drawn. */
int openWindow(int argc, char **argv, const char *file)
{
    QApplication app(argc, argv);
    desktop::QtDialogs dialogs;
    TEdraneWin window(dialogs);
    dialogs.setParent(&window);
    window.show();
    int rows = 0;
    QTimer::singleShot(0, &window, [&] {
        if (file) {
            const char *args[] = {"edrane", file};
            window.startUp(2, args);
        }
        rows = window.msgList()->model()->rowCount();
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    const int result = app.exec();
    std::printf("rows %d\n", rows);
    return result;
}

/* The time of a sort by each column, once the list is filled. */
int sortTimes(const char *file)
{
    Silent silent;
    edrane::EdraneForm form(silent, silent, silent);
    form.OpenFile(file);
    std::printf("%d rows\n", form.rowCount());
    const char *names[] = {"Msg Type", "Msg Number", "Source File", "Flags", "Text", "Notes"};
    for (int column : {1, 0, 2, 3, 4, 5, 1}) {
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = cpuSeconds();
        form.OnColumnClick(column);
        std::printf("sort by %-12s CPU %.3f s  wall %.3f s\n", names[column], cpuSeconds() - cpu,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--write=", 0) == 0 && i + 1 < argc)
            return bench_files::writeXliffFile(argv[i + 1], std::atoi(arg.c_str() + 8)) ? 0 : 1;
        if (arg == "--open")
            return openWindow(argc, argv, nullptr);
        if (arg.rfind("--open=", 0) == 0)
            return openWindow(argc, argv, argv[i] + 7);
        if (arg.rfind("--expat=", 0) == 0)
            return parseBare(arg.substr(8)) ? 0 : 1;
        if (arg.rfind("--sort=", 0) == 0)
            return sortTimes(argv[i] + 7);
    }
    benchmark::Initialize(&argc, argv);
    const auto sizes = [](benchmark::internal::Benchmark *b) { b->Arg(100000)->Arg(1000000); };
    for (auto *b : {benchmark::RegisterBenchmark("BM_ExpatEmptyHandlers", BM_ExpatEmptyHandlers),
                    benchmark::RegisterBenchmark("BM_EdraneLoad", BM_EdraneLoad),
                    benchmark::RegisterBenchmark("BM_EdraneOpenAndFill", BM_EdraneOpenAndFill),
                    benchmark::RegisterBenchmark("BM_EdraneFill", BM_EdraneFill)})
        b->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();
    auto *sort = benchmark::RegisterBenchmark("BM_EdraneSort", BM_EdraneSort);
    for (int column = 0; column < edrane::ColumnCount; ++column)
        sort->Args({100000, column});
    sort->Args({1000000, edrane::ColText});
    sort->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("BM_EdraneFind", BM_EdraneFind)
        ->Args({100000, 0})
        ->Args({100000, 1})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->MeasureProcessCPUTime();
    /* Last: it writes the file. */
    benchmark::RegisterBenchmark("BM_EdraneMultiFlag", BM_EdraneMultiFlag)
        ->Args({100000, 10000})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->MeasureProcessCPUTime();
    benchmark::RunSpecifiedBenchmarks();
    removeBenchFiles();
    return 0;
}
