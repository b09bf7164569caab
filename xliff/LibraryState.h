/* LibraryState.h - the library's one process-wide state besides its records: header, counters, loaded file, reader state */
#pragma once

#include "Pellora.h"

#include <optional>
#include <string>
#include <string_view>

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

/* The record list and the walk's cursor are in records/RecordList.h. */
struct LibraryState {
    /* header's string pointers always point into headerText (never null). */
    xlfHeader header{};
    std::string headerText[HeaderFieldCount];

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

} // namespace pellora
