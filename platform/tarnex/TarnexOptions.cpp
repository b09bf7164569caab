/* TarnexOptions.cpp - the host's options; those it does not know are the handler's switches */
#include "TarnexOptions.h"

#include <ldap.h>

#include <cstring>
#include <strings.h>

namespace tarnex {

// Printed after every command-line error, and with OptionsText for a plain -h.
const char UsageText[] =
    "usage: tarnex -S SCH|LOAD -f FILE [switches] [-D LDIF] [-o OUT]\n"
    "       tarnex -S SCH|LOAD -f FILE [switches] -D LDAP -H URI [-Z|-ZZ] [-d BINDDN] [-W|-y FILE|-w PASSWORD]\n"
    "       tarnex -S SCH|LOAD -f FILE [switches] -D LDAP -H ldapi://SOCKET -Y EXTERNAL\n"
    "       tarnex -S SCH|LOAD -h\n"
    "       tarnex -h\n";

const char OptionsText[] =
    "\n"
    "  -S SCH|LOAD   the handler: SCH applies change records, LOAD makes entries from a template\n"
    "  -f FILE       the handler's input file\n"
    "  -D LDIF       write the entries as LDIF (the default), to standard output or:\n"
    "  -o OUT        to OUT, replaced when the run went well (with -c, after every entry was written)\n"
    "  -D LDAP       apply the entries to the LDAP server:\n"
    "  -H URI        ldap://HOST[:PORT], ldaps://HOST[:PORT] or ldapi://SOCKET (a local socket, / written %2F)\n"
    "  -s HOST       the same as -H ldap://HOST:PORT, with\n"
    "  -p PORT       (389 without it)\n"
    "  -Z            ask the server for StartTLS and go on without it when refused; -ZZ requires it\n"
    "  -d BINDDN     bind as BINDDN with a password (without -d and -Y: an anonymous bind), from:\n"
    "  -W            the terminal, asked without echo\n"
    "  -y FILE       the whole content of FILE (a line end in it is part of the password)\n"
    "  -w PASSWORD   the command line, where every user of the machine can read it: use -W or -y\n"
    "  -Y EXTERNAL   bind with SASL EXTERNAL: over ldapi:// as the user who runs tarnex\n"
    "  -h            this text; with -S, the handler's title, switches and example\n"
    "  any other -x  a switch for the handler (-c: go on after a failure)\n"
    "\n"
    "Server certificates are checked as libldap checks them: TLS_CACERT in /etc/ldap/ldap.conf,\n"
    "or the environment variable LDAPTLS_CACERT.\n";

namespace {

// These letters take a value, either attached ("-fFILE") or as the next argument ("-f FILE"); any
// other letter is a flag, and one the host does not know is passed to the handler.
bool takesValue(char letter) { return std::strchr("SfDospdwHyY", letter) != nullptr; }

bool setPasswordSource(TarnexOptions &options, PasswordSource source, std::string &error)
{
    // Giving the same source twice is accepted (for example "-W -W"), but two different sources
    // such as "-W -y f" are not.
    if (options.passwordSource != PasswordSource::None && options.passwordSource != source) {
        error = "-w, -W and -y each give the password: give one of them";
        return false;
    }
    options.passwordSource = source;
    return true;
}

/* An LDAP URI of one of the three schemes, as libldap reads it. */
bool isServerUri(const std::string &uri)
{
    // The URI is parsed by libldap, so only what it reads as a URI passes this check.
    LDAPURLDesc *url = nullptr;
    if (ldap_url_parse(uri.c_str(), &url) != LDAP_URL_SUCCESS)
        return false;
    const char *scheme = url->lud_scheme ? url->lud_scheme : "";
    const bool known =
        strcasecmp(scheme, "ldap") == 0 || strcasecmp(scheme, "ldaps") == 0 || strcasecmp(scheme, "ldapi") == 0;
    ldap_free_urldesc(url);
    return known;
}

/* The checks that need the whole command line. */
bool checkCombinations(TarnexOptions &options, bool portGiven, std::string &error)
{
    // portGiven comes in separately because options.port has a default of 389 and cannot show
    // whether -p was given.
    const bool serverOptions = options.uri || !options.host.empty() || portGiven || options.startTls > 0 ||
                               options.bindDn || options.passwordSource != PasswordSource::None ||
                               options.saslExternal;
    if (options.destination != Destination::Ldap) {
        // Any server option without -D LDAP is an error, including when -D was not given at all.
        if (serverOptions) {
            error = "-H, -s, -p, -Z, -d, -w, -W, -y and -Y go with -D LDAP";
            return false;
        }
        return true;
    }
    if (options.output) {
        error = "-o writes LDIF: it goes with -D LDIF, not -D LDAP";
        return false;
    }
    if (!options.uri && options.host.empty()) {
        error = "-D LDAP needs -H URI or -s HOST";
        return false;
    }
    // A URI already names the host and port, so -s or -p beside it would be ambiguous.
    if (options.uri && (!options.host.empty() || portGiven)) {
        error = "-H names the server: it goes without -s and -p";
        return false;
    }
    if (options.uri && !isServerUri(*options.uri)) {
        error = "-H takes an ldap://, ldaps:// or ldapi:// URI, not \"" + *options.uri + "\"";
        return false;
    }
    // SASL EXTERNAL takes its identity from the connection, so a bind DN or password beside it is
    // refused.
    if (options.saslExternal && (options.bindDn || options.passwordSource != PasswordSource::None)) {
        error = "-Y EXTERNAL binds without -d and a password";
        return false;
    }
    return true;
}

} // namespace

bool parseOptions(int argc, char **argv, TarnexOptions &options, std::string &error)
{
    std::optional<std::string> destination;
    std::optional<std::string> port;
    for (int i = 1; i < argc; ++i) {
        char *arg = argv[i];
        // There are no positional arguments: a word without a dash, or a lone "-", is an error.
        if (arg[0] != '-' || arg[1] == '\0') {
            error = std::string("unexpected argument \"") + arg + "\"";
            return false;
        }
        // Only the first letter decides the option, so "-cx" becomes the handler switch "cx",
        // while "-fIN" is -f with the value "IN".
        const char letter = arg[1];
        if (!takesValue(letter)) {
            // Only exactly "-h" is help; "-hx" goes to the handler as the switch "hx".
            if (std::strcmp(arg, "-h") == 0) {
                options.help = true;
            } else if (std::strcmp(arg, "-Z") == 0 || std::strcmp(arg, "-ZZ") == 0) {
                // -Z adds 1 and -ZZ adds 2, so "-Z -Z" means the same as -ZZ, while "-ZZ -Z"
                // reaches 3 and is refused.
                options.startTls += static_cast<int>(std::strlen(arg)) - 1;
                if (options.startTls > 2) {
                    error = "-Z asks for StartTLS, -ZZ requires it: give one of them";
                    return false;
                }
            } else if (std::strcmp(arg, "-W") == 0) {
                if (!setPasswordSource(options, PasswordSource::Terminal, error))
                    return false;
            } else {
                // The leading dash is dropped: "-c" is stored as "c", which runTarnex looks for as
                // keep-going.
                options.switches.emplace_back(arg + 1);
            }
            continue;
        }
        char *value = arg + 2;
        // The next argument is taken as the value even when it starts with a dash: in "-f -c",
        // "-c" is the file name.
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
            // Only the last -D is kept, and it is checked after the loop.
            destination = value;
            break;
        case 'o':
            options.output = value;
            break;
        case 'H':
            options.uri = value;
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
            // The password is copied first; then the argument is overwritten in place with the
            // same number of 'x', so the process list shows only those.
            options.password.assign(value);
            /* Out of the process list from here on. */
            std::memset(value, 'x', std::strlen(value));
            if (!setPasswordSource(options, PasswordSource::CommandLine, error))
                return false;
            break;
        case 'y':
            options.passwordFile = value;
            if (!setPasswordSource(options, PasswordSource::File, error))
                return false;
            break;
        case 'Y':
            if (strcasecmp(value, "EXTERNAL") != 0) {
                error = std::string("-Y takes EXTERNAL, not \"") + value + "\"";
                return false;
            }
            options.saslExternal = true;
            break;
        }
    }
    // A plain -h needs no -S; runTarnex then prints the host's help.
    if (options.source.empty()) {
        if (options.help)
            return true;
        error = "-S SCH or -S LOAD is needed";
        return false;
    }
    // Without -D, options.destination keeps its default value.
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
        // The port must be all digits from 1 to 65535: "" fails as empty, "389x" fails on the
        // trailing character, and "0" or "70000" fail the range check.
        const long n = std::strtol(port->c_str(), &end, 10);
        if (port->empty() || *end != '\0' || n < 1 || n > 65535) {
            error = "-p takes a port number from 1 to 65535, not \"" + *port + "\"";
            return false;
        }
        options.port = static_cast<int>(n);
    }
    // With -h the combination checks are skipped, so "-S SCH -h" works whatever other options are
    // given.
    if (options.help)
        return true;
    return checkCombinations(options, port.has_value(), error);
}

} // namespace tarnex
