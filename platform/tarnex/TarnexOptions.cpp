/* TarnexOptions.cpp - the host's options; those it does not know are the handler's switches */
#include "TarnexOptions.h"

#include <cstring>
#include <strings.h>

namespace tarnex {

const char UsageText[] =
    "usage: tarnex -S SCH|LOAD [-f FILE] [switches] [-D LDIF] [-o OUT]\n"
    "       tarnex -S SCH|LOAD [-f FILE] [switches] -D LDAP -s HOST [-p PORT] [-d BINDDN] [-w PASSWORD]\n"
    "       tarnex -S SCH|LOAD -h\n";

namespace {

bool takesValue(char letter) { return std::strchr("SfDospdw", letter) != nullptr; }

} // namespace

bool parseOptions(int argc, char **argv, TarnexOptions &options, std::string &error)
{
    std::optional<std::string> destination;
    std::optional<std::string> port;
    for (int i = 1; i < argc; ++i) {
        char *arg = argv[i];
        if (arg[0] != '-' || arg[1] == '\0') {
            error = std::string("unexpected argument \"") + arg + "\"";
            return false;
        }
        const char letter = arg[1];
        if (!takesValue(letter)) {
            if (std::strcmp(arg, "-h") == 0)
                options.help = true;
            else
                options.switches.emplace_back(arg + 1);
            continue;
        }
        char *value = arg + 2;
        if (*value == '\0') {
            if (i + 1 >= argc) {
                error = std::string("-") + letter + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        switch (letter) {
        case 'S':
            options.source = value;
            break;
        case 'f':
            options.file = value;
            break;
        case 'D':
            destination = value;
            break;
        case 'o':
            options.output = value;
            break;
        case 's':
            options.host = value;
            break;
        case 'p':
            port = value;
            break;
        case 'd':
            options.bindDn = value;
            break;
        case 'w':
            options.password = value;
            std::memset(value, 'x', std::strlen(value));
            break;
        }
    }
    if (options.source.empty()) {
        error = "-S SCH or -S LOAD is needed";
        return false;
    }
    if (destination) {
        if (strcasecmp(destination->c_str(), "LDIF") == 0) {
            options.destination = Destination::Ldif;
        } else if (strcasecmp(destination->c_str(), "LDAP") == 0) {
            options.destination = Destination::Ldap;
        } else {
            error = "-D takes LDIF or LDAP, not \"" + *destination + "\"";
            return false;
        }
    }
    if (port) {
        char *end = nullptr;
        const long n = std::strtol(port->c_str(), &end, 10);
        if (port->empty() || *end != '\0' || n < 1 || n > 65535) {
            error = "-p takes a port number from 1 to 65535, not \"" + *port + "\"";
            return false;
        }
        options.port = static_cast<int>(n);
    }
    if (options.help)
        return true;
    if (options.destination == Destination::Ldap) {
        if (options.host.empty()) {
            error = "-D LDAP needs -s HOST";
            return false;
        }
        if (options.output) {
            error = "-o writes LDIF: it goes with -D LDIF, not -D LDAP";
            return false;
        }
    } else if (!options.host.empty() || port || options.bindDn || options.password) {
        error = "-s, -p, -d and -w go with -D LDAP";
        return false;
    }
    return true;
}

} // namespace tarnex
