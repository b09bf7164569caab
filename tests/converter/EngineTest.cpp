/* EngineTest.cpp - the database engine: its setting, found running, started, or not found */
#include "ConverterFixture.h"
#include "Engine.h"

#include <sys/stat.h>
#include <thread>

namespace {

using namespace converter_test;

// Adds to the fixture a fake engine program and a check of whether it ran. Both work through the
// file engine-ran under .home in the scratch directory.
class EngineTest : public ConverterFixture {
protected:
    /* An engine program that leaves a mark in the scratch directory. */
    std::string engineScript(const std::string &name, mode_t mode = 0755)
    {
        // The script writes the mark engine-ran under .home when it runs. engineRan polls for that
        // mark, and each case of the start test deletes it first, so a mark never carries over
        // from one case to the next.
        const std::string path = m_dir.path(".home/" + name);
        writeFile(path, "#!/bin/sh\necho started > " + m_dir.path(".home/engine-ran") + "\n");
        ::chmod(path.c_str(), mode);
        return path;
    }
    /* Whether the engine ran: it runs apart from the converter, so it is
       given a moment (a long one when it is expected). */
    bool engineRan(bool expected) const
    {
        // When a start is expected, it checks up to 200 times 20 ms apart, about 4 s. When none is
        // expected, it checks only 5 times, about 100 ms, so a false answer costs little but a
        // stray start is still likely to be seen.
        for (int i = 0; i < (expected ? 200 : 5); ++i) {
            if (std::filesystem::exists(m_dir.path(".home/engine-ran")))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

// The expected order: nothing set gives nullopt; then the first line of the configuration file;
// then HOLVANE_ENGINE when it is not empty. An empty file still counts as registered and gives ""
// rather than nullopt.
TEST_F(EngineTest, TheSettingComesFromTheEnvironmentThenTheConfigurationFile)
{
    EXPECT_EQ(RegisteredEnginePath(), std::nullopt);
    // Only the first line is read, with the spaces and the CR around it trimmed, so "
    // /opt/engine/mkde \r" becomes "/opt/engine/mkde".
    writeFile(m_home + "/config/holvane/engine", "  /opt/engine/mkde \r\nsecond line\n");
    EXPECT_EQ(RegisteredEnginePath(), "/opt/engine/mkde");
    writeFile(m_home + "/config/holvane/engine", "");
    EXPECT_EQ(RegisteredEnginePath(), "") << "registered, its place unknown";
    ::setenv("HOLVANE_ENGINE", "/usr/local/bin/engine", 1);
    EXPECT_EQ(RegisteredEnginePath(), "/usr/local/bin/engine");
    ::setenv("HOLVANE_ENGINE", "", 1);
    // Because the empty variable is ignored, the answer comes from the configuration file, which
    // is still empty, so the result is "".
    EXPECT_EQ(RegisteredEnginePath(), "") << "an empty variable counts as not set";
    ::unsetenv("XDG_CONFIG_HOME");
    writeFile(m_home + "/.config/holvane/engine", "/home/engine");
    EXPECT_EQ(RegisteredEnginePath(), "/home/engine") << "~/.config by default";
}

TEST_F(EngineTest, RunningProgramsAreFoundByBaseName)
{
    // The test program itself is surely running, so its own name must be found.
    char self[4096];
    // readlink adds no terminator. One byte is held back from the buffer, and the returned length
    // n is used to build the string.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string path(self, static_cast<size_t>(n));
    // If the path held no slash, rfind would return npos, npos + 1 wraps to 0, and the whole path
    // would be the base name.
    const std::string base = path.substr(path.rfind('/') + 1);
    EXPECT_TRUE(IsRunning(base));
    std::string upper = base;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The name is upper-cased, e.g. "enginetest" becomes "ENGINETEST", and it must still be found.
    EXPECT_TRUE(IsRunning(upper)) << "letter case aside";
    EXPECT_FALSE(IsRunning("no-such-program-runs.exe"));
}

TEST_F(EngineTest, AProcessListThatCannotBeReadSaysWhatAndListsNothing)
{
    // ProcessList and ProcessSource read a given directory in place of the real process list. Here
    // one directory is missing and one is empty, and each gives its own error text.
    const std::string missing = m_dir.path("no-proc");
    std::filesystem::create_directory(m_dir.path("empty-proc"));
    const std::pair<std::string, std::string> cases[] = {
        {missing, "Could not read the running processes: " + missing + ": No such file or directory"},
        {m_dir.path("empty-proc"), "Could not read the running processes: " + m_dir.path("empty-proc") +
                                       ": it lists no process"},
    };
    for (const auto &[directory, error] : cases) {
        SCOPED_TRACE(directory);
        const ProcessList list(directory);
        EXPECT_EQ(list.Error(), error);
        EXPECT_TRUE(list.Entries().empty());
        std::vector<std::string> told;
        // The callback collects what IsRunning reports. For each case it must be told exactly
        // once, with the same text as Error(), and the answer must be false.
        ProcessSource source{directory, [&](const std::string &text) { told.push_back(text); }};
        EXPECT_FALSE(IsRunning("sh", source));
        EXPECT_EQ(told, std::vector<std::string>{error});
    }
    // Built with no directory, the list reads the real processes: it has no error and at least one
    // entry.
    EXPECT_EQ(ProcessList().Error(), "");
    EXPECT_FALSE(ProcessList().Entries().empty());
}

TEST_F(EngineTest, BeforeEachDatabaseTheEngineIsStartedWhenItIsNotRunning)
{
    load("m.mdb", {}, {message(0, 1, "one")});
    // The test binary's own path names a program that surely runs, which makes the "already
    // running" case.
    const std::string runningSelf = [] {
        char self[4096];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        // If readlink fails, n is 0 or less and the setting becomes "", the same as "registered
        // without a place".
        return std::string(self, n > 0 ? static_cast<size_t>(n) : 0);
    }();
    struct Case {
        const char *name;
        std::string setting; /* "-" for none */
        std::string logLines;   /* after "Creating" */
        std::string windowOnly; /* lines only the window shows */
        bool starts;
    };
    // A missing file and an empty registered path both give these three lines. A file that exists
    // but cannot be executed gives only the first line.
    const std::string notFound = "---->Error: Cannot start Btrieve Engine.\r\n"
                                 "---->Can't find engine in current path.\r\n"
                                 "---->Can't find a path in the registry. It may not be installed.\r\n";
    const Case cases[] = {
        {"none registered", "-", "", "", false},
        {"already running", runningSelf, "", "Btrieve Engine Already Started.\n", false},
        {"started", engineScript("mkde"), "Btrieve Engine Started.\r\n", "", true},
        {"missing", m_dir.path(".home/nothing/mkde"), notFound, "", false},
        {"not a program", engineScript("plain", 0644), "---->Error: Cannot start Btrieve Engine.\r\n", "", false},
        {"registered without a place", "", notFound, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no mark, no log, an empty window and no setting, so nothing from
        // the previous case can change the result.
        std::filesystem::remove(m_dir.path(".home/engine-ran"));
        std::filesystem::remove(m_dir.path("Holvane.log"));
        clearWindow();
        ::unsetenv("HOLVANE_ENGINE");
        std::filesystem::remove_all(m_home + "/config");
        // An empty setting is written as a configuration file holding only a newline, which means
        // registered without a place. "-" leaves both the file and the variable unset.
        if (c.setting == "")
            writeFile(m_home + "/config/holvane/engine", "\n");
        else if (c.setting != "-")
            ::setenv("HOLVANE_ENGINE", c.setting.c_str(), 1);
        // The database converts in every case: an engine that cannot be started is only reported.
        EXPECT_TRUE(convert({"m.mdb"}));
        const std::string log = "Creating \"m.xlf\".\r\n" + c.logLines + "m.xlf is successfully created.\r\n\r\n";
        EXPECT_EQ(logFile(), log);
        std::string shown = c.logLines;
        // The window shows the log's lines with LF in place of CR LF, e.g. "Btrieve Engine
        // Started.\r\n" becomes "Btrieve Engine Started.\n". windowOnly lines come first and never
        // reach the log file.
        for (size_t at; (at = shown.find("\r\n")) != std::string::npos;)
            shown.replace(at, 2, "\n");
        EXPECT_EQ(window(), "Creating \"m.xlf\".\n" + c.windowOnly + shown +
                                "m.xlf is successfully created.\n\nDone.\n");
        // This also catches a start where none belongs: for those cases the wait is short, but any
        // mark found makes the result true.
        EXPECT_EQ(engineRan(c.starts), c.starts);
    }
}

} // namespace
