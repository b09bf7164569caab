/* VersionAndHelpTest.cpp - every program answers --version and --help, before anything else it does */
#include "RunProgram.h"
#include "TestFiles.h"
#include "ToolchainVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace test_files;

// One installed program, with a fragment of text that its --help output must contain.
struct Program {
    const char *name;
    const char *usage; /* a line --help shows */
};

const Program programs[] = {
    {"kortel", "Create XLIFF: Kortel -i -s<source file>"},
    {"quorlis", "Usage: quorlis [Qt options]"},
    {"holvane", "HOLVANE --batch <MDB filename>"},
    {"edrane", "Usage: edrane [Qt options] [XLIFF file]"},
    {"mdbtool", "Usage:  mdbtool load DB.mdb EXPORT"},
    {"tarnex", "usage: tarnex -S SCH|LOAD"},
    {"msgfile", "Usage: msgfile [OPTION]... FILE..."},
};

// Each program must answer --version with an exact line and --help with its usage. Both must exit
// 0 with nothing on stderr.
TEST(VersionAndHelp, EveryProgramAnswersWithExitZero)
{
    /* No display: the desktop programs answer before they need one. */
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    const ScratchDir dir;
    for (const Program &p : programs) {
        SCOPED_TRACE(p.name);
        // TOOLCHAIN_BIN_DIR is a string literal, so it joins the "/" at compile time.
        const std::string program = std::string(TOOLCHAIN_BIN_DIR "/") + p.name;
        auto r = runProgram(program, dir.path(), {"--version"});
        EXPECT_EQ(r.exitCode, 0);
        // The expected version line is the program name, the fixed tag, TOOLCHAIN_VERSION, then a
        // newline.
        EXPECT_EQ(r.output, std::string(p.name) + " (message tool chain) " TOOLCHAIN_VERSION "\n");
        EXPECT_EQ(r.errors, "");

        r = runProgram(program, dir.path(), {"--help"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.output.find(p.usage), std::string::npos) << r.output;
        EXPECT_EQ(r.errors, "");
        // An empty working directory after both calls shows that neither option went on to do real
        // work.
        EXPECT_EQ(dir.files(), std::vector<std::string>()) << "a run was started";
    }
}

// For kortel, -h exits 1, yet --help prints the same text. That text must also equal the usage
// file kept in the source tree.
TEST(VersionAndHelp, KortelHelpIsTheUsageOfMinusH)
{
    const ScratchDir dir;
    const auto help = runProgram(TOOLCHAIN_BIN_DIR "/kortel", dir.path(), {"--help"});
    const auto usage = runProgram(TOOLCHAIN_BIN_DIR "/kortel", dir.path(), {"-h"});
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_EQ(help.output, usage.output);
    EXPECT_EQ(help.output, readFile(TEST_SOURCE_DIR "/../console/data/usage.txt"));
}

/* A help that cannot be written is no success. */
TEST(VersionAndHelp, AnAnswerThatCannotBeWrittenFails)
{
    const ScratchDir dir;
    for (const Program &p : programs) {
        SCOPED_TRACE(p.name);
        // The shell redirects stdout to /dev/full, where every write fails, so the program must
        // notice the failed write and exit 1.
        const std::string command = std::string(TOOLCHAIN_BIN_DIR "/") + p.name + " --help >/dev/full";
        EXPECT_EQ(runProgram("sh", dir.path(), {"-c", command}).exitCode, 1);
    }
}

} // namespace
