/* Listing.h - a message file shown or checked as libmsgfile reads it, for the msgfile tool */
#pragma once

#include "MsgFile.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace msgtool {

/* How a file is opened: what MsgFileOpen needs and the file does not
   record. sizeFlags holds kortel -em's word-size flags ('d', 'w', 'b',
   'f', 'n') in the order given, applied over the format's own sizes as
   kortel applies them. */
struct OpenSettings {
    int stringType = MSGFILE_CSTRING;
    int language = MSGFILE_NO_LANGUAGE;
    std::string sizeFlags;
};

/* text between double quotes, with C escapes: \n, \t, \" and the like,
   other control bytes in octal (\033), and bytes from 0x80 on as they are
   when the text is UTF-8, else in octal too. */
std::string quoted(std::string_view text, bool utf8);

/* Shows the file at path on out: its header, then one line per message.
   Returns 0, or 1 with the reason on errors when the library refuses the
   file (nothing is written to out then). */
int showFile(const char *path, const OpenSettings &settings, std::FILE *out, std::FILE *errors);

/* Checks the file at path: the library accepts it, and every message that
   is no hole is handed out as a text. Returns 0 silently, or 1 with one
   line a fault on errors. */
int checkFile(const char *path, const OpenSettings &settings, std::FILE *errors);

} // namespace msgtool
