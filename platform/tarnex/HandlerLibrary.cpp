/* HandlerLibrary.cpp - finding, loading and binding a source handler by its prefix */
#include "HandlerLibrary.h"

#include <dlfcn.h>
#include <limits.h>
#include <strings.h>
#include <unistd.h>

namespace tarnex {

namespace {

const HandlerName handlers[] = {
    {"SCH", "vantor"},
    {"LOAD", "lumbra"},
};

// Looks the symbol up with dlsym and casts it to the export's function-pointer type; on a miss,
// error names the missing export.
template <typename Fn>
bool bind(void *handle, const std::string &name, Fn &fn, std::string &error)
{
    fn = reinterpret_cast<Fn>(dlsym(handle, name.c_str()));
    if (!fn)
        error = "it has no export " + name;
    return fn != nullptr;
}

} // namespace

const HandlerName *findHandler(const std::string &source)
{
    // strcasecmp makes "sch" and "Sch" find the SCH entry; the answer points into the static
    // table, and no match gives nullptr.
    for (const HandlerName &h : handlers)
        if (strcasecmp(source.c_str(), h.source) == 0)
            return &h;
    return nullptr;
}

std::vector<std::string> libraryDirectories()
{
    char path[PATH_MAX];
    // readlink does not add a terminator, so only n bytes are taken; on failure base becomes
    // "./../".
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string program = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("./tarnex");
    const size_t slash = program.rfind('/');
    // For example, /opt/t/bin/tarnex gives base "/opt/t/bin/../" and the first directory
    // "/opt/t/bin/../lib".
    const std::string base = (slash == std::string::npos ? std::string(".") : program.substr(0, slash)) + "/../";
    std::vector<std::string> directories = {base + "lib"};
    // Skipped when the install directory is "lib", since that would repeat the first entry.
    if (std::string(TARNEX_INSTALL_LIBDIR) != "lib")
        directories.push_back(base + TARNEX_INSTALL_LIBDIR);
    return directories;
}

GivenSwitches::GivenSwitches(const std::vector<std::string> &switches) : m_letters(switches)
{
    // Reserving keeps the descriptors from moving, because m_list holds their addresses.
    m_descriptors.reserve(m_letters.size());
    for (const std::string &letter : m_letters)
        m_descriptors.push_back({0, "", letter.c_str(), OptionSwitch});
    for (OptionDescriptor &d : m_descriptors)
        m_list.push_back(&d);
    m_list.push_back(nullptr);
}

HandlerLibrary::~HandlerLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

bool HandlerLibrary::load(const std::vector<std::string> &directories, const HandlerName &name, std::string &error)
{
    const std::string prefix = name.prefix;
    std::string file;
    for (const std::string &directory : directories) {
        file = directory + "/lib" + prefix + ".so";
        if (access(file.c_str(), F_OK) == 0)
            break;
        // With no break, file ends up naming the first directory, so dlerror reports that path.
        file = directories.front() + "/lib" + prefix + ".so";
    }
    m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = dlerror();
        error = why ? why : file + " cannot be loaded";
        return false;
    }
    // The && chain stops at the first missing export; pointers bound before it stay set.
    return bind(m_handle, prefix + "LangManInit", langManInit, error) &&
           bind(m_handle, prefix + "GetArguments", getArguments, error) &&
           bind(m_handle, prefix + "ValidateArguments", validateArguments, error) &&
           bind(m_handle, prefix + "SourceHandler", sourceHandler, error);
}

} // namespace tarnex
