/* RecordNode.cpp - allocation of list nodes and the hash that recognises an unchanged note */
#include "RecordNode.h"

#include <cstdlib>

namespace pellora {

rec_Link *allocateRecord() noexcept
{
    /* Not calloc, nor new RecordNode{}: clearing all 12 KB of every record
       cost a large part of reading a file. A text field reads as empty
       once its first byte is 0, so only the field starts and the numbers
       are set; the bytes after a terminator are never read. Both types are
       implicit-lifetime, so malloc's memory holds them. */
    auto *node = static_cast<RecordNode *>(std::malloc(sizeof(RecordNode)));
    if (!node)
        return nullptr;
    rec_Link &rec = node->link;
    rec.dataType = 0;
    rec.msgNum = 0;
    rec.translate = 0;
    rec.srcFile[0] = '\0';
    rec.lineNum = 0;
    rec.maxBytes = 0;
    rec.numParams = 0;
    rec.paramsNotes[0] = '\0';
    rec.note[0] = '\0';
    rec.source[0] = '\0';
    rec.target[0] = '\0';
    rec.lengthPreceded = 0;
    rec.internalOnly = 0;
    rec.flags = 0;
    rec.next = nullptr;
    node->shadow = Shadow{};
    return &rec;
}

void freeRecord(rec_Link *rec) noexcept { std::free(rec); }

uint64_t textHash(std::string_view text)
{
    /* FNV-1a, 64 bits: only compares a note with itself later. */
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void rememberNotesAsRead(rec_Link *rec)
{
    Shadow &shadow = shadowOf(rec);
    shadow.notesFromFile = true;
    shadow.noteHash = textHash(fieldText(rec->note, sizeof rec->note));
    shadow.paramsNotesHash = textHash(fieldText(rec->paramsNotes, sizeof rec->paramsNotes));
}

} // namespace pellora
