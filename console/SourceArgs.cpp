/* SourceArgs.cpp - source-file arguments: the list, the library-file rule, existence */
#include "SourceArgs.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "Kortel.h"

#include <cstdio>

namespace kortel {
namespace {

bool readable(const char *name)
{
    // Each format prints the name through its single %s.
    return fileThere(name, "Error: Source file %s does not exist\n",
                     "Error: Source file %s is a directory\n");
}

} // namespace

bool SourceArgs::takeFirst(const char *name)
{
    // The file is counted and listed before the existence check, so an unreadable file is still in
    // the list when false is returned.
    if (isLibraryFile(name))
        ++m_libraryCount;
    sources().add(name);
    return readable(name);
}

bool SourceArgs::takeFurther(const char *name)
{
    // Once one library file has been counted, every later one is skipped with a note. It returns
    // true so that parsing goes on.
    if (m_libraryCount != 0 && isLibraryFile(name)) {
        printf("Error: Only one MLC or MLH file is processed at a time.\n");
        printf("       source file \"%s\" is ignored.\n", name);
        return true;
    }
    return takeFirst(name);
}

int SourceArgs::takeList(int argc, char **args, int i, bool take)
{
    // With take false, the entries are still stepped over, just not read.
    for (; i < argc && !isOption(args[i]); ++i)
        if (take && !takeFurther(args[i]))
            return -1;
    // The arguments ran out before any option, so there can be no -o.
    if (i == argc) {
        printf("Error: XLIFF filename needs to be specified\n");
        PrintUsage();
        return -1;
    }
    return i;
}

int SourceArgs::takeUntilXliff(int argc, char **args, int i, bool (*accept)(const char *name),
                               bool endOnWrong)
{
    for (; i < argc; ++i) {
        // "-s" is tested before "-o". Any other argument, whether an option or a plain word,
        // counts as a missing XLIFF name.
        if (isNamed(args[i], "s")) {
            if (!takeFurther(args[i] + 2))
                return -1;
        } else if (isNamed(args[i], "o")) {
            // The name is stored before accept runs, so it stays set even when accept refuses it.
            xliffName() = args[i] + 2;
            return accept(args[i] + 2) ? i + 1 : -1;
        } else {
            printf("Error: XLIFF filename needs to be specified\n");
            // PrintUsageAndExit does not return, so with endOnWrong the usage is not printed a
            // second time.
            if (endOnWrong)
                PrintUsageAndExit();
            PrintUsage();
            return -1;
        }
    }
    // The arguments ended without -o, so xliffName keeps its earlier value.
    return i;
}

} // namespace kortel
