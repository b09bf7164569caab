/* ConsoleState.h - the process-wide state of one Kortel run */
#pragma once

#include "Pellora.h"

#include <deque>
#include <string>

namespace kortel {

/* The source files of a create or update run, handed to the extractor and
   to CheckUsage as a SrcName chain. Names and nodes keep their addresses
   while the list grows. */
class SourceList {
public:
    void add(const char *name);
    void clear();
    /* The first node, or null while the list is empty. */
    SrcName *head();
    bool empty() const { return m_nodes.empty(); }

private:
    std::deque<std::string> m_names;
    std::deque<SrcName> m_nodes;
};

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

/* Releases the library's records when a run returns after its load. */
class CleanUpGuard {
public:
    CleanUpGuard() = default;
    ~CleanUpGuard() { CleanUp(); }
    CleanUpGuard(const CleanUpGuard &) = delete;
    CleanUpGuard &operator=(const CleanUpGuard &) = delete;
};

} // namespace kortel
