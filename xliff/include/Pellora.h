/* Pellora.h - the XLIFF message library: records, header, and every export */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PELLORA_API __attribute__((visibility("default")))

/* Record state bits kept in Rec_Info.flags. */
#define RF_LOADED 0x02  /* the record was read from the XLIFF file */
#define RF_CHANGED 0x04 /* the extractor changed its content in this run */
#define RF_CURRENT 0x08 /* the record is current and will be written */
#define RF_DELETED 0x10 /* not found again in its processed source; number free */

/* Capacities of the text fields, terminator included. */
#define REC_SRCFILE_SIZE 52
#define REC_NOTE_SIZE 2000
#define REC_TEXT_SIZE 4000

/* One message, exchanged by value with the front ends. Texts are
   zero-terminated bytes in the OEM code page of their language while the
   record is held by the library (UTF-8 only inside XLIFF files). */
typedef struct Rec_Info {
    char dataType; /* 'S' CString, 'M' MsgLib */
    int msgNum;    /* unique within dataType; 0 asks AddRecord for a number */
    int translate; /* 1 = translate="yes" */
    char srcFile[REC_SRCFILE_SIZE];
    int lineNum;
    int maxBytes; /* 0 = no limit given */
    int numParams;
    char paramsNotes[REC_NOTE_SIZE];
    char note[REC_NOTE_SIZE];
    char source[REC_TEXT_SIZE];
    char target[REC_TEXT_SIZE]; /* empty = no translation */
    int lengthPreceded;
    int internalOnly;
    int flags; /* RF_ bits */
} Rec_Info;

/* A list node: the fields of Rec_Info in the same order, then the link.
   A rec_Link* may be used as a Rec_Info*; changing a record obtained from
   GetNextRecInfo changes the stored record. */
typedef struct rec_Link {
    char dataType;
    int msgNum;
    int translate;
    char srcFile[REC_SRCFILE_SIZE];
    int lineNum;
    int maxBytes;
    int numParams;
    char paramsNotes[REC_NOTE_SIZE];
    char note[REC_NOTE_SIZE];
    char source[REC_TEXT_SIZE];
    char target[REC_TEXT_SIZE];
    int lengthPreceded;
    int internalOnly;
    int flags;
    struct rec_Link *next; /* null at the end of the list */
} rec_Link;

/* The second count of a header; a header holds at most two counts. */
typedef struct CountInfo {
    char countType; /* 'S', 'M', or ' ' (or 0) for none */
    int count;      /* the highest message number in use for the type */
    struct CountInfo *next;
} CountInfo;

/* The XLIFF file header. The library's own header owns its strings; a
   header a caller builds for CopyHeader may point anywhere (null = empty). */
typedef struct xlfHeader {
    const char *sourceLanguage;
    const char *targetLanguage; /* empty = none */
    const char *original;
    const char *datatype; /* "CString" or "MsgLib" */
    const char *category; /* "TVM", "DVSysMsg" or "ZUVAve" */
    const char *productName;
    const char *productVersion;
    const char *tran;
    char countType; /* first count, same shape as CountInfo */
    int count;
    CountInfo *nextCount;
} xlfHeader;

/* A source file handed to CheckUsage; the caller owns the list. */
typedef struct SrcName {
    const char *name;
    struct SrcName *next;
} SrcName;

/* Language identifiers beyond the table rows 0 to 27. */
#define LANG_NONE 99     /* no target language */
#define LANG_UNKNOWN (-1) /* code not in the table */

/* Tool identifiers for CreateXliff and UpdateXliff. */
#define TOOL_QUORLIS 1
#define TOOL_KORTEL 2
#define TOOL_HOLVANE 3
#define TOOL_HOLVANE_PLAIN 4 /* Holvane without ts and category */

/* ---- Message buffers ----
   Every operation that reports appends zero-terminated lines to a
   caller-owned buffer ("msgBuf"), at the end of the text the buffer holds
   when the line is appended: the caller may empty or rewrite its buffer
   between calls. The library never writes past the size registered for a
   buffer with SetMsgBufSize; a buffer that was never registered is taken
   to hold 3,000 bytes. When a line does not fit, the buffer ends with one
   line saying that later lines were lost. Null buffers are ignored. */

