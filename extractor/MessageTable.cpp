/* MessageTable.cpp - deciding whether a found message is ignored, matched or new, and its number
 *
 *   update of main.c holding S5 "a" and S3 "x" at line 10:
 *     MSG("a", 5) in main.c      -> S5 refreshed, 5 written
 *     MSG("a", 5) in other.c     -> new record, lowest free number written
 *     "x" at line 10 of main.c   -> S3 refreshed (file, line and text match)
 *     "x" at line 11 of main.c   -> new record (with -e: S3, text alone matches)
 */
#include "MessageTable.h"

#include "DisregardList.h"
#include "FileCase.h"
#include "MessageIndex.h"
#include "StoredForm.h"

#include <cstring>
#include <string>

namespace {

RecordFields fieldsOf(PelRecord *rec)
{
    RecordFields f{};
    ReadRecord(rec, &f);
    return f;
}

/* Gives the library the record as changed. Only memory can fail here:
   the texts were measured before. */
int changed(TMsgExtr &extr, PelRecord *handle, const RecordFields &rec)
{
    if (!ChangeRecord(handle, &rec, extr.msgBuf))
        throw std::bad_alloc();
    return rec.msgNum;
}

/* A record found again: its line, note and text are brought up to date.
   Returns its number. */
int UpdateRecord(TMsgExtr &extr, PelRecord *handle, const char *text, const std::string &stored,
                 int line, const char *note)
{
    RecordFields rec = fieldsOf(handle);
    char fixed[REC_NOTE_SIZE];
    if (note) {
        /* The note fits: FindOrAddMessage measured it. */
        std::strcpy(fixed, note);
        FixNoteChars(fixed);
        FixQuotes(fixed, static_cast<int>(sizeof fixed));
        FixParmSpec(fixed);
    }
    rec.lineNum = line;
    if (note && std::strncmp(fixed, rec.note, std::strlen(fixed)) != 0) {
        rec.note = note;
        rec.flags |= RF_CHANGED;
    }
    if (stored != rec.source) {
        rec.source = stored.c_str();
        rec.numParams = MessageTraits(text, extr.skipLengthCheck).count;
        /* A changed text loses its translation. */
        rec.target = "";
        if (LooksLengthPreceded(text))
            rec.lengthPreceded = 1;
        /* The limit must admit the text as the program prints it. */
        const int length = static_cast<int>(std::strlen(text));
        if (rec.lengthPreceded) {
            const int first = static_cast<signed char>(text[0]);
            if (rec.maxBytes == 0)
                rec.maxBytes = 256;
            if (rec.maxBytes < first)
                rec.maxBytes = first;
        } else if (rec.maxBytes != 0 && rec.maxBytes < length) {
            rec.maxBytes = length;
        }
        if (rec.maxBytes > 1999)
            rec.maxBytes = 1999;
        rec.flags |= RF_CHANGED;
    }
    rec.flags |= RF_CURRENT;
    return changed(extr, handle, rec);
}

/* A message no record matched: the library numbers it (keep: the number
   given is kept). Returns the number, or -1. */
int AddNewRecord(TMsgExtr &extr, const char *text, int number, bool keep, char type, int line,
                 const char *note)
{
    RecordFields r{};
    const MsgTraits traits = MessageTraits(text, extr.skipLengthCheck);
    const bool translatable = std::strchr(traits.traits, 'T') != nullptr;
    const bool lengthPreceded = std::strchr(traits.traits, 'L') != nullptr;
    const int length = static_cast<int>(std::strlen(text));

    r.dataType = type;
    r.msgNum = keep ? number : 0;
    r.translate = translatable ? 1 : 0;
    r.srcFile = extr.srcName;
    r.lineNum = line;
    r.maxBytes = lengthPreceded ? 255 : (length <= extr.maxLength ? extr.maxLength : 0);
    r.numParams = traits.count;
    r.note = note;
    r.source = text;
    r.lengthPreceded = lengthPreceded ? 1 : 0;
    r.internalOnly = 0;
    r.flags = RF_CURRENT;

    const int handedIn = r.msgNum;
    if (!AddRecordFields(&r, extr.msgBuf)) {
        extr.Report("Error: Duplicate message #" + std::to_string(handedIn) + "\r\n");
        return -1;
    }
    if (type == 'S')
        extr.newMessageInFile = 1;
    return r.msgNum;
}

int FindByNumber(TMsgExtr &extr, const char *text, const std::string &stored, int number,
                 char type, int line, const char *note)
{
    const bool keep = type == 'M';
    MessageIndex::Entry *e = extr.matchIndex->findByNumber(type, number);
    if (!e)
        return AddNewRecord(extr, text, number, keep, type, line, note);
    if (filecase::equalIgnoringCase(fieldsOf(e->rec).srcFile, extr.srcName)) {
        const int found = UpdateRecord(extr, e->rec, text, stored, line, note);
        extr.matchIndex->take(e);
        return found;
    }
    if (!keep)
        return AddNewRecord(extr, text, 0, false, type, line, note);
    extr.Report("Error: Duplicate message #" + std::to_string(number) + "\r\n");
    return -1;
}

int FindByText(TMsgExtr &extr, const char *text, const std::string &stored, char type, int line,
               const char *note)
{
    if (extr.equate) {
        if (MessageIndex::Entry *e = extr.matchIndex->findByText(type, stored)) {
            RecordFields rec = fieldsOf(e->rec);
            rec.lineNum = line;
            rec.flags |= RF_CURRENT;
            const int found = changed(extr, e->rec, rec);
            extr.matchIndex->take(e);
            return found;
        }
    } else if (MessageIndex::Entry *e = extr.matchIndex->findByPlace(extr.srcName, line, stored)) {
        const int found = UpdateRecord(extr, e->rec, text, stored, line, note);
        extr.matchIndex->take(e);
        return found;
    }
    return AddNewRecord(extr, text, 0, false, type, line, note);
}

} // namespace

int FindOrAddMessage(TMsgExtr &extr, const char *text, int number, char type, int line,
                     const char *note)
{
    if (!text || !*text || extractor::isDisregarded(text))
        return number;
    try {
        /* Texts the library would cut are refused here, where the file
           and line can still be named. */
        std::string stored;
        if (std::strlen(text) >= static_cast<size_t>(TMsgExtr::TextBufSize) ||
            !extractor::storedForm(text, stored)) {
            extr.ReportLocated("Error: String in line ", line, " is too long\r\n");
            return -1;
        }
        if (note && std::strlen(note) >= REC_NOTE_SIZE) {
            extr.ReportLocated("Error: Note of the message in line ", line, " is too long\r\n");
            return -1;
        }
        if (!extr.matchIndex || !extr.matchIndex->built())
            extr.BeginMatching();
        if (type == 'M' || number != 0)
            return FindByNumber(extr, text, stored, number, type, line, note);
        return FindByText(extr, text, stored, type, line, note);
    } catch (const std::bad_alloc &) {
        extr.Report("Error: Unable to allocate memory\r\n");
        return -1;
    }
}
