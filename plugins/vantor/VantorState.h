/* VantorState.h - what the schema-file handler keeps between its calls and through a run */
#pragma once

#include "HandlerInterface.h"
#include "VantorMessages.h"

#include <optional>
#include <string>

namespace vantor {

/* The switches the user gave, cleared by ValidateArguments. */
struct Switches {
    bool addByDefault = false; /* "a": records without a changetype add entries */
    bool keepGoing = false;    /* "c": go on after a failed record */
    bool checkOnly = false;    /* "n": parse and count, never call the host */
    bool verbose = false;      /* "v" */
    bool modify = false;       /* "m": adds and modifies go to the host as modifies */
    bool deletes = false;      /* "x": adds and modifies go to the host as deletes, unless "m" */
};

/* Operations counted by a check-only run. */
struct CheckCounts {
    int adds = 0;
    int modifies = 0;
    int deletes = 0;
    int renames = 0;
};

struct VantorState {
    Switches switches;
    CheckCounts counts;
    HandlerMessageCallback messages = nullptr;
    HandlerEntryCallback entries = nullptr;
    RunStatus *status = nullptr;

    int recordNumber = 0;     /* records read so far; the current one once it is classified */
    int fileLine = 0;         /* lines read so far */
    int countedRecords = 0;   /* records with a line that is no comment */
    std::optional<std::string> currentDn; /* of the latest change record */

    /* Sends message number with code. */
    template <typename... Args>
    void say(int code, int number, const Args &...args) const
    {
        vantor::messages().EmitMessage(code, number, messages, args...);
    }
    /* The same, only in verbose mode. */
    template <typename... Args>
    void verbose(int code, int number, const Args &...args) const
    {
        if (switches.verbose)
            say(code, number, args...);
    }
};

/* The handler's one state: a handler is loaded once per process. */
VantorState &state();

/* The dn as a message argument: null shows as "(null)". */
inline const char *shown(const std::optional<std::string> &dn) { return dn ? dn->c_str() : nullptr; }

} // namespace vantor
