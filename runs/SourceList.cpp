/* SourceList.cpp - the source-list nodes of a run */
#include "SourceList.h"

namespace runs {

void SourceList::add(const char *name)
{
    m_names.emplace_back(name);
    // A deque keeps the addresses of its elements on push_back, so the name's c_str and every
    // earlier node stay valid.
    SrcName node{m_names.back().c_str(), nullptr};
    m_nodes.push_back(node);
    // Each new node is linked from the one before it, so head() reaches all names in the order
    // they were added.
    if (m_nodes.size() > 1)
        m_nodes[m_nodes.size() - 2].next = &m_nodes.back();
}

void SourceList::clear()
{
    m_nodes.clear();
    m_names.clear();
}

SrcName *SourceList::head() { return m_nodes.empty() ? nullptr : &m_nodes.front(); }

} // namespace runs
