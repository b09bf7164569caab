/* LumbraRun.h - one run of the template load handler */
#pragma once

#include "LumbraState.h"

namespace lumbra {

/* Reads the template fileName and its settings and hands the host one
   entry per object through entries, sending every message to the state's
   callback. Nothing is generated when the template or its settings hold
   any fault. */
void runLumbra(const LumbraState &state, HandlerEntryCallback entries, const char *fileName);

} // namespace lumbra
