/* FailingWritesTest.cpp - every file a run writes fails part-way: the run says so, exits 1 and loses nothing
 *
 * Each scenario is run once without a limit, which gives the files a
 * complete run leaves, and then again from the same start with every write
 * cut off at a smaller file size (as a full disk cuts it), and on a small
 * full file system. A run whose write failed must exit 1 with an "Error"
 * line, and every file must hold either what it held before or what the
 * complete run left in it: no file is cut short, none is lost. Files a
 * scenario names as replaceable may also be gone after a failure (the old
 * XLIFF file of a create run, which the run deletes on purpose, and the
 * .TMP copies, which each run rewrites); the user's XLIFF file of an
 * update, the sources and the message file never are.
 */
#include "KortelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace fs = std::filesystem;
using namespace kortel_test;

namespace {

/* A C source with count messages, so that its copy and the XLIFF file
   take several of the extractor's 4 KB writes. */
std::string source(const std::string &name, int count, int from = 0)
{
    std::string text = "/* " + name + " - messages for the failing-write tests */\n"
                       "int main(void)\n{\n";
    for (int i = from; i < from + count; ++i)
        text += "    printf(MSG(\"" + name + " message " + std::to_string(i) +
                " is long enough to fill lines %s\\n\"), \"x\");\n";
    return text + "    return 0;\n}\n";
}

const std::vector<std::string> CreateArgs = {"-i", "-sA.c", "-sB.c", "-oX.xlf", "-pPROG",
                                             "-v1.0", "-stCString", "-ffTVM"};

struct Scenario {
    const char *name;
    Tree planted;
    /* Runs that make the starting point (an XLIFF file), each without a
       limit, and files changed after them (an edited source). */
    std::vector<std::vector<std::string>> before;
    Tree edited;
    std::vector<std::string> run;
    std::set<std::string> replaceable;
};

std::vector<std::string> with(std::vector<std::string> args, const std::string &extra)
{
    args.push_back(extra);
    return args;
}

const std::vector<Scenario> &scenarios()
{
    static const Tree sources = {{"A.c", source("A", 150)}, {"B.c", source("B", 20)}};
    static const Tree edited = {{"A.c", source("A", 160, 5)}};
    static const std::vector<Scenario> all = {
        {"create", {{"A.c", sources.at("A.c")}, {"B.c", sources.at("B.c")},
                    {"X.xlf", "old XLIFF file"}, {"A.TMP", "old copy"}},
         {}, {}, CreateArgs, {"X.xlf", "A.TMP", "B.TMP"}},
        {"create with -w", sources, {}, {}, with(CreateArgs, "-w"),
         {"A.TMP", "B.TMP"}},
        {"update", sources, {CreateArgs}, edited, {"-u", "-sA.c", "-sB.c", "-oX.xlf"},
         {"A.TMP", "B.TMP"}},
        {"update with -w", sources, {CreateArgs}, edited,
         {"-u", "-sA.c", "-sB.c", "-oX.xlf", "-w"}, {"A.TMP", "B.TMP"}},
        {"update with a stale backup", sources, {CreateArgs},
         {{"A.c", edited.at("A.c")}, {"X.xlf_OLD", "backup of a run that was stopped"}},
         {"-u", "-sA.c", "-sB.c", "-oX.xlf"}, {"A.TMP", "B.TMP", "X.xlf_OLD"}},
        {"update with a new label", sources, {CreateArgs}, edited,
         {"-ul", "-sA.c", "-sB.c", "-oX.xlf", "-pPROG", "-v2.0", "-stCString", "-ffTVM"},
         {"A.TMP", "B.TMP"}},
        {"label only", sources, {CreateArgs}, {},
         {"-uol", "-sA.c", "-oX.xlf", "-pPROG", "-v3.0", "-stCString", "-ffZUVAve"}, {}},
        {"message file", sources, {CreateArgs}, {{"X.msg", "old message file"}},
         {"-em", "-sX.xlf", "-oX.msg"}, {}},
        {"message file, none before", sources, {CreateArgs}, {},
         {"-em", "-sX.xlf", "-oX.msg", "-d"}, {}},
    };
    return all;
}

/* Plants the scenario's files and makes its starting point in dir. */
Tree prepare(const Scenario &s, const std::string &dir)
{
    plant(dir, s.planted);
    for (const auto &args : s.before) {
        const RunResult r = runKortel(dir, args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }
    plant(dir, s.edited);
    return snapshot(dir);
}

/* Every file after a failed run holds its old or its complete new content. */
void expectNothingLost(const Scenario &s, const Tree &start, const Tree &complete, const Tree &now)
{
    for (const auto &[name, content] : start) {
        const auto found = now.find(name);
        if (found == now.end()) {
            EXPECT_TRUE(s.replaceable.count(name)) << name << " was lost";
            continue;
        }
        const bool same = found->second == content;
        const bool whole = complete.count(name) && complete.at(name) == found->second;
        EXPECT_TRUE(same || whole) << name << " holds neither its old nor its complete new content";
    }
    for (const auto &[name, content] : now) {
        if (!start.count(name)) {
            EXPECT_TRUE(complete.count(name) && complete.at(name) == content)
                << name << " was left behind incomplete or should not be there";
        }
    }
}

void expectFailureReported(const RunResult &r)
{
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Error"), std::string::npos) << r.output;
}

/* The largest file the complete run writes or changes. */
size_t largestWrite(const Tree &start, const Tree &complete)
{
    size_t largest = 0;
    for (const auto &[name, content] : complete)
        if (!start.count(name) || start.at(name) != content)
            largest = std::max(largest, content.size());
    return largest;
}

class FailingWrites : public testing::TestWithParam<size_t> {};

TEST_P(FailingWrites, CutAtEverySize)
{
    const Scenario &s = scenarios()[GetParam()];
    ScratchDir reference;
    const Tree start = prepare(s, reference.path());
    const RunResult full = runKortel(reference.path(), s.run);
    ASSERT_EQ(full.exitCode, 0) << full.output;
    const Tree complete = snapshot(reference.path());
    const size_t largest = largestWrite(start, complete);
    ASSERT_GT(largest, 0u);

    std::set<long long> limits = {0, 1, 100, 4095, 4096, 4097, 10000};
    for (long long part = 1; part < 8; ++part)
        limits.insert(static_cast<long long>(largest) * part / 8);
    limits.insert(static_cast<long long>(largest) - 1);
    for (const long long limit : limits) {
        if (limit >= static_cast<long long>(largest))
            continue;
        SCOPED_TRACE("file size limit " + std::to_string(limit));
        ScratchDir dir;
        ASSERT_EQ(prepare(s, dir.path()), start);
        const RunResult cut = runKortel(dir.path(), s.run, limit);
        expectFailureReported(cut);
        expectNothingLost(s, start, complete, snapshot(dir.path()));
    }
}

/* A small tmpfs mounted over a directory, filled up; skipped where mounting
   is not allowed. */
class FullFileSystem {
public:
    explicit FullFileSystem(const std::string &dir) : m_dir(dir)
    {
        m_mounted = mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
    }
    ~FullFileSystem()
    {
        if (m_mounted)
            umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    /* Takes all the room left, but keep bytes. */
    void fill(size_t keep)
    {
        struct statvfs info {};
        ASSERT_EQ(statvfs(m_dir.c_str(), &info), 0);
        const size_t free = static_cast<size_t>(info.f_bavail) * info.f_frsize;
        if (free > keep)
            writeFile(m_dir + "/filler", std::string(free - keep, 'f'));
    }

private:
    std::string m_dir;
    bool m_mounted = false;
};

TEST_P(FailingWrites, FullFileSystem)
{
    const Scenario &s = scenarios()[GetParam()];
    ScratchDir reference;
    const Tree start = prepare(s, reference.path());
    ASSERT_EQ(runKortel(reference.path(), s.run).exitCode, 0);
    const Tree complete = snapshot(reference.path());

    for (const size_t room : {size_t(0), size_t(4096), size_t(12288)}) {
        SCOPED_TRACE("room left " + std::to_string(room));
        ScratchDir outer;
        const std::string dir = outer.path("full");
        fs::create_directory(dir);
        FullFileSystem full(dir);
        if (!full.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        prepare(s, dir);
        full.fill(room);
        const RunResult r = runKortel(dir, s.run);
        Tree now = snapshot(dir);
        now.erase("filler");
        if (r.exitCode == 0) {
            EXPECT_EQ(now, complete); /* there was room after all */
            continue;
        }
        expectFailureReported(r);
        expectNothingLost(s, start, complete, now);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FailingWrites, testing::Range<size_t>(0, scenarios().size()),
                         [](const testing::TestParamInfo<size_t> &param) {
                             std::string name = scenarios()[param.param].name;
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
