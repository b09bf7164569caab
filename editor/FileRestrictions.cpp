/* FileRestrictions.cpp - the file-restriction list, with a hash index of its names */
#include "FileRestrictions.h"

namespace edrane {

void FileRestrictions::add(std::string_view name)
{
    // The last name added or found is checked first, which skips hashing for consecutive messages
    // of one file; m_last counts only while nodes exist.
    if (!m_nodes.empty() && name == m_last)
        return;
    if (find(name))
        return;
    m_nodes.push_back({std::string(name), '+'});
    // If the index insertion throws, the new node is removed again, so the vector and the index
    // keep the same entries before the exception goes on.
    try {
        m_index.emplace(m_nodes.back().name, m_nodes.size() - 1);
    } catch (...) {
        m_nodes.pop_back();
        throw;
    }
    m_last = name;
    m_lastIndex = m_nodes.size() - 1;
}

FileRestriction *FileRestrictions::find(std::string_view name)
{
    if (!m_nodes.empty() && name == m_last)
        return &m_nodes[m_lastIndex];
    const auto found = m_index.find(name);
    if (found == m_index.end())
        return nullptr;
    // Only the non-const find updates the last-name cache; the const overload leaves it untouched.
    m_last = name;
    m_lastIndex = found->second;
    return &m_nodes[found->second];
}

const FileRestriction *FileRestrictions::find(std::string_view name) const
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : &m_nodes[found->second];
}

void FileRestrictions::clear()
{
    m_nodes.clear();
    m_index.clear();
    m_last.clear();
    m_lastIndex = 0;
}

} // namespace edrane
