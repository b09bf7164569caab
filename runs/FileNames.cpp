/* FileNames.cpp - file-name tests and parts */
#include "FileNames.h"

#include <strings.h>

namespace runs {

bool isLibraryFile(const std::string &name)
{
    // A name shorter than four characters cannot hold the extension, and this check also keeps the
    // tail pointer below inside the string.
    if (name.size() < 4)
        return false;
    const char *tail = name.c_str() + name.size() - 4;
    return strcasecmp(tail, ".MLC") == 0 || strcasecmp(tail, ".MLH") == 0;
}

std::string baseName(const std::string &path)
{
    const size_t slash = path.find_last_of("\\/");
    // Without any separator the whole path is the name, so "a.msg" stays "a.msg" and "dir/" gives
    // "".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace runs
