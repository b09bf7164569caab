/* PelloraRecords.h - the library's records without the public 12 KB layout, for the tool chain's own programs
 *
 * Pellora.h hands records out as rec_Link nodes of fixed size, made when a
 * record is first handed out. The programs of this tool chain (kortel and
 * the extractor and exporter it shares with the desktop front end) read
 * and change the records through these calls instead, which cost what a
 * record's texts cost and make no node. Both kinds of access may be mixed:
 * a change made through one is seen through the other.
 */
#pragma once

#include "Pellora.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A record of the library's list. Valid until CleanUp, Init or LoadXliff.
   A record AddRecord replaced (a deleted record whose number an added one
   took) stays readable but is no longer in the list. */
typedef struct PelRecord PelRecord;

/* A record's values and texts, in the order of Rec_Info. Texts are
   zero-terminated; a null text reads as empty. A text must be shorter
   than the Rec_Info field of the same name (REC_..._SIZE). */
typedef struct RecordFields {
    char dataType;
    int msgNum;
    int translate;
    const char *srcFile;
    int lineNum;
    int maxBytes;
    int numParams;
    const char *paramsNotes;
    const char *note;
    const char *source;
    const char *target;
    int lengthPreceded;
    int internalOnly;
    int flags;
} RecordFields;

/* The first record of the list, or null when it is empty. The walk's
   cursor (SetFirstRec, GetNextRecInfo) does not move. */
PELLORA_API PelRecord *GetFirstRecord(void);
/* The record after rec, or null at the end of the list or when rec is
   null or no longer in the list. */
PELLORA_API PelRecord *GetNextRecord(const PelRecord *rec);
/* Fills *out with the record's values and texts. The texts belong to the
   library; they stay as they are until the record is changed or released,
   and are never written through. Returns 1; 0 when rec or out is null. */
PELLORA_API int ReadRecord(PelRecord *rec, RecordFields *out);
/* Gives the record the values and texts of *fields, as a change made
   through a handed-out node would (a changed dataType, msgNum or
   RF_DELETED is followed by AddRecord). Returns 1. Returns 0, the record
   unchanged, when a text does not fit its field (a line naming the text
   and the message goes to msgBuf, as AddRecord's), when memory runs out
   ("Error: Out of memory.\r\n"), or when rec or fields is null. */
PELLORA_API int ChangeRecord(PelRecord *rec, const RecordFields *fields, char *msgBuf);
/* AddRecord for *fields: the same numbers, places, refusals and report
   lines. On success writes the final number into fields->msgNum and
   returns 1. */
PELLORA_API int AddRecordFields(RecordFields *fields, char *msgBuf);

#ifdef __cplusplus
}
#endif
