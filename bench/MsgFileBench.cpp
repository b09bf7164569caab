/* MsgFileBench.cpp - libmsgfile against glibc's gettext on the same messages: opening a file, and every message looked up

   Run through bench/msgfile.sh, which makes the files from the generated
   tree of the comparison (200,000 messages: kortel -em -t writes the TVM
   file, msgfmt the .mo of the same translations) and runs this twice:
   free to use every core and pinned to one (taskset -c 0).

   build-rel/bin/MsgFileBench --msg=de.msg --mo-dir=DIR --domain=bench [--rounds=11]

   Every measurement runs in a process of its own (a loaded catalog cannot
   be unloaded from gettext, and the first touch of a mapping is part of
   opening), in rounds whose order alternates, and is timed inside that
   process around the work only: wall-clock time and the process's CPU
   time (user and system). Printed: the median of the rounds with half
   their range, and the ratios of the medians, all measured in this run.

     floor      open and map the message file, then find each text's end
                once (one pass over the texts): what any reader of the file
                costs at least
     open       MsgFileOpen: the map and the whole check of the file
     lookup     MsgFileText of every number: each text converted from code
                page 850 to UTF-8 (made once; what a program first asks)
     again      MsgFileText of every number once more (handed out again)
     gettext    the first gettext() call, which loads the catalog
     gt lookup  gettext() of every msgid of the catalog
     gt again   the same once more
*/
#include "MsgFile.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <libintl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Times {
    double wall = 0, cpu = 0;
};

double now(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Stopwatch {
    double wall0 = now(CLOCK_MONOTONIC), cpu0 = now(CLOCK_PROCESS_CPUTIME_ID);
    Times lap()
    {
        const double wall = now(CLOCK_MONOTONIC), cpu = now(CLOCK_PROCESS_CPUTIME_ID);
        const Times t{wall - wall0, cpu - cpu0};
        wall0 = wall;
        cpu0 = cpu;
        return t;
    }
};

[[noreturn]] void die(const std::string &why)
{
    std::fprintf(stderr, "MsgFileBench: %s\n", why.c_str());
    std::exit(2);
}

std::string msgPath, moDir, domain = "bench";
int rounds = 11;

uint32_t le32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

/* The msgids of the .mo file, read before any timing. */
std::vector<std::string> msgids()
{
    const std::string path = moDir + "/de/LC_MESSAGES/" + domain + ".mo";
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        die("cannot read " + path);
    std::string bytes;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.append(chunk, n);
    std::fclose(f);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    if (bytes.size() < 28 || le32(b) != 0x950412de)
        die(path + " is no little-endian .mo file");
    const uint32_t count = le32(b + 8), originals = le32(b + 12);
    std::vector<std::string> ids;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t length = le32(b + originals + 8 * i), at = le32(b + originals + 8 * i + 4);
        if (length)
            ids.emplace_back(bytes.data() + at, length); /* "" is the catalog's header */
    }
    return ids;
}

/* ---- The measurements, each in its own process ---- */

/* Map, then one pass over the texts of the TVM file: each end found once. */
void floorRun(Times *out, long *count)
{
    Stopwatch w;
    const int fd = open(msgPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    fstat(fd, &st);
    const size_t size = static_cast<size_t>(st.st_size);
    auto *data = static_cast<const unsigned char *>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    close(fd);
    const size_t textStart = 118 + 4 * size_t(le32(data + 110));
    long texts = 0;
    for (const unsigned char *p = data + textStart, *end = data + size; p < end; ++texts)
        p = static_cast<const unsigned char *>(std::memchr(p, 0, static_cast<size_t>(end - p))) + 1;
    munmap(const_cast<unsigned char *>(data), size);
    out[0] = w.lap();
    *count = texts;
}

void oursRun(Times *out, long *count)
{
    Stopwatch w;
    char reason[MSGFILE_REASON_SIZE];
    MsgFile *file = MsgFileOpen(msgPath.c_str(), MSGFILE_CSTRING, MSGFILE_NO_LANGUAGE, nullptr, reason, sizeof reason);
    if (!file)
        die(msgPath + ": " + reason);
    out[0] = w.lap();
    const int first = MsgFileFirstNumber(file), last = first + MsgFileCount(file);
    long found = 0, again = 0;
    for (int n = first; n < last; ++n)
        found += MsgFileText(file, n) != nullptr;
    out[1] = w.lap();
    for (int n = first; n < last; ++n)
        again += MsgFileText(file, n) != nullptr;
    out[2] = w.lap();
    MsgFileClose(file);
    if (again != found)
        die("a text missing the second time");
    *count = found;
}

void gettextRun(Times *out, long *count, const std::vector<std::string> &ids)
{
    setenv("LANGUAGE", "de", 1);
    if (!std::setlocale(LC_ALL, "C.UTF-8"))
        die("no locale C.UTF-8");
    bindtextdomain(domain.c_str(), moDir.c_str());
    bind_textdomain_codeset(domain.c_str(), "UTF-8");
    textdomain(domain.c_str());
    Stopwatch w;
    const char *first = gettext(ids[0].c_str());
    out[0] = w.lap();
    long translated = 0;
    for (const std::string &id : ids)
        translated += gettext(id.c_str()) != id.c_str();
    out[1] = w.lap();
    for (const std::string &id : ids)
        translated -= gettext(id.c_str()) != id.c_str();
    out[2] = w.lap();
    if (first == ids[0].c_str() || translated != 0)
        die("gettext translated nothing: is the catalog there?");
    *count = static_cast<long>(ids.size());
}

/* Runs one measurement in a child; it writes its three times and count. */
template <typename Work>
void inChild(Work work, Times *times, long *count)
{
    int pipes[2];
    if (pipe(pipes) != 0)
        die("pipe");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipes[0]);
        Times t[3];
        long n = 0;
        work(t, &n);
        if (write(pipes[1], t, sizeof t) != sizeof t || write(pipes[1], &n, sizeof n) != sizeof n)
            _exit(3);
        _exit(0);
    }
    close(pipes[1]);
    if (read(pipes[0], times, 3 * sizeof(Times)) != 3 * sizeof(Times) || read(pipes[0], count, sizeof *count) != sizeof *count)
        die("a measurement failed");
    close(pipes[0]);
    int status = 0;
    waitpid(pid, &status, 0);
}

