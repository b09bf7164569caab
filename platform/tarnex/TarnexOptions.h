/* TarnexOptions.h - the host's command line */
#pragma once

#include "SecretText.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnex {

enum class Destination { Ldif, Ldap };

/* Where the password of a simple bind comes from. */
enum class PasswordSource {
    None,
    CommandLine, /* -w PASSWORD */
    File,        /* -y FILE: the file's whole content */
    Terminal     /* -W: asked on the terminal */
};

struct TarnexOptions {
    std::string source;                 /* -S: SCH or LOAD */
    std::optional<std::string> file;    /* -f */
    std::vector<std::string> switches;  /* every other option, for the handler: "c" for -c */
    Destination destination = Destination::Ldif; /* -D */
    std::optional<std::string> output;  /* -o, LDIF only */
    /* The server, LDAP only: -H URI, or -s HOST with -p PORT. */
    std::optional<std::string> uri;     /* -H: ldap://, ldaps:// or ldapi:// */
    std::string host;                   /* -s */
    int port = 389;                     /* -p */
    int startTls = 0;                   /* -Z: 1 asks for StartTLS, -ZZ: 2 requires it */
    std::optional<std::string> bindDn;  /* -d */
    PasswordSource passwordSource = PasswordSource::None;
    platform::SecretText password;           /* -w; -y and -W fill it before the bind */
    std::optional<std::string> passwordFile; /* -y */
    bool saslExternal = false;          /* -Y EXTERNAL */
    bool help = false;                  /* -h */
};

/* Reads the command line. A value follows its option as the next argument
   or joined to it (-f x.sch, -fx.sch). The characters of a -w password are
   blanked in argv once read, so that the process list shows it no longer
   (it did until then: -y and -W keep it out altogether). Answers false
   with a one-line reason in error. */
bool parseOptions(int argc, char **argv, TarnexOptions &options, std::string &error);

/* The host's usage lines, shown after a command line it does not take. */
extern const char UsageText[];
/* What every option means, shown after the usage lines by tarnex -h. */
extern const char OptionsText[];

} // namespace tarnex