/* Registers msgBuf as holding size bytes, the terminator included, until
   the caller ends the registration with size 0: registrations are never
   dropped by the library, however many there are. A front end registers
   its buffer before the first call that reports and ends the registration
   before it frees the buffer (a later buffer at the same address would
   otherwise count with this one's size). Returns 1; 0 when msgBuf is null
   or the registration could not be stored (memory ran out: the buffer
   then counts as 3,000 bytes). */
PELLORA_API int SetMsgBufSize(char *msgBuf, size_t size);
/* Appends text to msgBuf. Returns 1, or 0 when the text did not fit. */
PELLORA_API int AppendMsgBuf(char *msgBuf, const char *text);

/* ---- Records and library state ----
   One header and one ordered list of records per process. Records of one
   dataType form one run, numbers ascending within it; the run of the first
   record comes first, a new type starts a run at the end. */

/* Resets the state for a new run: header strings empty, countType ' ',
   count 0, no second count, counters 0, no records, reader state cleared.
   Records and a second count still held are freed first. The load-time
   state behaves like the reset one. The loaded file name is kept. */
PELLORA_API void Init(void);
/* Frees the records and the second count; the list is empty afterwards.
   Header strings, the first count and the counters stay. */
PELLORA_API void CleanUp(void);
/* Stores the library's own header in *out (read only: change it through
   CopyHeader). Returns 1; 0 when out is null. */
PELLORA_API int GetHeader(xlfHeader **out);
/* Copies the eight strings of *hdr into the library's header (null becomes
   empty); its counts are not copied. Returns 1; 0 when hdr is null. */
PELLORA_API int CopyHeader(xlfHeader *hdr);
/* Sets the header counts from the records: per run, the number of its last
   current record. Returns 1; 0 with a line in msgBuf when a count cannot be
   set; 0 without a line when there are no records. */
PELLORA_API int PutCountTypeInfo(char *msgBuf);
/* Starts a walk: the cursor goes to the first record. Returns 1, or 0 when
   there are no records. */
PELLORA_API int SetFirstRec(void);
/* Stores the first record in *out without moving the cursor. Returns 1, or
   0 (leaving *out alone) when there are no records or out is null. */
PELLORA_API int GetFirstLink(rec_Link **out);
/* Stores the record under the cursor in *out and moves on. Returns 1; at
   the end stores null and returns 0. The record is the stored one: changes
   made through the pointer change the list's record. AddRecord ends a walk.
   A record's dataType, msgNum and RF_DELETED may be changed this way, but
   such changes are best left to the library (AddRecord decides numbers from
   them). The library follows a change of those or of srcFile
   (CheckDeletedMessage finds a source's records by it) made before the
   next AddRecord or CheckDeletedMessage. */
PELLORA_API int GetNextRecInfo(Rec_Info **out);
/* Copies *rec into the list. msgNum 0 takes the lowest number no live
   record of its dataType holds (1 when the type is new, or the number of a
   deleted record, which then stays behind the new one); an explicit number
   goes in its place in the run, replacing a deleted record with that
   number. On success writes the final number into rec->msgNum and returns
   1. Returns 0, with lines in msgBuf and the list unchanged, when the
   number is held by a live record ("Error: New record could not be
   added.\r\n" then "       MsgNum #N already exist.\r\n"), when memory runs
   out, when rec is null, or when a text of rec has no terminator within
   its field (a line naming the text and the message, then the could-not-
   be-added line): texts are never cut. */
PELLORA_API int AddRecord(Rec_Info *rec, char *msgBuf);

/* ---- XLIFF files ---- */
PELLORA_API int LoadXliff(const char *fileName, char *msgBuf);
PELLORA_API int CreateXliff(int toolId, const char *fileName, char *msgBuf);
/* Sets RF_CURRENT on every record (all not 0), or on the records of the
   sources not in list: records belong to a source when their srcFile
   equals its base name on the first 50 characters, letter case aside. */
