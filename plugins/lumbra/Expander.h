/* Expander.h - a value template expanded into the text of one entry */
#pragma once

#include "LumbraState.h"

#include <string>
#include <string_view>

namespace lumbra {

/* Where and why an expansion stopped. */
struct ExpansionFault {
    int status = StatusOk;
    size_t position = 0; /* 1-based: the character of the template where it was found */
};

/* Expands text into out (emptied first), at most MaxExpandedLength bytes.
   Text is copied; '$' starts an operator:

     $$                  a '$'
     $C  $C(FMT)         the counter                           "%d"
     $N(LO-HI[,FMT])     a random number from LO to HI         "%d"
     $R(LIST[,FMT])      the next value of the value list      "%s"
     $A(NAME[,FMT])      the text of the attribute NAME        "%s"

   "uid: user$C(%04d)" with the counter at 5 gives "user0005". A list not
   known yet is made and loaded here, and its first reference gives
   "<RANDOM>"; an attribute is looked for among those already added.
   Answers 0, a status with fault set (the caller shows it), or -1 when a
   list file cannot be read (message 50 has been sent). */
int expandTemplate(Generation &generation, const LumbraState &state, std::string_view text, std::string &out,
                   ExpansionFault &fault);

} // namespace lumbra
