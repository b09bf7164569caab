/* RecordList.h - the record list's ownership: placing, linking, releasing and handing out records */
#pragma once

#include "Placement.h"

#include <string_view>
#include <vector>

namespace pellora {

/* Where a new record of `type` asking for `number` goes. Uses the number
   index when the list is in its shape, else walks; never changes the list. */
Placement placeRecord(char type, int number);

/* Links a node where placeRecord said (freeing a replaced record) and keeps
   the bookkeeping in step. */
void linkRecord(rec_Link *node, const Placement &placement) noexcept;

/* Frees every record and forgets the bookkeeping; the list is empty. */
void releaseRecords() noexcept;

/* The records whose source file name has the key (sourceKey), in no
   particular order, for a question that would otherwise walk the list. The
   index behind it is built on first use and kept in step with every add;
   a record handed out is filed again at the next add or question, so a
   front end may rename a record's source until then. Null when memory ran
   out: walk instead. Valid until the list changes. */
const std::vector<rec_Link *> *recordsOfSource(std::string_view key);

/* A record given to a front end, which may change it in place; checked
   against what the index knows before the next add. */
void noteHandedOut(rec_Link *rec) noexcept;
void noteWholeListHandedOut() noexcept;

} // namespace pellora
