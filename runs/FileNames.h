/* FileNames.h - file-name tests and parts both front ends use */
#pragma once

#include <string>

namespace runs {

/* The name ends in .MLC or .MLH, in any case: a message-library file. */
bool isLibraryFile(const std::string &name);

/* The part after the last directory separator ('\' or '/'). */
std::string baseName(const std::string &path);

/* The library's header strings may be null where they are empty. */
inline const char *orEmpty(const char *s) { return s ? s : ""; }

} // namespace runs
