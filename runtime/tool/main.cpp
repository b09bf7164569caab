/* main.cpp - msgfile, which shows or checks message files as the programs that use libmsgfile read them

     msgfile sample_de.msg                 the header, then one line per message
     msgfile -l de -d app.dvs              a DVSysMsg file in German, written with kortel -em -d
     msgfile --check *.msg                 nothing when every file is sound

   It links libmsgfile alone, as a user's program does. */
#include "Listing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <string>
#include <vector>

namespace {

const char Usage[] =
    "Usage: msgfile [OPTION]... FILE...\n"
    "Shows each message file as the programs that use libmsgfile read it: its\n"
    "header, then one line per message, its text in UTF-8 with C escapes.\n"
    "\n"
    "  -m, --msglib          the file holds message-library messages, numbered\n"
    "                        from 1 (default: C strings, numbered from 0)\n"
    "  -l, --language=LANG   the language of a DVSysMsg file, which names none:\n"
    "                        a code of the language table (de) or its ID (7)\n"
    "  -d, -w, -b, -f, -n    the parameter word sizes the file was written with,\n"
    "                        as kortel -em's flags: DOS, Watcom 386, Borland\n"
    "                        floating point, far or near pointers\n"
    "      --check           show nothing; a file the library refuses, or a\n"
    "                        message it hands out no text for, is an error\n"
    "      --help            show this help\n"
    "      --version         show the version\n"
    "\n"
    "Exit status: 0 when every file was read, 1 when one was refused (the\n"
    "reason on standard error), 2 when the command line is not understood.\n";

int usageError(const std::string &why)
{
    std::fprintf(stderr, "msgfile: %s\n%s", why.c_str(), Usage);
    return 2;
}

/* A help or listing piped into a full disk or a closed reader is no
   success. */
int finishOutput(int result)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "msgfile: cannot write the output: %s\n", std::strerror(errno ? errno : EIO));
        return 1;
    }
    return result;
}

/* LANG: a code of the language table, or an ID of it in decimal; -1 when
   it is neither. */
int languageOf(const char *text)
{
    if (text[0] >= '0' && text[0] <= '9' && std::strlen(text) <= 2) {
        char *end = nullptr;
        const long id = std::strtol(text, &end, 10);
        return *end == '\0' && MsgFileLanguageCode(static_cast<int>(id)) ? static_cast<int>(id) : -1;
    }
    return MsgFileLanguageId(text);
}

} // namespace

int main(int argc, char **argv)
{
    enum { CheckOption = 256, HelpOption, VersionOption };
    const option options[] = {
        {"msglib", no_argument, nullptr, 'm'},
        {"language", required_argument, nullptr, 'l'},
        {"check", no_argument, nullptr, CheckOption},
        {"help", no_argument, nullptr, HelpOption},
        {"version", no_argument, nullptr, VersionOption},
        {nullptr, 0, nullptr, 0},
    };
    msgtool::OpenSettings settings;
    bool check = false;
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":ml:dwbfn", options, nullptr)) != -1;) {
        switch (c) {
        case 'm': settings.stringType = MSGFILE_MSGLIB; break;
        case 'l':
            settings.language = languageOf(optarg);
            if (settings.language < 0)
                return usageError(std::string("-l: \"") + optarg + "\" is no code or ID of the language table");
            break;
        case 'd':
        case 'w':
        case 'b':
        case 'f':
        case 'n': settings.sizeFlags += static_cast<char>(c); break;
        case CheckOption: check = true; break;
        case HelpOption:
            std::fputs(Usage, stdout);
            return finishOutput(0);
        case VersionOption:
            std::printf("msgfile (message tool chain) %s\n", MSGFILE_TOOL_VERSION);
            return finishOutput(0);
        case ':': return usageError(std::string(argv[optind - 1]) + " needs a value");
        default: /* a long option's own value in optopt: one given a value it takes none */
            return usageError(optopt > 0 && optopt < CheckOption
                                  ? std::string("unknown option -") + static_cast<char>(optopt)
                                  : std::string("option not understood: ") + argv[optind - 1]);
        }
    }
    if (optind == argc)
        return usageError("no message file named");
    int result = 0;
    for (int i = optind; i < argc; ++i) {
        if (check) {
            result |= msgtool::checkFile(argv[i], settings, stderr);
        } else {
            if (i > optind)
                std::fputs("\n", stdout);
            result |= msgtool::showFile(argv[i], settings, stdout, stderr);
        }
    }
    return finishOutput(result);
}