struct Series {
    std::vector<double> wall, cpu;
    void add(const Times &t)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double halfRange(const std::vector<double> &v)
{
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return (*hi - *lo) / 2;
}

std::string ms(const std::vector<double> &v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f ±%.2f", median(v) * 1e3, halfRange(v) * 1e3);
    return text;
}

std::string ratio(const Series &a, const Series &b, bool cpu)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", median(cpu ? a.cpu : a.wall) / median(cpu ? b.cpu : b.wall));
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--msg=", 0) == 0)
            msgPath = a.substr(6);
        else if (a.rfind("--mo-dir=", 0) == 0)
            moDir = a.substr(9);
        else if (a.rfind("--domain=", 0) == 0)
            domain = a.substr(9);
        else if (a.rfind("--rounds=", 0) == 0)
            rounds = std::max(1, std::atoi(a.c_str() + 9));
        else
            die("usage: MsgFileBench --msg=FILE.msg --mo-dir=DIR [--domain=bench] [--rounds=11]");
    }
    if (msgPath.empty() || moDir.empty())
        die("usage: MsgFileBench --msg=FILE.msg --mo-dir=DIR [--domain=bench] [--rounds=11]");
    const std::vector<std::string> ids = msgids();
    if (ids.empty())
        die("the catalog holds no message");

    Series floorS, open, lookup, again, gtOpen, gtLookup, gtAgain;
    long texts = 0, numbers = 0, catalog = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto runFloor = [&] {
            Times t[3];
            inChild([](Times *o, long *n) { floorRun(o, n); }, t, &texts);
            floorS.add(t[0]);
        };
        const auto runOurs = [&] {
            Times t[3];
            inChild([](Times *o, long *n) { oursRun(o, n); }, t, &numbers);
            open.add(t[0]);
            lookup.add(t[1]);
            again.add(t[2]);
        };
        const auto runGettext = [&] {
            Times t[3];
            inChild([&ids](Times *o, long *n) { gettextRun(o, n, ids); }, t, &catalog);
            gtOpen.add(t[0]);
            gtLookup.add(t[1]);
            gtAgain.add(t[2]);
        };
        if (r % 2 == 0) {
            runFloor();
            runOurs();
            runGettext();
        } else {
            runGettext();
            runOurs();
            runFloor();
        }
    }

    std::printf("%s: %ld texts, %ld numbers with a text; the catalog: %ld msgids. %d rounds, ms: median ± half "
                "the range\n\n",
                msgPath.c_str(), texts, numbers, catalog, rounds);
    std::printf("| measurement | wall ms | CPU ms |\n|---|---:|---:|\n");
    const struct {
        const char *name;
        const Series &s;
    } rows[] = {{"floor: map, find each text's end", floorS}, {"MsgFileOpen (map and check)", open},
                {"MsgFileText of every number (UTF-8)", lookup}, {"MsgFileText of every number again", again},
                {"gettext(): first call (loads the catalog)", gtOpen}, {"gettext() of every msgid", gtLookup},
                {"gettext() of every msgid again", gtAgain}};
    for (const auto &row : rows)
        std::printf("| %s | %s | %s |\n", row.name, ms(row.s.wall).c_str(), ms(row.s.cpu).c_str());
    std::printf("\n| ratio | wall | CPU |\n|---|---:|---:|\n");
    std::printf("| open / floor | %s | %s |\n", ratio(open, floorS, false).c_str(), ratio(open, floorS, true).c_str());
    std::printf("| lookup / gettext() lookup | %s | %s |\n", ratio(lookup, gtLookup, false).c_str(),
                ratio(lookup, gtLookup, true).c_str());
    std::printf("| open + lookup / gettext() load + lookup | %.2f | %.2f |\n",
                (median(open.wall) + median(lookup.wall)) / (median(gtOpen.wall) + median(gtLookup.wall)),
                (median(open.cpu) + median(lookup.cpu)) / (median(gtOpen.cpu) + median(gtLookup.cpu)));
    std::printf("| again / gettext() again | %s | %s |\n", ratio(again, gtAgain, false).c_str(),
                ratio(again, gtAgain, true).c_str());
    return 0;
}
