/* ReplacedFilesTest.cpp - every file a run replaces keeps its permissions and links, and a killed run's leftovers go
 *
 * Three runs replace a user's file: an update rewrites the XLIFF file, -em
 * the message file, and -w the sources. Each is run over a file with mode
 * 0640, over a symbolic link to the file, and after a run killed while it
 * wrote (its temporary file left beside the target).
 */
#include "KortelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace kortel_test;

namespace {

const std::vector<std::string> Labels = {"-pPROG", "-v1.0", "-stCString", "-ffTVM"};

std::vector<std::string> createArgs(std::vector<std::string> extra = {})
{
    std::vector<std::string> args = {"-i", "-sA.c", "-oX.xlf"};
    args.insert(args.end(), Labels.begin(), Labels.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

struct Replacement {
    const char *name;
    /* Runs that make the starting point, then the run that replaces file. */
    std::vector<std::vector<std::string>> before;
    std::vector<std::string> run;
    std::string file;
    /* The temporary file a killed run leaves beside it. */
    std::string leftover;
    /* A file the run makes besides (the XLIFF file of a create run). */
    std::string made;
};

const Replacement Replacements[] = {
    {"update", {createArgs({"-x"})}, {"-u", "-sA.c", "-oX.xlf"}, "X.xlf", "X.xlf_NEW", ""},
    {"message file", {createArgs({"-x"})}, {"-em", "-sX.xlf", "-oX.msg"}, "X.msg", "X.msg_NEW", ""},
    {"tagged source", {}, createArgs({"-w"}), "A.c", "A.TMP", "X.xlf"},
};

/* The starting point of a case: A.c, the earlier runs, an old message
   file, and a second message in A.c so that an update changes X.xlf. */
void prepare(const ScratchDir &dir, const Replacement &r)
{
    writeFile(dir.path("A.c"), "int main() { puts(MSG(\"Disk full\")); }\n");
    for (const auto &args : r.before)
        ASSERT_EQ(runKortel(dir.path(), args).exitCode, 0);
    writeFile(dir.path("A.c"), "int main() { puts(MSG(\"Disk full\")); puts(MSG(\"Bye\")); }\n");
    writeFile(dir.path("X.msg"), "old message file");
}

void runReplacing(const ScratchDir &dir, const Replacement &r)
{
    const RunResult result = runKortel(dir.path(), r.run);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

std::vector<std::string> entries(const std::string &path, const std::string &made = "")
{
    std::vector<std::string> names;
    if (!made.empty())
        names.push_back(made);
    for (const auto &entry : fs::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplacedFiles, PermissionsStay)
{
    for (const Replacement &r : Replacements) {
        SCOPED_TRACE(r.name);
        ScratchDir dir;
        prepare(dir, r);
        const std::string file = dir.path(r.file);
        const std::string before = readFile(file);
        ASSERT_EQ(chmod(file.c_str(), 0640), 0);
        runReplacing(dir, r);
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_NE(readFile(file), before);
    }
}

/* The file the link leads to is replaced; the link stays a link, and
   nothing is left beside either. */
TEST(ReplacedFiles, ALinkIsFollowed)
{
    for (const Replacement &r : Replacements) {
        SCOPED_TRACE(r.name);
        ScratchDir dir;
        prepare(dir, r);
        fs::create_directory(dir.path("real"));
        fs::rename(dir.path(r.file), dir.path("real/" + r.file));
        fs::create_symlink("real/" + r.file, dir.path(r.file));
        const std::vector<std::string> names = entries(dir.path(), r.made);
        const std::string before = readFile(dir.path("real/" + r.file));
        runReplacing(dir, r);
        EXPECT_TRUE(fs::is_symlink(dir.path(r.file)));
        EXPECT_NE(readFile(dir.path("real/" + r.file)), before);
        EXPECT_EQ(entries(dir.path("real")), std::vector<std::string>{r.file});
        EXPECT_EQ(entries(dir.path()), names);
    }
}

/* A run killed while it wrote left its temporary file; the next run makes
   its own under that name and leaves nothing behind. */
TEST(ReplacedFiles, AKilledRunsLeftoverGoes)
{
    for (const Replacement &r : Replacements) {
        SCOPED_TRACE(r.name);
        ScratchDir dir;
        prepare(dir, r);
        const std::vector<std::string> names = entries(dir.path(), r.made);
        writeFile(dir.path(r.leftover), "half of a file");
        const std::string before = readFile(dir.path(r.file));
        runReplacing(dir, r);
        EXPECT_NE(readFile(dir.path(r.file)), before);
        EXPECT_EQ(entries(dir.path()), names);
    }
}

} // namespace
