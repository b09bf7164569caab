/* InputFiles.h - opening and reading the files a handler is given */
#pragma once

#include <cstdio>
#include <string>

namespace plugins {

/* Opens a file for reading. A directory is refused: null, errno EISDIR. */
std::FILE *openInputFile(const char *name);

/* Appends the rest of file to bytes. Answers false when it cannot be read
   (errno says why). */
bool readAll(std::FILE *file, std::string &bytes);

} // namespace plugins
