/* VantorHost.h - a host of the tests' own for the schema-file handler: entries as LDIF, messages with their codes */
#pragma once

#include "HandlerInterface.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor_test {

struct HostOptions {
    std::vector<std::string> switches;           /* "c", "v", ... */
    RunStatus status{};                          /* the run status as the run begins */
    /* The host's answer to an entry (0 when not set). It may change the
       run status. */
    std::function<int(const ChangeEntry &, RunStatus &)> answer;
    bool keepEntries = false; /* leave EntryLent set: the host keeps (and later frees) the entries */
};

struct HostRun {
    int validated = 0;        /* what ValidateArguments answered */
    std::string ldif;         /* every entry handed over, as LDIF */
    std::string messages;     /* every message as "[code] text" */
    std::vector<int> codes;   /* the codes alone */
    RunStatus status{};       /* the run status after the run */
    int entries = 0;
};

/* Calls the handler's exports in order, with the input read from memory
   (the handler's own file opening is tested through tarnex). */
HostRun runVantor(std::string_view input, const HostOptions &options = {});

} // namespace vantor_test
