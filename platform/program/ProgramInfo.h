/* ProgramInfo.h - the answers every program of the tool chain gives to --version and --help */
#pragma once

#include "ToolchainVersion.h"

namespace toolchain {

/* Answers `PROGRAM --version` and `PROGRAM --help` when either is the first
   argument (whatever follows it): --version prints "PROGRAM (message tool
   chain) VERSION", --help calls printUsage, both on standard output.
   Returns the exit code, 0, or 1 when standard output could not be
   written. Returns -1 when the first argument is neither (or there is
   none): the program reads its command line as it always does. */
int answerVersionOrHelp(int argc, char **argv, const char *program, void (*printUsage)());

} // namespace toolchain
