/* TarnexOptions.h - the host's command line */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnex {

enum class Destination { Ldif, Ldap };

struct TarnexOptions {
    std::string source;                 /* -S: SCH or LOAD */
    std::optional<std::string> file;    /* -f */
    std::vector<std::string> switches;  /* every other option, for the handler: "c" for -c */
    Destination destination = Destination::Ldif; /* -D */
    std::optional<std::string> output;  /* -o, LDIF only */
    std::string host;                   /* -s, LDAP only */
    int port = 389;                     /* -p */
    std::optional<std::string> bindDn;  /* -d */
    std::optional<std::string> password; /* -w */
    bool help = false;                  /* -h */
};

/* Reads the command line. A value follows its option as the next argument
   or joined to it (-f x.sch, -fx.sch). The password's characters are
   blanked in argv once read, so that the process list does not show it.
   Answers false with a one-line reason in error. */
bool parseOptions(int argc, char **argv, TarnexOptions &options, std::string &error);

/* The host's usage lines. */
extern const char UsageText[];

} // namespace tarnex
