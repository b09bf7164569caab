/* ConvertBench.cpp - message databases built through the record manager, and converted to XLIFF
 *
 *   build/bin/ConvertBench                               10k, 30k and 100k messages
 *   build/bin/ConvertBench --write-export=N:FILE[:wrap]  writes the export of N messages
 *                                                        (for bench/convert.sh)
 *
 * The messages take turns between CString (set 0) and MsgLib (set 3), each
 * set numbered from 1. A number is 16 bits with a sign, so each set holds
 * 32,767 at most: messages beyond the 65,534 of the two go to set 1, which
 * the converter does not read. With "wrap", every message goes to set 0 or
 * 3 and the numbers past 32,767 wrap round to negative ones.
 *
 * Each message has two parameters, a translation with markers, a note and
 * parameter notes, and every seventh refers to one of ten long source-file
 * names (set 2). CPU times are the whole process's; peak_MiB is the
 * process's peak resident memory so far (the sizes run from small to large).
 */
#include "MdbConverter.h"
#include "MdbFiles.h"
#include "RecMgr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int ConvertedAtMost = 2 * 32767;

std::vector<std::string> records(int messages, bool wrap = false)
{
    std::vector<std::string> all{mdb_files::idRecord()};
    for (int n = 1; n <= 10; ++n) {
        mdb_files::Message name;
        name.set = 2;
        name.number = n;
        name.flags = 0;
        name.text = "sources/module_" + std::to_string(n) + "/long_file_name.c";
        all.push_back(mdb_files::messageRecord(name));
    }
    for (int i = 0; i < messages; ++i) {
        mdb_files::Message m;
        if (wrap || i < ConvertedAtMost) {
            m.set = i % 2 == 0 ? 0 : 3;
            m.number = i / 2 + 1;
        } else {
            m.set = 1;
            m.number = i - ConvertedAtMost + 1;
        }
        m.line = i % 5000 + 1;
        m.maxLength = 80;
        m.params = 2;
        m.srcFile = i % 7 == 0 ? "LONGNAME." + std::to_string(i % 10 + 1) : "MOD" + std::to_string(i % 100) + ".C";
        m.text = "Message " + std::to_string(i) + ": file %s has %d lines\n";
        m.translation = "Meldung " + std::to_string(i) + ": Datei <1> hat <2> Zeilen\n";
        m.note = "Shown when the file's lines are counted";
        m.paramNotes = "<1> the file, <2> the count";
        all.push_back(mdb_files::messageRecord(m));
    }
    return all;
}

std::string scratchDir()
{
    static const std::string dir = [] {
        std::string pattern = (fs::temp_directory_path() / "convert-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { fs::remove_all(scratchDir()); });
        return pattern;
    }();
    return dir;
}

void check(int status, const char *what)
{
    if (status != RM_SUCCESS) {
        std::fprintf(stderr, "ConvertBench: %s: status %d\n", what, status);
        std::abort();
    }
}

/* Builds a database of the records, as mdbtool load does. */
void build(const std::string &name, const std::vector<std::string> &all)
{
    RecMgrFileSpec spec{67};
    uint32_t length = sizeof spec;
    check(RecMgrCall(RM_CREATE, nullptr, &spec, &length, const_cast<char *>(name.c_str()), 0, 0), "create");
    unsigned char block[RM_POSITION_BLOCK_SIZE] = {};
    check(RecMgrCall(RM_OPEN, block, nullptr, nullptr, const_cast<char *>(name.c_str()), 0, 0), "open");
    for (const std::string &r : all) {
        length = static_cast<uint32_t>(r.size());
        check(RecMgrCall(RM_INSERT, block, const_cast<char *>(r.data()), &length, nullptr, 0, 0), "insert");
    }
    check(RecMgrCall(RM_CLOSE, block, nullptr, nullptr, nullptr, 0, 0), "close");
}

const std::string &database(int messages)
{
    static std::map<int, std::string> built;
    auto it = built.find(messages);
    if (it == built.end()) {
        const std::string name = scratchDir() + "/m" + std::to_string(messages) + ".mdb";
        build(name, records(messages));
        it = built.emplace(messages, name).first;
    }
    return it->second;
}

void peakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BuildDatabase(benchmark::State &state)
{
    const int messages = static_cast<int>(state.range(0));
    const std::vector<std::string> all = records(messages);
    const std::string name = scratchDir() + "/built.mdb";
    for (auto _ : state)
        build(name, all);
    state.SetItemsProcessed(state.iterations() * messages);
    peakMemory(state);
}

void BM_ConvertDatabase(benchmark::State &state)
{
    const int messages = static_cast<int>(state.range(0));
    const std::string db = database(messages);
    if (::chdir(scratchDir().c_str()) != 0)
        std::abort();
    MdbConverter converter(nullptr);
    for (auto _ : state) {
        if (!converter.ConvertDatabase(db))
            state.SkipWithError("the conversion failed; see Holvane.log");
    }
    /* Per message converted: those of set 1 are not read. */
    state.SetItemsProcessed(state.iterations() * std::min(messages, ConvertedAtMost));
    peakMemory(state);
}

#define SIZES ->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()
BENCHMARK(BM_BuildDatabase) SIZES;
BENCHMARK(BM_ConvertDatabase) SIZES;

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-export=", 15) != 0)
            continue;
        char *colon = nullptr;
        const long messages = std::strtol(argv[i] + 15, &colon, 10);
        if (messages < 1 || messages > 130000 || *colon != ':') {
            std::fprintf(stderr, "ConvertBench: --write-export=N:FILE[:wrap], N from 1 to 130000\n");
            return 1;
        }
        std::string file = colon + 1;
        const bool wrap = file.ends_with(":wrap");
        if (wrap)
            file.resize(file.size() - 5);
        std::ofstream(file, std::ios::binary)
            << mdb_files::exportOf(records(static_cast<int>(messages), wrap));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
