/* XliffBench.cpp - reading and writing a 200,000-message XLIFF file, against expat alone

   LoadXliff is measured against expat parsing the same file with handlers
   that do nothing (fed in large blocks, and line by line as the library
   feeds it); CreateXliff writes the same 200,000 records. The records are
   freed between iterations, outside the timing. The 200,000 records take
   2.4 GB (a record is 12 KB); LoadXliffFreshMemory adds the kernel's time
   to fault that memory in, which a new process pays and the same process
   loading again does not.

   Run: build/bin/XliffBench (a release build). */
#include "Pellora.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Messages = 200000;

std::string scratchPath(const char *name)
{
    const char *tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-" + std::to_string(getpid());
}

/* A file in the writer's layout: CString messages with a placeholder,
   German targets, notes and parameter notes. */
const std::string &benchFile()
{
    static const std::string path = [] {
        const std::string p = scratchPath("xliff-bench.xlf");
        std::string text =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
            "<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" "
            "\"http://www.oasis-open.org/committees/xliff/documents/xliff.dtd\" >\r\n"
            "<xliff version=\"1.0\">\r\n"
            "\t<file tool=\"Kortel\" ts=\"mdb\" source-language=\"en\" target-language=\"de\" "
            "original=\"bench.xlf\" datatype=\"CString\" category=\"TVM\" product-name=\"BENCH\" "
            "product-version=\"1.0\">\r\n"
            "\t\t<header>\r\n\t\t\t<count-group name=\"Holvane\">\r\n"
            "\t\t\t\t<count count-type=\"CString\">" + std::to_string(Messages) + "</count>\r\n"
            "\t\t\t</count-group>\r\n\t\t\t<prop-group name=\"Dev\">\r\n"
            "\t\t\t\t<prop prop-type=\"Tran\">T1</prop>\r\n\t\t\t</prop-group>\r\n\t\t</header>\r\n"
            "\t\t<body>\r\n\t\t\t<group datatype=\"CString\">\r\n";
        for (int i = 1; i <= Messages; ++i) {
            const std::string n = std::to_string(i);
            text += "\t\t\t\t<trans-unit id=\"" + n + "\" maxbytes=\"0\" translate=\"yes\">\r\n"
                    "\t\t\t\t\t<source>Could not open file <x id=\"1\" ts=\"%s\" /> for message " + n +
                    " &amp; more</source>\r\n"
                    "\t\t\t\t\t<target>Datei <x id=\"1\" ts=\"%s\" /> f\xC3\xBCr Meldung " + n +
                    " konnte nicht ge\xC3\xB6" "ffnet werden</target>\r\n"
                    "\t\t\t\t\t<prop-group name=\"Dev\">\r\n"
                    "\t\t\t\t\t\t<prop prop-type=\"Source file\">module" + std::to_string(i % 97) +
                    ".c</prop>\r\n"
                    "\t\t\t\t\t\t<prop prop-type=\"Line number\">" + n + "</prop>\r\n"
                    "\t\t\t\t\t\t<prop prop-type=\"Num params\">1</prop>\r\n"
                    "\t\t\t\t\t\t<prop prop-type=\"Params notes\">&quot;1&quot; file name</prop>\r\n"
                    "\t\t\t\t\t\t<prop prop-type=\"Length preceded\">no</prop>\r\n"
                    "\t\t\t\t\t\t<prop prop-type=\"Internal only\">no</prop>\r\n"
                    "\t\t\t\t\t</prop-group>\r\n"
                    "\t\t\t\t\t<note from=\"Dev\">Shown when the file can&apos;t be opened</note>\r\n"
                    "\t\t\t\t</trans-unit>\r\n";
        }
        text += "\t\t\t</group>\r\n\t\t</body>\r\n\t</file>\r\n</xliff>\r\n";
        std::FILE *f = std::fopen(p.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void XMLCALL noStart(void *, const XML_Char *, const XML_Char **) {}
void XMLCALL noEnd(void *, const XML_Char *) {}
void XMLCALL noText(void *, const XML_Char *, int) {}

/* expat alone over the same file; byLine feeds it as LoadXliff does. */
void parseWithEmptyHandlers(benchmark::State &state, bool byLine)
{
    const std::string &path = benchFile();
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
    state.SetItemsProcessed(state.iterations() * Messages);
}

void BM_ExpatEmptyHandlersBlocks(benchmark::State &state) { parseWithEmptyHandlers(state, false); }
void BM_ExpatEmptyHandlersLines(benchmark::State &state) { parseWithEmptyHandlers(state, true); }

/* freshMemory: the freed records go back to the system between loads, so
   that every load faults its 2.4 GB of records in anew, as a new process
   does (the kernel's time, counted in CPU time). Otherwise the records of
   one load reuse the memory of the one before. */
void loadXliff(benchmark::State &state, bool freshMemory)
{
    static char msg[3000];
    SetMsgBufSize(msg, sizeof msg);
    const std::string &path = benchFile();
    for (auto _ : state) {
        msg[0] = '\0';
        Init();
        if (!LoadXliff(path.c_str(), msg))
            state.SkipWithError(msg);
        state.PauseTiming();
        CleanUp();
        if (freshMemory)
            malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Messages);
}

void BM_LoadXliff(benchmark::State &state) { loadXliff(state, false); }
void BM_LoadXliffFreshMemory(benchmark::State &state) { loadXliff(state, true); }

void BM_CreateXliff(benchmark::State &state)
{
    static char msg[3000];
    SetMsgBufSize(msg, sizeof msg);
    const std::string out = scratchPath("xliff-bench-out.xlf");
    for (auto _ : state) {
        state.PauseTiming();
        msg[0] = '\0';
        Init();
        if (!LoadXliff(benchFile().c_str(), msg))
            state.SkipWithError(msg);
        rec_Link *link = nullptr;
        GetFirstLink(&link);
        for (; link; link = link->next)
            link->flags = RF_CURRENT; /* every record new, as in a create run */
        state.ResumeTiming();
        if (!CreateXliff(TOOL_KORTEL, out.c_str(), msg))
            state.SkipWithError(msg);
        state.PauseTiming();
        CleanUp();
        state.ResumeTiming();
    }
    std::remove(out.c_str());
    state.SetItemsProcessed(state.iterations() * Messages);
}

BENCHMARK(BM_ExpatEmptyHandlersBlocks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExpatEmptyHandlersLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadXliff)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadXliffFreshMemory)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CreateXliff)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(benchFile().c_str());
    return 0;
}
