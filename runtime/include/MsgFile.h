/* MsgFile.h - reading the run-time message files kortel writes (TVM, DVSysMsg, ZUVAve), from C and C++

   A program shows its messages in the user's language in two ways:

     - message_open() once at start, then message_text(number, fallback)
       wherever a text is shown (what samples/src/msg.h's MSG() expands to):

           message_open("/usr/share/myprog", "myprog");    finds myprog_de.msg
           printf(message_text(7, "%s copied by %s\n"), from, to);

       Without message_open(), or with no file for the user's language, the
       program's own text (the fallback) is shown.

     - the calls below, on a message file opened by path (MsgFileOpen).

   A file is checked whole when it is opened: a file that fails is refused
   with one line saying which check failed, at which slot and offset, and no
   text of it is ever handed out. The library starts no thread, installs no
   signal handler and writes nothing to standard output or error. Every call
   takes null pointers and answers as documented (NULL, 0 or -1). */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MSGFILE_API __attribute__((visibility("default")))

/* An open message file: the file mapped read-only, the texts handed out,
   and nothing else. Any number of files may be open at once. */
typedef struct MsgFile MsgFile;

/* The three formats, told apart by the file's first bytes. */
#define MSGFILE_TVM 1
#define MSGFILE_DVSYSMSG 2
#define MSGFILE_ZUVAVE 3

/* The string type the file was written for, which the file does not
   record: C strings are numbered from 0, message-library messages from 1. */
#define MSGFILE_CSTRING 0
#define MSGFILE_MSGLIB 1

/* No language: a DVSysMsg file opened without one hands out its texts as
   stored only. */
#define MSGFILE_NO_LANGUAGE (-1)

/* Every reason the library gives, terminator included, fits this many
   bytes. */
#define MSGFILE_REASON_SIZE 256

/* How many 16-bit parameter words a long, a double, a long double and a
   pointer (or string) took on the program's target when the file was
   written (kortel -em's flags -d, -w, -b, -f, -n, which the file does not
   record). A text whose parameters the translation reorders is read with
   them. Each is 1 to 255. */
typedef struct MsgFileWordSizes {
    int longWords;
    int doubleWords;
    int longDoubleWords;
    int pointerWords;
} MsgFileWordSizes;

/* ---- Opening and closing ---- */

/* Opens and checks the message file at path.
     stringType  MSGFILE_CSTRING or MSGFILE_MSGLIB: how its slots are numbered.
     language    a language ID of the table (0 to 27; MsgFileLanguageId) for
                 a DVSysMsg file, whose header names none; MSGFILE_NO_LANGUAGE
                 for none. TVM and ZUVAve files name their own language, and
                 this value is not used for them.
     sizes       the parameter word sizes; NULL: the format's own (TVM 1, 2,
                 2, 1; DVSysMsg 2, 4, 4, 2; ZUVAve 2, 1, 1, 2), as kortel -em
                 writes without a size flag.
   Returns the open file, which the caller closes with MsgFileClose; NULL
   when the file cannot be read or is refused, with the reason in reason
   (reasonSize bytes, terminator included; MSGFILE_REASON_SIZE always holds
   it whole; reason may be NULL). The reason names the failed check, and
   for a slot its index, its message number and the byte offsets, as in
     "text offset: slot 3 (message 3, byte 130) points to byte 9000, beyond
      the end of the file at byte 300"
   Message numbers are ints, so a file of more slots than an int numbers
   is refused. */
MSGFILE_API MsgFile *MsgFileOpen(const char *path, int stringType, int language,
                                 const MsgFileWordSizes *sizes, char *reason, size_t reasonSize);

/* Unmaps the file and frees every text handed out from it. NULL is
   ignored. */
MSGFILE_API void MsgFileClose(MsgFile *file);

/* ---- What the header says ---- */

/* MSGFILE_TVM, MSGFILE_DVSYSMSG or MSGFILE_ZUVAVE; 0 for NULL. */
MSGFILE_API int MsgFileFormat(const MsgFile *file);

/* The language ID of the texts: the header's (TVM, ZUVAve) or the one
   given when opening (DVSysMsg); MSGFILE_NO_LANGUAGE when none is known. */
MSGFILE_API int MsgFileLanguage(const MsgFile *file);

/* The product description of a TVM or ZUVAve header ("SERVER 5.0, Tran
   1.0"), as stored; "" for a DVSysMsg file, NULL for NULL. Valid until
   MsgFileClose. */
MSGFILE_API const char *MsgFileDescription(const MsgFile *file);

/* The message numbers the file holds: count numbers from first (0 for C
   strings, 1 for message-library messages). MsgFileFirstNumber answers -1
   and MsgFileCount 0 for NULL. */
MSGFILE_API int MsgFileFirstNumber(const MsgFile *file);
MSGFILE_API int MsgFileCount(const MsgFile *file);

