/* RecordList.cpp - the record list's ownership and the bookkeeping that keeps AddRecord from walking it */
#include "RecordList.h"

#include "LibraryState.h"
#include "NumberIndex.h"
#include "RecordNode.h"
#include "SourceIndex.h"

#include <algorithm>
#include <new>
#include <vector>

namespace pellora {
namespace {

struct Book {
    rec_Link *tail = nullptr;
    size_t count = 0;
    bool indexed = false;  /* the index describes the list */
    bool walkOnly = false; /* the list left the index's shape: walk until it is emptied */
    /* Records handed out since the last add (front ends may change their
       type, number or deleted bit in place); past a list's worth, the whole
       list is checked instead. */
    std::vector<rec_Link *> handedOut;
    bool wholeListHandedOut = false;
    NumberIndex index;

    /* Built when a source's records are first asked for. Records handed
       out since are filed again at the next add or question, as their
       source file name may have changed; past a list's worth, or when the
       whole list was handed out, the index is built anew instead. */
    SourceIndex sources;
    std::vector<rec_Link *> sourcesHandedOut;
};

Book &book()
{
    /* Never destroyed, like the state it keeps in step with. */
    static Book *b = new Book;
    return *b;
}

rec_Link *tail()
{
    Book &b = book();
    if (!b.tail || b.tail->next) {
        b.tail = lib().head;
        while (b.tail && b.tail->next)
            b.tail = b.tail->next;
    }
    return b.tail;
}

void forgetIndex()
{
    Book &b = book();
    b.indexed = false;
    b.index.clear();
}

/* Compares a handed-out record with its shadow. A changed deleted bit is
   followed in place; a changed type or number needs a rebuild. */
bool stillDescribed(rec_Link *rec)
{
    const Shadow &shadow = shadowOf(rec);
    if (rec->dataType != shadow.dataType || rec->msgNum != shadow.msgNum)
        return false;
    return isDeleted(rec) == shadow.deleted || book().index.deletedChanged(rec, isDeleted(rec));
}

void checkHandedOut()
{
    Book &b = book();
    if (b.wholeListHandedOut) {
        for (rec_Link *rec = lib().head; rec && b.indexed; rec = rec->next)
            if (!stillDescribed(rec))
                forgetIndex();
    } else {
        for (rec_Link *rec : b.handedOut)
            if (!stillDescribed(rec)) {
                forgetIndex();
                break;
            }
    }
    b.handedOut.clear();
    b.wholeListHandedOut = false;
}

void prepareIndex()
{
    Book &b = book();
    if (b.indexed)
        checkHandedOut();
    if (!b.indexed) {
        b.handedOut.clear();
        b.wholeListHandedOut = false;
        b.indexed = b.index.rebuild(lib().head);
        b.walkOnly = !b.indexed;
    }
}

void forgetSources() noexcept
{
    Book &b = book();
    b.sources.clear();
    std::vector<rec_Link *>().swap(b.sourcesHandedOut);
}

/* Files again the records handed out since the last look. */
void refileHandedOut()
{
    Book &b = book();
    for (rec_Link *rec : b.sourcesHandedOut)
        b.sources.refile(rec);
    b.sourcesHandedOut.clear();
}

/* Keeps the source index in step with a node linked as placement says. */
void sourcesLinked(rec_Link *node, const Placement &placement) noexcept
{
    Book &b = book();
    if (!b.sources.built())
        return;
    try {
        /* Before a record is freed: none handed out may stay behind. */
        refileHandedOut();
        if (placement.kind == Placement::Replace)
            b.sources.remove(placement.replaced);
        b.sources.add(node);
    } catch (const std::bad_alloc &) {
        forgetSources();
    }
}

} // namespace

Placement placeRecord(char type, int number)
{
    Book &b = book();
    if (!lib().head) {
        forgetIndex();
        b.indexed = true;
        b.walkOnly = false;
        Placement p;
        p.number = number != 0 ? number : 1;
        return p;
    }
    if (!b.walkOnly) {
        try {
            prepareIndex();
        } catch (const std::bad_alloc &) {
            forgetIndex(); /* walk this once; rebuild next time */
        }
    }
    if (b.indexed)
        return b.index.place(type, number, tail());
    return walkPlacement(lib().head, type, number);
}

void linkRecord(rec_Link *node, const Placement &placement) noexcept
{
    Book &b = book();
    LibraryState &s = lib();
    rec_Link *&slot = placement.after ? placement.after->next : s.head;
    sourcesLinked(node, placement);
    if (placement.kind == Placement::Replace) {
        node->next = placement.replaced->next;
        if (b.tail == placement.replaced)
            b.tail = node;
        freeRecord(placement.replaced);
    } else {
        node->next = slot;
        ++b.count;
    }
    slot = node;
    if (!node->next)
        b.tail = node;

    if (node->msgNum < 1) {
        /* Numbers below 1 are outside the index's shape. */
        forgetIndex();
        b.walkOnly = true;
    } else if (b.indexed) {
        try {
            b.index.linked(node, placement);
        } catch (const std::bad_alloc &) {
            forgetIndex();
        }
    }
}

void releaseRecords() noexcept
{
    LibraryState &s = lib();
    for (rec_Link *rec = s.head; rec;) {
        rec_Link *next = rec->next;
        freeRecord(rec);
        rec = next;
    }
    s.head = s.cursor = s.previous = nullptr;
    Book &b = book();
    forgetIndex();
    b.walkOnly = false;
    b.tail = nullptr;
    b.count = 0;
    std::vector<rec_Link *>().swap(b.handedOut);
    b.wholeListHandedOut = false;
    forgetSources();
}

void noteHandedOut(rec_Link *rec) noexcept
{
    Book &b = book();
    if (b.sources.built()) {
        if (b.sourcesHandedOut.size() >= std::max<size_t>(b.count, 64))
            forgetSources();
        else
            try {
                b.sourcesHandedOut.push_back(rec);
            } catch (const std::bad_alloc &) {
                forgetSources();
            }
    }
    if (!b.indexed || b.wholeListHandedOut)
        return;
    if (b.handedOut.size() >= std::max<size_t>(b.count, 64)) {
        noteWholeListHandedOut();
        return;
    }
    try {
        b.handedOut.push_back(rec);
    } catch (const std::bad_alloc &) {
        noteWholeListHandedOut();
    }
}

void noteWholeListHandedOut() noexcept
{
    Book &b = book();
    b.wholeListHandedOut = true;
    b.handedOut.clear();
    forgetSources();
}

rec_Link *appendRecord()
{
    rec_Link *rec = allocateRecord();
    if (!rec)
        throw std::bad_alloc();
    Book &b = book();
    if (rec_Link *last = tail())
        last->next = rec;
    else
        lib().head = rec;
    b.tail = rec;
    ++b.count;
    /* The reader fills the record after this: rebuild at the next add,
       and the source index when next asked. */
    forgetIndex();
    forgetSources();
    return rec;
}

void markDeleted(rec_Link *rec)
{
    if (!rec)
        return;
    rec->flags |= RF_DELETED;
    Book &b = book();
    if (!b.indexed || shadowOf(rec).deleted)
        return;
    try {
        if (!b.index.deletedChanged(rec, true))
            forgetIndex();
    } catch (const std::bad_alloc &) {
        forgetIndex();
    }
}

const std::vector<rec_Link *> *recordsOfSource(std::string_view key)
{
    static const std::vector<rec_Link *> none;
    Book &b = book();
    try {
        if (b.sources.built())
            refileHandedOut();
        else
            b.sources.build(lib().head);
    } catch (const std::bad_alloc &) {
        forgetSources();
        return nullptr;
    }
    const std::vector<rec_Link *> *records = b.sources.recordsOf(key);
    return records ? records : &none;
}

} // namespace pellora
