/* RecordList.h - the library's one list of records: made, placed, changed, found by source and released here */
#pragma once

#include "Placement.h"
#include "Record.h"

#include <string_view>
#include <vector>

namespace pellora {

/* The list and the positions of a walk over it. */
struct RecordList {
    Record *head = nullptr;
    Record *cursor = nullptr;   /* what GetNextRecInfo returns next */
    Record *previous = nullptr; /* what the cursor last passed over */
};

RecordList &records();

/* ---- The reader ---- */

/* Appends a record at the end of the list (the reader builds the list in
   document order this way): every value 0, every text empty. The reader
   then sets its values directly and its texts with storeText; the indexes
   are built anew when next needed. Throws std::bad_alloc. */
Record *appendRecord();

/* Sets a text of a record the reader is filling or converting (one never
   handed out); its notes stay counted as read. The text must be shorter
   than the field's capacity. Throws std::bad_alloc, the text unchanged. */
void storeText(Record &rec, TextField field, std::string_view text);

/* ---- AddRecord ---- */

/* Where a new record of `type` asking for `number` goes. Uses the number
   index when the list is in its shape, else walks; never changes the list. */
Placement placeRecord(char type, int number);

/* A record holding fields, not yet in the list. Throws std::bad_alloc. */
Record *makeRecord(const Fields &fields);

/* Links a record where placeRecord said; a replaced record leaves the list
   (its memory stays until the list is released). */
void linkRecord(Record *rec, const Placement &placement) noexcept;

/* ---- Changes ---- */

/* Gives rec the values and texts of fields, each text shorter than its
   capacity. The indexes follow a changed type, number, deleted bit or
   source file; a changed note no longer counts as read from the file; a
   node handed out for the record shows the change, unless the change was
   taken from that node (fromNode). Throws std::bad_alloc, having changed
   nothing. */
void changeRecord(Record &rec, const Fields &fields, bool fromNode = false);

/* ---- Questions ---- */

/* The records whose source file name has the key (sourceKey), in no
   particular order. The index behind it is built on first use and kept in
   step with every change. Null when memory ran out: walk instead. Valid
   until the list changes. */
const std::vector<Record *> *recordsOfSource(std::string_view key);

/* ---- Release ---- */

/* Gives back every record, text and handed-out node; the list is empty. */
void releaseRecords() noexcept;

} // namespace pellora
