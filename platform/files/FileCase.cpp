/* FileCase.cpp - finding the file a path names when only the letter case differs */
#include "FileCase.h"

#include <dirent.h>
#include <sys/stat.h>

namespace filecase {
namespace {

bool exists(const std::string &path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

/* The smallest entry of dir equal to name ignoring case, or "". */
std::string entryIgnoringCase(const std::string &dir, const std::string &name)
{
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return {};
    std::string found;
    while (const dirent *e = ::readdir(d)) {
        if (equalIgnoringCase(e->d_name, name.c_str()) && (found.empty() || found > e->d_name))
            found = e->d_name;
    }
    ::closedir(d);
    return found;
}

} // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string findIgnoringCase(const std::string &path)
{
    if (path.empty())
        return {};
    if (exists(path))
        return path;
    /* Walk the parts from the first one; "resolved" is the directory found
       so far, ending in '/' unless it is empty (the current directory). */
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t from = resolved.size();
    while (from <= path.size()) {
        size_t end = path.find('/', from);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(from, end - from);
        from = end + 1;
        if (part.empty()) /* a doubled or trailing slash */
            continue;
        std::string next = resolved + part;
        if (part != "." && part != ".." && !exists(next)) {
            const std::string other = entryIgnoringCase(resolved, part);
            if (other.empty())
                return {};
            next = resolved + other;
        }
        resolved = end < path.size() ? next + "/" : next;
    }
    return resolved;
}

} // namespace filecase
