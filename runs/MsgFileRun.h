/* MsgFileRun.h - the steps of the message-file run after the load, shared by the front ends */
#pragma once

#include "FrontEnd.h"

#include <functional>
#include <string>

class TMsgExp;

namespace runs {

/* The XLIFF file is loaded: writes the message file name from its header
   and records. The file is replaced only once the new one is complete; a
   header or flag error leaves it empty, as if it had been created afresh
   before they were read. applyFlags sets the exporter's flags once the
   format's word sizes are set (false ends the run; it reports its own
   reason). Reports the duplicates, the holes and the outcome. Returns 1
   when the file was written, else 0. The caller releases the records. */
int WriteMessageFile(TMsgExp &exporter, const std::string &name, const FrontEnd &fe,
                     const std::function<bool(TMsgExp &)> &applyFlags);

} // namespace runs
