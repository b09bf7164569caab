/* HandlerHost.h - a host of the tests' own for a source handler: its exports called in order, entries as LDIF, messages with their codes */
#pragma once

#include "HandlerInterface.h"

#include <functional>
#include <string>
#include <vector>

namespace handler_test {

/* The four exports of a handler. */
struct HandlerExports {
    HandlerLangManInit langManInit;
    HandlerGetArguments getArguments;
    HandlerValidateArguments validateArguments;
    HandlerSourceHandler sourceHandler;
};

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

/* Calls the exports in order with context (the host's file option set by
   the caller): LangManInit, ValidateArguments with the switches, then,
   when it accepted, beforeRun (which may change the context) and
   SourceHandler. */
HostRun runHandler(const HandlerExports &exports, HandlerContext &context, const HostOptions &options,
                   const std::function<void()> &beforeRun = {});

} // namespace handler_test
