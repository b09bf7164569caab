/* InputFiles.cpp - a handler's input files: opened for reading, directories refused, read whole */
#include "InputFiles.h"

#include <cerrno>

#include <sys/stat.h>

namespace plugins {

std::FILE *openInputFile(const char *name)
{
    std::FILE *file = std::fopen(name, "r");
    struct stat info;
    if (file && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

bool readAll(std::FILE *file, std::string &bytes)
{
    char chunk[64 * 1024];
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, file);
        bytes.append(chunk, n);
        if (n < sizeof chunk)
            return !std::ferror(file);
    }
}

} // namespace plugins
