/* RecordList.h - the record list's ownership: placing, linking, releasing and handing out records */
#pragma once

#include "Placement.h"

namespace pellora {

/* Where a new record of `type` asking for `number` goes. Uses the number
   index when the list is in its shape, else walks; never changes the list. */
Placement placeRecord(char type, int number);

/* Links a node where placeRecord said (freeing a replaced record) and keeps
   the bookkeeping in step. */
void linkRecord(rec_Link *node, const Placement &placement) noexcept;

/* Frees every record and forgets the bookkeeping; the list is empty. */
void releaseRecords() noexcept;

/* A record given to a front end, which may change it in place; checked
   against what the index knows before the next add. */
void noteHandedOut(rec_Link *rec) noexcept;
void noteWholeListHandedOut() noexcept;

} // namespace pellora
