/* Engine.cpp - the database engine: where it is registered, whether it runs, starting it */
#include "Engine.h"

#include "FileCase.h"
#include "TUtil.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace {

std::string baseNameOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/* A file's text up to its first zero byte (the first word of a command
   line in /proc), or all of it. */
std::string textUpToZero(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line, '\0');
    return line;
}

std::string trimmed(std::string text)
{
    const size_t newline = text.find_first_of("\r\n");
    if (newline != std::string::npos)
        text.erase(newline);
    const char *blanks = " \t";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

/* The state letter of /proc/PID/stat, which follows the command name in
   parentheses (the name may hold any character, so the last ')' counts). */
char processState(const std::string &dir)
{
    const std::string stat = textUpToZero(dir + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

} // namespace

ProcessList::ProcessList(const std::string &directory)
{
    const auto fail = [&](const std::string &reason) {
        m_error = "Could not read the running processes: " + directory + ": " + reason;
        m_entries.clear();
    };
    DIR *proc = ::opendir(directory.c_str());
    if (!proc) {
        fail(std::strerror(errno));
        return;
    }
    for (;;) {
        errno = 0;
        const dirent *e = ::readdir(proc);
        if (!e) {
            if (errno != 0)
                fail(std::strerror(errno));
            break;
        }
        char *end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const std::string dir = directory + "/" + e->d_name;
        /* An ended process that was not waited for runs no more. */
        const char state = processState(dir);
        if (state == 'Z' || state == 'X' || state == '?')
            continue;
        Entry entry{static_cast<pid_t>(pid), {}, {}};
        char target[4096];
        const ssize_t n = ::readlink((dir + "/exe").c_str(), target, sizeof target - 1);
        if (n > 0) {
            std::string program(target, static_cast<size_t>(n));
            const std::string deleted = " (deleted)";
            if (program.size() > deleted.size() &&
                program.compare(program.size() - deleted.size(), deleted.size(), deleted) == 0)
                program.erase(program.size() - deleted.size());
            entry.baseName = baseNameOf(program);
        }
        std::string command = textUpToZero(dir + "/cmdline");
        if (command.empty())
            command = trimmed(textUpToZero(dir + "/comm"));
        entry.commandName = baseNameOf(command);
        if (entry.baseName.empty())
            entry.baseName = entry.commandName;
        m_entries.push_back(std::move(entry));
    }
    ::closedir(proc);
    /* A directory that lists no process is no process list (a /proc that
       is not mounted): this program at least runs. */
    if (m_error.empty() && m_entries.empty())
        fail("it lists no process");
}

bool IsRunning(const std::string &name, const ProcessSource &source)
{
    const ProcessList list(source.directory);
    if (!list.Error().empty() && source.failed)
        source.failed(list.Error());
    for (const ProcessList::Entry &e : list.Entries())
        if (filecase::equalIgnoringCase(e.baseName.c_str(), name.c_str()) ||
            filecase::equalIgnoringCase(e.commandName.c_str(), name.c_str()))
            return true;
    return false;
}

std::optional<std::string> RegisteredEnginePath()
{
    const char *fromEnvironment = std::getenv("HOLVANE_ENGINE");
    if (fromEnvironment && *fromEnvironment)
        return std::string(fromEnvironment);
    std::string config;
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        config = std::string(home) + "/.config";
    else
        return std::nullopt;
    const std::string file = config + "/holvane/engine";
    if (::access(file.c_str(), F_OK) != 0)
        return std::nullopt;
    return trimmed(textUpToZero(file));
}

namespace {

/* Starts the program without a shell; 0 or the errno of the failure. */
int startProgram(const std::string &path)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    pid_t pid;
    /* A bare name is looked for on the PATH, as a name without a place is. */
    const int rc = path.find('/') == std::string::npos
                       ? posix_spawnp(&pid, path.c_str(), &actions, &attributes, argv, environ)
                       : posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc;
}

} // namespace

void StartEngine(TUtil &log, const ProcessSource &processes)
{
    const std::optional<std::string> registered = RegisteredEnginePath();
    if (!registered)
        return;
    bool placeUnknown = registered->empty();
    const std::string engine = placeUnknown ? DefaultEngineName : *registered;
    if (IsRunning(baseNameOf(engine), processes)) {
        log.Log("Btrieve Engine Already Started.", LogWindowOnly);
        return;
    }
    const int rc = startProgram(engine);
    if (rc == 0) {
        log.Log("Btrieve Engine Started.");
        return;
    }
    if (rc == ENOENT || rc == ENOTDIR)
        placeUnknown = true;
    log.Log("---->Error: Cannot start Btrieve Engine.");
    if (placeUnknown) {
        log.Log("---->Can't find engine in current path.");
        log.Log("---->Can't find a path in the registry. It may not be installed.");
    }
}
