/* Engine.h - the database engine: where it is registered, whether it runs, starting it */
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class TUtil;

/* The name tried when the engine is registered without a path. */
constexpr char DefaultEngineName[] = "w32mkde.exe";

/* The running programs, read from /proc when made. A process whose
   program cannot be read is listed by what can be (its command name);
   when /proc cannot be read the list is empty. */
class ProcessList {
public:
    struct Entry {
        pid_t pid;
        std::string baseName;    /* of the program's file */
        std::string commandName; /* of the first word of its command line */
    };

    ProcessList();
    virtual ~ProcessList() = default;

    const std::vector<Entry> &Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

/* Whether a running program has this base name, letter case aside. */
bool IsRunning(const std::string &name);

/* The engine's registered path: the environment variable HOLVANE_ENGINE
   when it is set and not empty, else the first line of the file
   holvane/engine under $XDG_CONFIG_HOME (default ~/.config), which may be
   empty (an engine whose place is not known). No setting: no value. */
std::optional<std::string> RegisteredEnginePath();

/* Makes sure the registered engine runs before a database is opened:
   nothing when none is registered; when it is not running, starts it
   (without a shell, its standard streams on /dev/null, in a session of
   its own) and logs how that went. */
void StartEngine(TUtil &log);
