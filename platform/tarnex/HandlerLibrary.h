/* HandlerLibrary.h - a source handler loaded from the program's library directory */
#pragma once

#include "HandlerInterface.h"

#include <string>
#include <vector>

namespace tarnex {

/* The handler for a source name: SCH -> libvantor.so with the prefix
   "vantor", LOAD -> liblumbra.so with "lumbra" (the name in any case). */
struct HandlerName {
    const char *source; /* "SCH" */
    const char *prefix; /* "vantor" */
};
const HandlerName *findHandler(const std::string &source);

/* The directories a handler is looked for in, in order: ../lib beside the
   program's own directory (the build tree), then the installed library
   directory beside it when that is another one. */
std::vector<std::string> libraryDirectories();

/* The switches the user gave ("c" for -c), as the null-terminated list of
   option descriptors ValidateArguments takes. */
class GivenSwitches {
public:
    explicit GivenSwitches(const std::vector<std::string> &switches);
    GivenSwitches(const GivenSwitches &) = delete;
    GivenSwitches &operator=(const GivenSwitches &) = delete;
    OptionDescriptor **list() { return m_list.data(); }

private:
    std::vector<std::string> m_letters;
    std::vector<OptionDescriptor> m_descriptors;
    std::vector<OptionDescriptor *> m_list;
};

/* A loaded handler and its four exports. */
class HandlerLibrary {
public:
    HandlerLibrary() = default;
    HandlerLibrary(const HandlerLibrary &) = delete;
    HandlerLibrary &operator=(const HandlerLibrary &) = delete;
    ~HandlerLibrary();

    /* Loads lib<prefix>.so from the first of directories that holds it
       (else from the first) and finds its exports. Answers false with the
       reason in error. */
    bool load(const std::vector<std::string> &directories, const HandlerName &name, std::string &error);

    HandlerLangManInit langManInit = nullptr;
    HandlerGetArguments getArguments = nullptr;
    HandlerValidateArguments validateArguments = nullptr;
    HandlerSourceHandler sourceHandler = nullptr;

private:
    void *m_handle = nullptr;
};

} // namespace tarnex
