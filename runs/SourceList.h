/* SourceList.h - the source files of a run, as the SrcName chain the library and extractor take */
#pragma once

#include "Pellora.h"

#include <deque>
#include <string>

namespace runs {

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

/* Releases the library's records when a run returns after its load. */
class CleanUpGuard {
public:
    CleanUpGuard() = default;
    ~CleanUpGuard() { CleanUp(); }
    CleanUpGuard(const CleanUpGuard &) = delete;
    CleanUpGuard &operator=(const CleanUpGuard &) = delete;
};

} // namespace runs
