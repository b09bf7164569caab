/* Tolvex.h - the language manager: built-in message tables, sessions, and the numbered argument form */
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOLVEX_API __attribute__((visibility("default")))

/* Results. Every operation answers LM_OK or one of the negative codes. */
#define LM_OK 0
#define LM_BUFFER_TOO_SMALL (-7890) /* the needed length is returned through the length */
#define LM_NOT_FOUND (-7891)        /* no table for the module, or no text for the number */
#define LM_BAD_SESSION (-7892)      /* a null or closed session */
#define LM_BAD_FORMAT (-7893)       /* the text is not in the numbered argument form */
#define LM_BAD_ARGUMENT (-7894)     /* a null pointer, or a table that is not well formed */
#define LM_NO_MEMORY (-7895)

/* The highest argument position a text may name (%s[64]). */
#define LM_MAX_ARGUMENTS 64

/* A module's table of messages as its owner defines it. Messages are
   addressed by their number 1 to count; texts[0] and texts[count + 1] are
   null, and an entry in between may be null (no text for that number).
   Registering copies everything, so the table need not outlive the call. */
typedef struct BuiltInMessageTable {
    const char *moduleName;
    const char *version;
    char language[4]; /* "en" and two zero bytes */
    int32_t reserved; /* 0 */
    int32_t count;
    const char *const *texts; /* count + 2 entries */
} BuiltInMessageTable;

typedef struct LMSessionRecord *LMSession;

/* Registers (or replaces) the table of a module. Answers LM_OK, or
   LM_BAD_ARGUMENT when the name or the table is null or the table names
   another module or a negative count. */
TOLVEX_API int LMRegisterBuiltInMsgTable(const char *moduleName, const BuiltInMessageTable *table);

/* Opens a session on a registered module's messages and stores it in
   *session (null on failure). host is the caller's own handle and is not
   looked at; langId 0 asks for the table's own language, and a language
   without a table of its own falls back to the built-in table. Answers
   LM_OK, LM_NOT_FOUND (module not registered) or LM_BAD_ARGUMENT. */
TOLVEX_API int LMOpenSessionWithLangID(void *host, int langId, const char *moduleName,
                                       LMSession *session);

/* Copies the text of message number into buffer, zero-terminated. *length
   gives the buffer's size in bytes on the way in and the text's length
   (without the zero) on the way out. When the text and its zero do not
   fit, nothing is copied, *length is the text's length and the answer is
   LM_BUFFER_TOO_SMALL. The UTF-8 form gives the text in UTF-8; the plain
   form in the table's own code page (the same bytes for a table in
   English). */
TOLVEX_API int LMRequestMessage(LMSession session, int number, size_t *length, char *buffer);
TOLVEX_API int LMRequestUTF8Message(LMSession session, int number, size_t *length, char *buffer);

/* Formats a text in the numbered argument form into out. A conversion is
   one of %d (int), %x (unsigned int, lower-case hexadecimal), %c (a
   character passed as int; the zero character writes nothing) and %s (a
   zero-terminated string; null writes "(null)"), followed by the
   argument's position in brackets: "%s[2]". %% writes one %. The arguments
   are passed in position order, 1 first, and every position up to the
   highest one named must be named; a position may appear more than once
   with the same kind. Anything else after a % (a width, a flag, another
   conversion, a missing or bad position) makes the text LM_BAD_FORMAT and
   nothing is read from args. The format is never handed to the C library's
   printf family. flags must be 0. *length is in and out as for
   LMRequestMessage; on LM_BUFFER_TOO_SMALL it is the formatted length, so
   a buffer of *length + 1 bytes holds the result. */
TOLVEX_API int LMvFormatMessages(LMSession session, int flags, size_t *length, char *out,
                                 const char *format, va_list args);

/* The kinds of the arguments a text in the numbered form takes, so that a
   caller can check them against what it is about to pass. *count gives
   the room in kinds on the way in and the number of positions on the way
   out; kinds[i] is 's' (string), 'd' (integer: %d or %x) or 'c'
   (character) for position i + 1. Answers LM_OK, LM_BAD_FORMAT (as
   LMvFormatMessages would), or LM_BUFFER_TOO_SMALL. */
TOLVEX_API int LMDescribeFormatArguments(const char *format, char *kinds, size_t *count);

/* Ends a session. A null or unknown session is ignored. */
TOLVEX_API void LMCloseSession(LMSession session);

/* Start and end of a user of the library's process-wide services. They
   count their callers and keep no other state; handle may be null.
   SAL_Cleanup without a matching SAL_Startup answers LM_BAD_ARGUMENT. */
TOLVEX_API int SAL_Startup(void *handle, int flags);
TOLVEX_API int SAL_Cleanup(void *handle);

#ifdef __cplusplus
}
#endif
