/* Placement.h - where AddRecord puts a record, and the walk over the list that decides it */
#pragma once

#include "Record.h"

#include <climits>

namespace pellora {

/* The outcome of the walk for one new record. */
struct Placement {
    enum Kind {
        Insert,    /* link the node after `after` (null: as the new head) */
        Replace,   /* the node takes the place of `replaced`, a deleted record with
                      the same number; `after` is the record before it */
        Duplicate, /* a live record already holds the number */
        NoNumber   /* no number is left above the highest one in use */
    };
    Kind kind = Insert;
    Record *after = nullptr;
    Record *replaced = nullptr;
    int number = 0; /* the record's final number */
};

/* The walk over the list for a record of type `type` asking for `number`
   (0: the lowest free one). The list is not empty.

   Records of one type form one run with ascending numbers. An explicit
   number goes before the first record of its run with a number not lower;
   an equal deleted record is replaced, an equal live one refused. Number 0
   takes 1 when the run does not start with a live 1, else the number after
   the unbroken sequence 1, 2, 3 ... at the run's start. A deleted record
   whose number the live record before it already holds does not break the
   sequence: the number was taken from it earlier in the run, and stopping
   there would hand the next live number out a second time. A type not in
   the list starts a new run at the end.

   This walk is the meaning of AddRecord; the number index gives the same
   answer without walking whenever the list is in the shape it expects. */
Placement walkPlacement(Record *head, char type, int number);

/* The number after n, or false at the top of the int range. */
inline bool nextNumber(int n, int &next)
{
    if (n == INT_MAX)
        return false;
    next = n + 1;
    return true;
}

} // namespace pellora
