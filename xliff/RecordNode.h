/* RecordNode.h - a list node as the library allocates it: the record and what the library remembers of it */
#pragma once

#include "Pellora.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pellora {

/* What the library last saw of a record. Front ends change records in place
   (GetNextRecInfo hands out the stored node), so the number index compares
   these fields with the record before it trusts itself. */
struct Shadow {
    int msgNum;
    char dataType;
    bool deleted;
    /* Set when the reader's conversion took the notes as they came from the
       file; the hashes tell later whether a note was replaced since. */
    bool notesFromFile;
    uint64_t noteHash;
    uint64_t paramsNotesHash;
    /* Where the source index filed the record: its group and place in it. */
    uint32_t sourceGroup;
    uint32_t sourceSlot;
};

/* rec_Link comes first, so a rec_Link* made here is a RecordNode*. Nodes are
   made and freed only by the library's record list (allocateRecord,
   freeRecord); every node in the list is one of these. */
struct RecordNode {
    rec_Link link;
    Shadow shadow;
};

/* A node whose every byte is 0, or null when memory runs out. Zero bytes
   a node is given need not be written: its untouched pages cost nothing
   (RecordArena.cpp). freeRecord takes nodes of allocateRecord only. */
rec_Link *allocateRecord() noexcept;
void freeRecord(rec_Link *rec) noexcept;

/* The list stops growing for a while (a load has read its file): the
   blocks made ahead for it are given back and the helper thread that made
   them ends. Records added later start it again. */
void stopBlocksAhead() noexcept;

inline Shadow &shadowOf(rec_Link *rec) { return reinterpret_cast<RecordNode *>(rec)->shadow; }

inline bool isDeleted(const rec_Link *rec) { return (rec->flags & RF_DELETED) != 0; }

/* The text of a fixed field up to its terminator (or its whole size). */
inline std::string_view fieldText(const char *field, size_t size)
{
    const void *end = std::memchr(field, '\0', size);
    return std::string_view(field, end ? static_cast<size_t>(static_cast<const char *>(end) - field)
                                       : size);
}

uint64_t textHash(std::string_view text);

/* Remembers the record's notes as they are now as the notes read from the
   file: normalisation leaves them alone while they stay so. */
void rememberNotesAsRead(rec_Link *rec);

} // namespace pellora
