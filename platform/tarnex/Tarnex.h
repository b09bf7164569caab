/* Tarnex.h - the host program: loads a source handler and applies the entries it produces */
#pragma once

namespace tarnex {

/* Runs the host with its command line (see UsageText) and answers the
   exit status: 0 when every entry was applied and no error was reported,
   1 when an entry failed, the handler reported an error (code -1) or a
   failed record (code 89), or the run could not be done, 2 for a command
   line that is not understood. */
int runTarnex(int argc, char **argv);

} // namespace tarnex
