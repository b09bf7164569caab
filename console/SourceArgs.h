/* SourceArgs.h - the source-file arguments of the create and update runs */
#pragma once

namespace kortel {

/* Reads the source arguments of a run into the source list. At most one
   message-library file (.MLC or .MLH) is taken per run. */
class SourceArgs {
public:
    /* The first source (-s value or the first of a -ls list): counted,
       listed, and checked. Returns false after printing why it cannot be
       read. */
    bool takeFirst(const char *name);

    /* A further source (-s or list entry): a second message-library file is
       skipped with a note; any other is counted, listed and checked.
       Returns false after printing why it cannot be read. */
    bool takeFurther(const char *name);

    /* The entries of a -ls list from args[i] on, up to the first option.
       take 0 skips them unread. Returns the index of that option, or -1
       after printing why the run cannot go on. */
    int takeList(int argc, char **args, int i, bool take);

    /* From args[i] on: further -s sources, then -o with the XLIFF file
       name, which accept checks (printing why it will not do). Any other
       argument prints that the XLIFF file name is missing and shows the
       usage; endOnWrong then ends the process there. Returns the index
       after -o, argc when the arguments ended without one (the name then
       stays empty), or -1 after a failure. */
    int takeUntilXliff(int argc, char **args, int i, bool (*accept)(const char *name),
                       bool endOnWrong);

private:
    int m_libraryCount = 0;
};

} // namespace kortel
