/* Password.h - the password of a simple bind: read from a file, or asked on the terminal without echo */
#pragma once

#include "SecretText.h"
#include "TarnexOptions.h"

#include <string>

namespace tarnex {

/* Fills options.password from -y (the file's whole content, a line end
   included) or -W (asked on the terminal); leaves it as it is for -w and
   no password. Answers false after a report line on standard error that
   never shows the password. */
bool takePassword(TarnexOptions &options);

/* The whole content of file name into secret. False with the reason in
   error. */
bool readPasswordFile(const std::string &name, platform::SecretText &secret, std::string &error);

/* Writes prompt to the terminal tty, reads one line from it with echo
   off (the line end not kept) into secret and puts the terminal back as
   it was. False with the reason in error. */
bool askPassword(int tty, const char *prompt, platform::SecretText &secret, std::string &error);

} // namespace tarnex
