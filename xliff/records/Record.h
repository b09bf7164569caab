/* Record.h - one message as the library keeps it: a small fixed part, and its texts at their own lengths */
#pragma once

#include "Pellora.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pellora {

/* The texts of a record, in the order of the public layout. */
enum class TextField : uint8_t { SourceFile, ParamsNotes, Note, Source, Target };
constexpr int TextFieldCount = 5;

/* What the public layout's field holds, terminator included: a text is at
   most one byte shorter. The limits hold for every record the library
   keeps, whichever way it came in. */
constexpr size_t capacityOf(TextField field)
{
    switch (field) {
    case TextField::SourceFile: return REC_SRCFILE_SIZE;
    case TextField::ParamsNotes:
    case TextField::Note: return REC_NOTE_SIZE;
    case TextField::Source:
    case TextField::Target: return REC_TEXT_SIZE;
    }
    return 0;
}

/* The values of a record besides its texts. */
struct RecordValues {
    char dataType = 0;
    int msgNum = 0;
    int translate = 0;
    int lineNum = 0;
    int maxBytes = 0;
    int numParams = 0;
    int lengthPreceded = 0;
    int internalOnly = 0;
    int flags = 0;
};

/* The values and texts of a record, as they are handed in and out. Texts
   are views: shorter than capacityOf, and not terminated. */
struct Fields : RecordValues {
    std::string_view texts[TextFieldCount];

    std::string_view &text(TextField field) { return texts[static_cast<int>(field)]; }
    std::string_view text(TextField field) const { return texts[static_cast<int>(field)]; }
};

/* One record of the list, made in the list's arena (RecordList.h), which
   also holds its texts. Some 112 bytes besides the texts. Read freely;
   change only through changeRecord, which keeps the indexes and a
   handed-out node in step (the reader fills a record it has just
   appended directly). */
struct Record : RecordValues {
    Record *next;
    /* The record in the public layout, once handed out to a caller
       (PublicNodes.h); null before. */
    rec_Link *node;
    /* Zero-terminated; a static "" when empty. */
    const char *texts[TextFieldCount];
    uint16_t lengths[TextFieldCount];
    uint8_t marks; /* Mark bits */
    /* Where the source index filed it (SourceIndex.h). */
    uint32_t sourceGroup;
    uint32_t sourceSlot;

    std::string_view text(TextField field) const
    {
        const int f = static_cast<int>(field);
        return {texts[f], lengths[f]};
    }
    /* The same, zero-terminated. */
    const char *cText(TextField field) const { return texts[static_cast<int>(field)]; }
    bool deleted() const { return (flags & RF_DELETED) != 0; }
};

enum Mark : uint8_t {
    /* The note, or the parameter notes, are as the reader read them from
       the file: in stored form already, so normalisation leaves them
       alone. Cleared when the text is changed. */
    NoteAsRead = 0x01,
    ParamsNotesAsRead = 0x02,
    /* The record's node was handed out since the library last took in
       the changes made through nodes. */
    HandedOutSince = 0x04,
    /* Taken out of the list (replaced by AddRecord); its memory, and its
       node, stay until the list is released. */
    Dropped = 0x08,
};

/* The record's values and texts. */
Fields fieldsOf(const Record &rec);

} // namespace pellora