PELLORA_API void CheckUsage(int all, SrcName *list);
/* After one source was processed: sets RF_DELETED on its records that lack
   RF_CURRENT and RF_DELETED, and counts them. Costs about the records of
   that source (the records are indexed by source on first use). */
PELLORA_API void CheckDeletedMessage(const char *srcPath);
PELLORA_API int UpdateXliff(int toolId, int labelOnly, char *msgBuf);

/* ---- Languages ----
   Identifiers 0 to 27 name the rows of the language table (code as written
   in XLIFF, compared exactly, case included, and the OEM code page texts
   are held in). */

/* The row of the header's targetLanguage; LANG_NONE when it is empty,
   LANG_UNKNOWN when no row has that code. */
PELLORA_API int GetLangID(void);
/* The row of the header's sourceLanguage, or LANG_UNKNOWN (also when empty). */
PELLORA_API int GetSrcLangID(void);
/* The code of row id ("de", "zh_TW"), or "BAD" for any other id. The text
   is constant and belongs to the library. */
PELLORA_API const char *GetLangName(int id);

/* ---- Text normalisation ----
   All work in place on zero-terminated texts. None writes past the buffer
   it is given or assumes; a text that would outgrow it is refused or cut
   as each says. Null texts are ignored. */

/* The capacities InsertBrackets assumes for specsOut and warnOut,
   terminator included. */
#define INSERTBRACKETS_SPECS_SIZE 4000
#define INSERTBRACKETS_WARN_SIZE 4000

/* Replaces every printf conversion specification of text by a numbered
   placeholder <x id="N" ts="SPEC" /> (N from 1; "%%" is no specification).
   text must lie in a buffer of at least REC_TEXT_SIZE bytes, and the result
   stays within REC_TEXT_SIZE - 1 characters: when the placeholders would
   not fit, or would be more than 99, none is made, the text stays as it is
   and warnOut says why. specsOut receives the specifications made
   placeholders, comma-separated; warnOut the unrecognised ones
   ("Unrecognizable Parameter spec(s);  \"%y\" ,\"%ll\""), a specification
   longer than 255 characters counting as unrecognised. Both are cut with
   "..." at their sizes above; either may be null. *countOut receives the
   placeholders made, *growthOut 0. Returns 0. */
PELLORA_API int InsertBrackets(char *text, char *specsOut, short *countOut, int *growthOut,
                               char *warnOut);
/* Brings every record that is new or changed in this run into stored form:
   placeholders, C escapes, notes on one line with doubled apostrophes and
   "N" parameter references (notes as read from the file are left alone),
   maxBytes at most 1999. Texts stay within 1,999 bytes; a text cut to fit
   is named in a warning line in msgBuf, as are unrecognised
   specifications. */
PELLORA_API void ChangeParmsAndCtrls(char *msgBuf);
/* C escapes for control characters (\n, \t, \x1B ...) and doubled
   backslashes (\h stays). size is the buffer's size; the text is cut at
   size - 1 characters, never inside an escape or a placeholder. Returns 0. */
PELLORA_API int RemoveCtrlChars(char *text, int size);
/* Doubles every apostrophe; cut at size - 1 characters, never between the
   two of a pair. */
PELLORA_API void FixQuotes(char *text, int size);
/* "<1>" and "<12>" (any character but a letter, a space or '>' after the
   '<') become "\"1\"" and "\"12\"". The text keeps its length. */
PELLORA_API void FixParmSpec(char *text);
/* Tabs, line feeds and carriage returns become spaces. */
PELLORA_API void FixNoteChars(char *text);
/* XML escaping for element content ("&quot;", "&amp;", "&apos;", "&lt;",
   "&gt;"); placeholders <x id=... /> stay as they are. text must lie in a
   buffer of at least REC_TEXT_SIZE bytes; when the escaped text would not
   fit REC_TEXT_SIZE - 1 characters the text stays unescaped and whole (the
   library's own writer escapes into a string of any length instead). */
PELLORA_API void ValidateTextToXLF(char *text);

#ifdef __cplusplus
}
#endif
