/* ValueLists.h - value lists: found by name, loaded from their files, and handing out values by their role */
#pragma once

#include "FileCase.h"
#include "LumbraState.h"

#include <string_view>

namespace lumbra {

/* Names of lists and attributes are compared with ASCII letter case
   ignored. */
inline bool sameName(std::string_view a, std::string_view b) { return filecase::equalIgnoringCase(a, b); }

/* The index of the list named name (any case), or -1. */
int findList(const Generation &generation, std::string_view name);

/* Reads list's values from the file its name names: as written, else in
   the template's directory. Every line without its line end is a value;
   empty lines are passed over. Answers false when neither file can be
   read. */
bool loadValueList(ValueList &list, const std::string &templateDirectory);

/* The next value of list (which holds at least one value), by its role:

     random        a value picked at random by the first reference of an
                   entry, the same for the entry's further references
     cycle head    the value at its position for the whole entry; the
                   first reference of an entry moves the position on, and
                   each time it comes back to the first value after the
                   last, the next list of the cycle moves on by one
     cycle member  the value at its position, which only the list before
                   it in the cycle moves
     block         each value for block-size references in a row, then
                   the next, round and round

   With CYCLE=a,b for a of 2 and b of 3 values, a referenced before b,
   successive entries take (a1,b1) (a2,b1) (a1,b2) (a2,b2) (a1,b3) (a2,b3)
   (a1,b1). */
std::string_view nextValue(Generation &generation, ValueList &list);

} // namespace lumbra
