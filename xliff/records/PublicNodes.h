/* PublicNodes.h - records handed out in the public layout, and the changes callers make through them */
#pragma once

#include "Record.h"

namespace pellora {

/* A caller of GetNextRecInfo or GetFirstLink gets a record as a rec_Link
   of some 12 KB. It is made when the record is first handed out, in
   memory of its own that stays until the list is released, and it is the
   same node every time the record is handed out again.

   The caller may change it. The library takes such changes in (a record
   then changes as if changeRecord had been called) before it reads the
   record again:
     - a call that may read any record (AddRecord) takes in the nodes
       handed out since the library last took changes in;
     - a call that reads a known set of records (CheckDeletedMessage, a
       front end's read) takes in their nodes;
     - a call that reads the whole list takes in every node.
   A change the library makes to a record it has handed out is written
   into its node at once. */

/* The record's node, made and filled when first asked. Its next is null
   until the chain is handed out. Null when memory ran out. */
rec_Link *handOut(Record &rec) noexcept;

/* Every record's node, chained in list order, the head's first; records
   linked later join the chain. Null when memory ran out. */
rec_Link *handOutChain() noexcept;

/* Takes in the changes made through the nodes handed out since changes
   were last taken in, through every node, or through one record's node.
   Each may throw std::bad_alloc; the records not yet taken in stay as
   they were, and are taken in next time. */
void takeInHandedOut();
void takeInEveryNode();
void takeIn(Record &rec);

/* Whether any node has been handed out since the list was released. */
bool anyHandedOut();

/* ---- Called by the record list ---- */

/* Makes the node a record linked into the handed-out chain will need, so
   that the linking cannot fail. Returns false when memory ran out. */
bool prepareChainNode(Record &rec) noexcept;

/* Writes the record's values and texts into its node. */
void writeNode(Record &rec) noexcept;

/* Follows a record linked into the list after `after` (null: as its head). */
void nodeLinked(Record &rec, Record *after) noexcept;

/* Gives back every node. */
void releaseNodes() noexcept;

} // namespace pellora
