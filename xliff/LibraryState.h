/* LibraryState.h - the library's one process-wide state, shared by its parts */
#pragma once

#include "Pellora.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/* Order of the eight header strings, as in xlfHeader. */
enum HeaderField {
    HdrSourceLanguage,
    HdrTargetLanguage,
    HdrOriginal,
    HdrDatatype,
    HdrCategory,
    HdrProductName,
    HdrProductVersion,
    HdrTran,
    HeaderFieldCount
};

struct LibraryState {
    /* header's string pointers always point into headerText (never null). */
    xlfHeader header{};
    std::string headerText[HeaderFieldCount];

    rec_Link *head = nullptr;
    rec_Link *cursor = nullptr;   /* what GetNextRecInfo returns next */
    rec_Link *previous = nullptr; /* what the cursor last passed over */

    int newCount = 0;
    int changedCount = 0;
    int unchangedCount = 0;
    int deletedCount = 0;

    std::string loadedFileName; /* of the last LoadXliff; UpdateXliff rewrites it */

    /* Reader state that outlives one load: reset only by Init. */
    std::string readerErrorText;
    bool readerError = false;
    char groupType = ' ';
    /* The target language the last load converted the targets into (empty:
       they were kept as UTF-8); unset when nothing was loaded. The writer
       converts loaded targets from it when a label changed the target
       language since. Init unsets it. */
    std::optional<std::string> loadedTargetLanguage;
};

LibraryState &lib();

/* Sets one header string; header's pointer keeps pointing at its text. */
void setHeaderString(HeaderField field, std::string_view value);

/* Records are made and freed only here (appendRecord, AddRecord, CleanUp,
   Init); other parts change their fields but never free or relink them. */

/* Appends an empty record at the end of the list (the reader builds the
   list in document order this way) and returns it. Keeps AddRecord's own
   bookkeeping right. Throws std::bad_alloc when memory runs out. */
rec_Link *appendRecord();

/* Sets RF_DELETED on a record of the list, keeping AddRecord's bookkeeping
   right. The caller counts it. */
void markDeleted(rec_Link *rec);

/* ---- Languages ---- */

/* The OEM code page of a language identifier, or -1 outside 0 to 27. */
int codePageOf(int langId);

/* Converts a zero-terminated UTF-8 text in place to a code page. size is
   the capacity of the field holding it. A character the page lacks becomes
   the page's substitution character. Returns false, the text unchanged,
   after appending the reason to msgBuf. */
bool textToOem(char *text, size_t size, int codePage, char *msgBuf);

/* Converts a zero-terminated text in place from a code page to UTF-8.
   Returns false, without a message, when the conversion fails or the
   result does not fit size (terminator included). */
bool textToUtf8(char *text, size_t size, int codePage);

/* The same conversion into a string of any length (the writer uses it, so
   that no text is cut on its way into the file). */
bool oemToUtf8(std::string_view text, int codePage, std::string &out);

/* The conversion of every record after reading: source, paramsNotes and
   note from the source language, then targets from the target language.
   Returns false after appending its lines to msgBuf. On success it also
   remembers every record's notes as read, so that ChangeParmsAndCtrls
   leaves a note alone unless the run replaced it: the reader calls this
   once the whole list is read. */
bool convertRecordsToOem(char *msgBuf);

/* Whether a text holds only printable ASCII, tabs, line feeds and
   carriage returns: the bytes every page of the language table keeps as
   they are, so that such a text needs no conversion (pageKeepsPlainText
   checks it for a page). */
bool isPlainText(std::string_view text);

/* Whether converting a plain text into or out of the page leaves it as it
   is; false when the page cannot be opened. */
bool pageKeepsPlainText(int codePage);

/* The records of a freshly read list whose texts are not all plain, in
   list order (a record may appear twice): by the source language's texts
   (source, paramsNotes, note) and by target. */
struct UnplainRecords {
    std::vector<rec_Link *> sourceSide;
    std::vector<rec_Link *> targets;
};

/* convertRecordsToOem for the list the reader has just built, visiting
   only the records in `unplain` wherever the pages keep plain texts: every
   other record's texts are plain, and its notes were remembered as read
   (rememberNotesAsRead) when they were stored. The outcome, the lines and
   the point where a failure stops are those of convertRecordsToOem; after
   a failure no note counts as read from the file. */
bool convertLoadedRecordsToOem(const UnplainRecords &unplain, char *msgBuf);

/* The conversion of every record before writing, in the same order.
   Returns false (no message) when a language is unsupported or a text
   fails to convert or would outgrow its field. */
bool convertRecordsToUtf8();

/* ---- Normalisation ---- */

/* XML escaping of element content (the rules of ValidateTextToXLF:
   placeholders <x id=... /> stay as they are) into a string of any length. */
std::string escapeXml(std::string_view text);

/* The same in place, bounded by size. Returns false, leaving the text
   unchanged, when the escaped text would not fit. */
bool escapeXmlText(char *text, size_t size);

} // namespace pellora
