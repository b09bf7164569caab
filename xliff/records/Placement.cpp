/* Placement.cpp - the walk over the record list that decides where a new record goes */
#include "Placement.h"

#include "Record.h"

#include <climits>

namespace pellora {
namespace {

Placement insertAfter(Record *after, int number)
{
    Placement p;
    p.after = after;
    p.number = number;
    return p;
}

// The walk stops at the run's first record whose number is not lower. For a run 1,2,4, asking for
// 3 inserts after 2. Asking for 4 is Duplicate if record 4 is live, or Replace of it after 2 if it
// is deleted.
Placement explicitNumber(Record *before, Record *cur, char type, int number)
{
    while (cur && cur->dataType == type && cur->msgNum < number) {
        before = cur;
        cur = cur->next;
    }
    if (!cur || cur->dataType != type || cur->msgNum > number)
        return insertAfter(before, number);
    Placement p;
    p.kind = cur->deleted() ? Placement::Replace : Placement::Duplicate;
    p.after = before;
    p.replaced = cur;
    p.number = number;
    return p;
}

// Numbering starts at 1 and is extended while live numbers rise by one or deleted records repeat
// the last number. For 1,2,2(deleted),3,5 the walk stops at 5, so the new record goes after 3 with
// number 4.
Placement lowestFreeNumber(Record *before, Record *first, char type)
{
    if (first->msgNum != 1 || first->deleted())
        return insertAfter(before, 1);
    Record *last = first;
    int lastNumber = 1;
    // The next record is reread from last, which advances only while the sequence continues.
    for (Record *next = last->next; next && next->dataType == type; next = last->next) {
        const bool continues = next->deleted()
                                   ? next->msgNum == lastNumber
                                   : lastNumber != INT_MAX && next->msgNum == lastNumber + 1;
        if (!continues)
            break;
        lastNumber = next->msgNum;
        last = next;
    }
    // The number 0 is replaced by nextNumber; at INT_MAX none is left.
    Placement p = insertAfter(last, 0);
    if (!nextNumber(lastNumber, p.number))
        p.kind = Placement::NoNumber;
    return p;
}

} // namespace

// Records of other types before the run are skipped. With no run, the walk ends with before at the
// list's last record, so the new run is appended.
Placement walkPlacement(Record *head, char type, int number)
{
    Record *before = nullptr;
    Record *cur = head;
    while (cur && cur->dataType != type) {
        before = cur;
        cur = cur->next;
    }
    if (!cur)
        return insertAfter(before, number != 0 ? number : 1);
    return number != 0 ? explicitNumber(before, cur, type, number)
                       : lowestFreeNumber(before, cur, type);
}

} // namespace pellora
