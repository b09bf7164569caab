/* SourceArgs.cpp - source-file arguments: the list, the library-file rule, existence */
#include "SourceArgs.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "Kortel.h"

#include <cstdio>

namespace kortel {
namespace {

/* A directory passes an existence test but is no source: say so here
   rather than leave the scanner to fail on it. */
bool readable(const char *name)
{
    switch (pathKind(name)) {
    case PathKind::Missing:
        printf("Error: Source file %s does not exist\n", name);
        return false;
    case PathKind::Directory:
        printf("Error: Source file %s is a directory\n", name);
        return false;
    case PathKind::Other:
        break;
    }
    return true;
}

} // namespace

bool SourceArgs::takeFirst(const char *name)
{
    if (isLibraryFile(name))
        ++m_libraryCount;
    sources().add(name);
    return readable(name);
}

bool SourceArgs::takeFurther(const char *name)
{
    if (m_libraryCount != 0 && isLibraryFile(name)) {
        printf("Error: Only one MLC or MLH file is processed at a time.\n");
        printf("       source file \"%s\" is ignored.\n", name);
        return true;
    }
    return takeFirst(name);
}

int SourceArgs::takeList(int argc, char **args, int i, bool take)
{
    for (; i < argc && !isOption(args[i]); ++i)
        if (take && !takeFurther(args[i]))
            return -1;
    if (i == argc) {
        printf("Error: XLIFF filename needs to be specified\n");
        PrintUsage();
        return -1;
    }
    return i;
}

} // namespace kortel
