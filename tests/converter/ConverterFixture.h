/* ConverterFixture.h - conversion runs in a scratch directory: databases loaded with mdbtool, the window's lines kept */
#pragma once

#include "MdbConverter.h"
#include "MdbFiles.h"
#include "RunProgram.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace converter_test {

using mdb_files::IdRecord;
using mdb_files::Message;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

inline Message message(int set, int number, const std::string &text)
{
    Message m;
    m.set = set;
    m.number = number;
    m.text = text;
    return m;
}

/* Every test runs in its own scratch directory, which is the current
   directory (the log file goes there), with a home and a configuration
   directory of its own and no engine registered. */
class ConverterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char *cwd = ::getcwd(nullptr, 0);
        m_oldDirectory = cwd ? cwd : "/";
        std::free(cwd);
        ASSERT_EQ(::chdir(m_dir.path().c_str()), 0);
        m_home = m_dir.path(".home");
        std::filesystem::create_directories(m_home);
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        ::unsetenv("HOLVANE_ENGINE");
    }
    void TearDown() override { static_cast<void>(::chdir(m_oldDirectory.c_str())); }

    /* Builds name from an export of the records with mdbtool load. */
    void load(const std::string &name, const std::string &exported)
    {
        const std::string exportName = m_home + "/" + name + ".exp";
        writeFile(exportName, exported);
        const auto r = test_files::runProgram(TOOLCHAIN_BIN_DIR "/mdbtool", m_dir.path(),
                                              {"load", name, exportName});
        ASSERT_EQ(r.exitCode, 0) << r.errors;
    }
    void load(const std::string &name, const IdRecord &id, const std::vector<Message> &messages)
    {
        load(name, mdb_files::exportOf(id, messages));
    }

    /* Converts the files as the window's OK button does; the window's
       lines go to window(), one per line. */
    bool convert(const std::vector<std::string> &files, const ConverterSettings &settings = {})
    {
        MdbConverter converter([this](const std::string &text) { m_window.push_back(text); });
        converter.Settings() = settings;
        return converter.ConvertFiles(files);
    }

    /* The window's lines, each ended with a line feed. */
    std::string window() const
    {
        std::string text;
        for (const std::string &line : m_window)
            text += line + "\n";
        return text;
    }
    void clearWindow() { m_window.clear(); }
    /* What the log file holds when every line but the last ("Done.") went
       to it too: each followed by CR LF. */
    std::string windowAsLog() const
    {
        std::string text;
        for (size_t i = 0; i + 1 < m_window.size(); ++i)
            text += m_window[i] + "\r\n";
        return text;
    }
    /* The log file, or "" when there is none. */
    std::string logFile() const
    {
        return std::filesystem::exists(m_dir.path("Holvane.log")) ? readFile(m_dir.path("Holvane.log")) : "";
    }
    /* Names in the directory, without the home. */
    std::vector<std::string> files() const
    {
        std::vector<std::string> names = m_dir.files();
        std::erase(names, ".home");
        return names;
    }

    ScratchDir m_dir;
    std::string m_home;

private:
    std::string m_oldDirectory;
    std::vector<std::string> m_window;
};

} // namespace converter_test
