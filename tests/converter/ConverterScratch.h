/* ConverterScratch.h - a scratch directory as the current directory for conversion runs, databases built in it with mdbtool */
#pragma once

#include "MdbFiles.h"
#include "RunProgram.h"
#include "TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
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

/* While it lives, its scratch directory is the current directory (the log
   file goes there), with a home and a configuration directory of its own
   and no engine registered. */
class ConverterScratch {
public:
    ConverterScratch()
    {
        char *cwd = ::getcwd(nullptr, 0);
        m_oldDirectory = cwd ? cwd : "/";
        std::free(cwd);
        if (::chdir(m_dir.path().c_str()) != 0)
            throw std::runtime_error("cannot change to " + m_dir.path());
        m_home = m_dir.path(".home");
        std::filesystem::create_directories(m_home);
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        ::unsetenv("HOLVANE_ENGINE");
    }
    ~ConverterScratch() { static_cast<void>(::chdir(m_oldDirectory.c_str())); }
    ConverterScratch(const ConverterScratch &) = delete;
    ConverterScratch &operator=(const ConverterScratch &) = delete;

    /* Builds name from an export of the records with mdbtool load; returns
       what mdbtool said when it failed, else "". */
    std::string loadExport(const std::string &name, const std::string &exported)
    {
        const std::string exportName = m_home + "/" + name + ".exp";
        writeFile(exportName, exported);
        const auto r = test_files::runProgram(TOOLCHAIN_BIN_DIR "/mdbtool", m_dir.path(),
                                              {"load", name, exportName});
        return r.exitCode == 0 ? "" : "mdbtool load " + name + " failed: " + r.errors;
    }
    std::string loadExport(const std::string &name, const IdRecord &id, const std::vector<Message> &messages)
    {
        return loadExport(name, mdb_files::exportOf(id, messages));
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
};

} // namespace converter_test
