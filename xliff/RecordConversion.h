/* RecordConversion.h - a freshly read list's texts from UTF-8 into the code pages of their languages */
#pragma once

#include <vector>

namespace pellora {

struct Record;

/* The records of a freshly read list whose texts are not all plain
   (isPlainText), in list order (a record may appear twice): by the source
   language's texts (source, paramsNotes, note) and by target. */
struct UnplainRecords {
    std::vector<Record *> sourceSide;
    std::vector<Record *> targets;
};

/* Converts the texts of the list the reader has just built: source,
   paramsNotes and note from UTF-8 into the source language's code page,
   then the targets into the target language's (kept as UTF-8 when the
   header names no target language). Only the records in `unplain` are
   visited wherever the pages keep plain texts as they are; with `unplain`
   null, or where a page does not, every record is. The first failure
   stops the conversion: a language without a code page (two lines in
   msgBuf) or a text that does not convert (the reason in msgBuf); the
   function then returns false. Throws std::bad_alloc. */
bool convertLoadedRecords(const UnplainRecords *unplain, char *msgBuf);

} // namespace pellora
