/* NumberIndex.h - AddRecord's bookkeeping: runs by type and the numbers in each, so no add walks the list */
#pragma once

#include "LiveNumbers.h"
#include "Placement.h"

#include <map>
#include <vector>

namespace pellora {

/* Describes a list in the shape AddRecord keeps: every type in one run,
   numbers never falling within a run, and a number held at most by one
   live record, which then comes before the deleted records with that
   number. In that shape the walk's answer follows from the numbers alone:
     - an explicit number goes before the first record of the run with a
       number not lower (replacing it when that record is deleted and has
       the number);
     - number 0, in a run whose numbers are all 1 or more, takes the lowest
       number no live record of the run holds and goes after every record
       of the run with a lower number. (In a run that holds a number below
       1, such as a message number stored as a negative one, the walk puts
       number 1 before them all, which leaves the shape: the index cannot
       tell, and the caller walks.)
   Every operation may throw std::bad_alloc; the caller then forgets the
   index and rebuilds it. */
class NumberIndex {
public:
    void clear() { m_runs.clear(); }

    /* Describes the list from its head. Returns false when the list is not in shape (the index is then empty
       and the caller walks). */
    bool rebuild(Record *head);

    /* Where a new record goes; `tail` is the list's last record. False
       when only the walk can tell. */
    bool place(char type, int number, Record *tail, Placement &p) const;

    /* Follows a record linked as `placement` said. */
    void linked(Record *node, const Placement &placement);

    /* Follows a change of the deleted bit of a record the index knows.
       Returns false when the list left the shape (the caller rebuilds). */
    bool deletedChanged(Record *rec, bool deleted);

private:
    struct Holders {         /* the records holding one number, contiguous */
        Record *first;     /* the live one when there is one */
        Record *last;
        bool live;
    };
    struct Run {
        char type;
        Record *first;
        Record *last;
        std::map<int, Holders> numbers;
        LiveNumbers live;
    };

    /* Appends the next record of the list; false when it leaves the shape. */
    bool add(Record *rec);
    Run *findRun(char type);
    const Run *findRun(char type) const;
    /* The record before the run (null when the run starts the list). */
    Record *before(const Run &run) const;

    std::vector<Run> m_runs; /* in list order; a handful of types at most */
};

} // namespace pellora