/* Copies the parameter word sizes the file is read with into sizes.
   Returns 1, or 0 when an argument is NULL. */
MSGFILE_API int MsgFileGetWordSizes(const MsgFile *file, MsgFileWordSizes *sizes);

/* ---- The messages ---- */

/* Message number's bytes as stored: in the code page of the file's
   language, with its reorder block when it has one, zero-terminated, holes
   included. *length (when length is not NULL) receives the byte count
   without the terminator. NULL when the file has no slot for number. The
   bytes lie in the mapped file and stay valid until MsgFileClose. */
MSGFILE_API const char *MsgFileBytes(const MsgFile *file, int number, size_t *length);

/* 1 when message number is a hole: a bad-message text ("<<< BAD MESSAGE
   >>>", "<<< BAD MESSAGE 7 >>>") or, in a ZUVAve file, an empty text;
   0 when it is not; -1 when the file has no slot for number. */
MSGFILE_API int MsgFileIsHole(const MsgFile *file, int number);

/* Message number as a printf format in UTF-8: its text converted from the
   code page of the file's language. A text whose parameters the
   translation reorders is given with every conversion in POSIX's
   positional form ("%2$s wurde von %1$s kopiert", a '*' width as "*3$",
   "%%" kept), so the arguments are passed in the program's order. NULL when
   the message is missing: no slot, a hole, a reorder block that is no
   permutation of whole parameters by the word sizes, a text that does not
   convert, or no known language; MsgFileReason says which. The text is
   made once and then handed out again, from any number of threads at
   once; it stays valid until MsgFileClose. A format read from a file is
   outside input: check it with MsgFileFormatMatches before it goes to
   printf (message_text does). */
MSGFILE_API const char *MsgFileText(MsgFile *file, int number);

/* Why MsgFileText answers NULL for number, in one line (at most
   MSGFILE_REASON_SIZE bytes); NULL when it answers a text, or for a NULL
   file. Valid until MsgFileClose. */
MSGFILE_API const char *MsgFileReason(MsgFile *file, int number);

/* 1 when the printf format text takes the same arguments as reference: as
   many, and at each position one of the same kind (int, unsigned and char
   values, long, long long, intmax_t, size_t, ptrdiff_t, double, long
   double, char *, wchar_t *, void *, the int * of %n in each size...), a
   '*' width or precision counting as an int, in sequential or positional
   form. 0 when they differ, or when either is NULL or holds a conversion
   printf does not define or mixes the two forms. A text that passes can be
   given to printf with the arguments written for reference. */
MSGFILE_API int MsgFileFormatMatches(const char *text, const char *reference);

/* ---- The language table ---- */

/* The code of a language ID ("de" for 7), or NULL outside 0 to 27. */
MSGFILE_API const char *MsgFileLanguageCode(int language);
/* The ID of a code, compared exactly ("de" is 7, "DE" none), or -1. */
MSGFILE_API int MsgFileLanguageId(const char *code);
/* The OEM code page the texts of a language are stored in (850 for 7), or
   -1 outside 0 to 27. */
MSGFILE_API int MsgFileCodePage(int language);

/* ---- The program's messages ---- */

/* Finds the message file of the user's language and opens it for
   message_text: DIRECTORY/BASE_CODE.msg, numbered as C strings, CODE a code
   of the language table taken from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
   as gettext reads them (de_DE.UTF-8 gives de, pt_BR pt, he_IL iw, el_GR
   gr, nb_NO no; fr_CA, pt_PT, zh_TW and uk_UA are codes of their own, and
   fall back to the language's code when the table has one: fr_CA tries fr
   next). The locale C or POSIX, or no variable set, means the program's
   own texts. Each candidate of LANGUAGE's list is tried in turn; a file
   that is refused is passed over like one that is not there.
   Returns 1 when a file is open for message_text, 0 when there is none for
   the user's language (the fallbacks stand), -1 when every file found was
   refused (MsgFileOpen on it gives the reason). Call it once at start,
   before other threads call message_text; a later call opens anew, and the
   texts handed out before stay valid until MsgFileCloseMessages. */
MSGFILE_API int message_open(const char *directory, const char *base_name);

/* The text of message number in the file message_open opened, as a
   printf format in UTF-8 (MsgFileText), when there is one and it takes the
   same arguments as fallback (MsgFileFormatMatches); else fallback itself.
   Safe to call from any number of threads at once. The text stays valid
   until MsgFileCloseMessages, or the end of the process. */
MSGFILE_API const char *message_text(int number, const char *fallback);

/* Closes every file message_open opened; message_text then answers the
   fallbacks. Every text message_text handed out before becomes invalid: call
   it only when no other thread uses message_text or its texts. */
MSGFILE_API void MsgFileCloseMessages(void);

#ifdef __cplusplus
}
#endif
