/* Engine.h - the database engine: where it is registered, whether it runs, starting it */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class TUtil;

/* The name tried when the engine is registered without a path. */
constexpr char DefaultEngineName[] = "w32mkde.exe";

/* Where the running programs are read, and who is told when they cannot
   be: the window shows a "DLL ERROR" box, the batch front end a line on
   standard error. */
struct ProcessSource {
    std::string directory = "/proc";
    std::function<void(const std::string &text)> failed;
};

/* The running programs, read from the process directory (/proc) when
   made. A process whose program cannot be read is listed by what can be
   (its command name). When the directory cannot be read, or lists no
   process at all (not even this one), the list is empty and Error() says
   what could not be read. */
class ProcessList {
public:
    struct Entry {
        pid_t pid;
        std::string baseName;    /* of the program's file */
        std::string commandName; /* of the first word of its command line */
    };

    explicit ProcessList(const std::string &directory = "/proc");
    virtual ~ProcessList() = default;

    const std::vector<Entry> &Entries() const { return m_entries; }
    /* "" when the list was read. */
    const std::string &Error() const { return m_error; }

private:
    std::vector<Entry> m_entries;
    std::string m_error;
};

/* Whether a running program has this base name, letter case aside. When
   the programs cannot be listed, source.failed hears why, and none runs. */
bool IsRunning(const std::string &name, const ProcessSource &source = {});

/* The engine's registered path: the environment variable HOLVANE_ENGINE
   when it is set and not empty, else the first line of the file
   holvane/engine under $XDG_CONFIG_HOME (default ~/.config), which may be
   empty (an engine whose place is not known). No setting: no value. */
std::optional<std::string> RegisteredEnginePath();

/* Makes sure the registered engine runs before a database is opened:
   nothing when none is registered; when it is not running, starts it
   (without a shell, its standard streams on /dev/null, in a session of
   its own) and logs how that went. */
void StartEngine(TUtil &log, const ProcessSource &processes = {});
