/* RecordNode.cpp - the hash that recognises an unchanged note */
#include "RecordNode.h"

namespace pellora {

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
