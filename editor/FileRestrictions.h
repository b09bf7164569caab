/* FileRestrictions.h - the source files of the listed messages, each included or excluded */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace edrane {

/* One source file and its state: '+' include, '-' exclude. */
struct FileRestriction {
    std::string name;
    char state = '+';
};

/* The file-restriction list: one node per distinct source file among the
   listed messages, in the order of their first appearance. The main
   window's file mode consults it; the file-restriction dialog shows it
   and changes the states. Names are compared exactly; finding one is a
   hash lookup, so a fill stays linear however many files there are. */
class FileRestrictions {
public:
    /* Adds a file with state include unless it is there. Throws
       std::bad_alloc. */
    void add(std::string_view name);
    /* The node of a file, or null. */
    FileRestriction *find(std::string_view name);
    const FileRestriction *find(std::string_view name) const;
    void clear();

    const std::vector<FileRestriction> &nodes() const { return m_nodes; }
    std::vector<FileRestriction> &nodes() { return m_nodes; }

private:
    /* Looks names up without making a string of them. */
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<FileRestriction> m_nodes;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> m_index;
    /* The name added last: messages of one file mostly come together. */
    std::string m_last;
    size_t m_lastIndex = 0;
};

} // namespace edrane
