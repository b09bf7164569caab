/* TemplateReader.h - the two readings of a template file: its attribute lines, then its settings */
#pragma once

#include "LumbraState.h"

namespace lumbra {

/* Reads the attribute lines ("name: value template"), passing over
   settings ('!'), comments ('#') and empty lines, and expands each value
   template once as a test, which loads the value lists it names:

     # users
     !OBJECTCOUNT=10
     sn: $R(names.txt)
     dn: cn=$A(sn),o=test     -> attributes sn and dn, list names.txt

   Every faulty line is shown with a caret and reading goes on. Answers
   the number of faults shown, or -1 when the run must end at once (the
   file or a list file cannot be read, too many attributes, no memory). */
int readTemplate(Generation &generation, const LumbraState &state, const char *fileName);

/* Reads the settings ("!NAME=VALUE") of the same file into generation:
   the counter (1 unless COUNTER is given), the object count, the cycles
   and the unique cycle with its count and duplicate report, and the
   connection settings, which are kept and not used. Answers 0, the number
   of faulty lines, or a status that ended the reading (-1, or 1 when the
   file cannot be opened). */
int readSettings(Generation &generation, const LumbraState &state, const char *fileName);

} // namespace lumbra
