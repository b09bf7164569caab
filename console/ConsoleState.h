/* ConsoleState.h - the process-wide state of one Kortel run */
#pragma once

#include "FrontEnd.h"
#include "Pellora.h"
#include "SourceList.h"

#include <string>

namespace kortel {

using runs::CleanUpGuard;
using runs::SourceList;

/* The run's report lines. Every append is bounded by the size registered
   with the library, so nothing is ever written past the buffer. */
char *msgBuf();

/* Writes the buffer to standard output as it stands (never as a format). */
void printMsgBuf();

void emptyMsgBuf();

/* Appends one of the console's own lines. */
void report(const std::string &line);

/* The size the buffer was given (tests read it). */
size_t msgBufSize();

SourceList &sources();

/* The XLIFF file of a create or update run, as given after -o. */
std::string &xliffName();

/* Frees the further source-list nodes when a run returns, however it returns. */
class SourceListGuard {
public:
    SourceListGuard() = default;
    ~SourceListGuard() { sources().clear(); }
    SourceListGuard(const SourceListGuard &) = delete;
    SourceListGuard &operator=(const SourceListGuard &) = delete;
};

/* What the console does differently in the run steps it shares with the
   desktop: its own lines end in "\n", progress and early reports are
   printed, tool identifier 2. */
const runs::FrontEnd &frontEnd();

} // namespace kortel
