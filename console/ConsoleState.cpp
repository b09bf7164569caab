/* ConsoleState.cpp - the source list and XLIFF file name of the run */
#include "ConsoleState.h"

namespace kortel {

void SourceList::add(const char *name)
{
    m_names.emplace_back(name);
    SrcName node{m_names.back().c_str(), nullptr};
    m_nodes.push_back(node);
    if (m_nodes.size() > 1)
        m_nodes[m_nodes.size() - 2].next = &m_nodes.back();
}

void SourceList::clear()
{
    m_nodes.clear();
    m_names.clear();
}

SrcName *SourceList::head() { return m_nodes.empty() ? nullptr : &m_nodes.front(); }

SourceList &sources()
{
    static SourceList list;
    return list;
}

std::string &xliffName()
{
    static std::string name;
    return name;
}

} // namespace kortel
