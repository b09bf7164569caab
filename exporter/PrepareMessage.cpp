/* PrepareMessage.cpp - the text one message number gets: its record's text, a shared text, or a bad-message text */
#include "ExportWork.h"
#include "TranslationResolver.h"
#include "TextConversions.h"

#include <charconv>
#include <cstring>
#include <string>

using namespace exporter;

namespace {

/* The capacities the exporter's texts always had: a converted source or
   translation of 1,999 bytes, a written text of 3,999. Run-time loaders
   were built for texts no longer than these, so a longer one is refused
   rather than cut. */
constexpr size_t MaxConvertedText = 1999;
constexpr size_t MaxWrittenText = 3999;

// Names which text passed its limit, the limit and the message number, ending in CR LF like the
// other errors.
std::string tooLong(int msgNum, const char *which, size_t limit)
{
    return "Error: Message #" + std::to_string(msgNum) + " is too long to export: its " + which +
           " text holds more than " + std::to_string(limit) + " bytes.\r\n";
}

} // namespace

bool TMsgExp::writesTranslation(const RecordFields &rec) const
{
    // An empty target falls back to the source even when translation is used and the record is
    // marked for translation.
    return useTranslation && rec.translate && rec.target[0] != '\0';
}

// Records come in rising number order. A loop number below the record's number is a gap, so it
// gets a bad message and the record is kept. With records 1 and 3, number 2 sees 3 and is bad, and
// 3 then takes its record. A number above the record's number means the record's number came
// twice.
bool TMsgExp::prepareMessage(long long number, std::string_view written, Prepared &out)
{
    const RecordFields &rec = curFields;
    const int msgNum = rec.msgNum;
    if (number < msgNum)
        return badMessage(number, false, out);
    if (number > msgNum)
        return fail("Error: Message #" + std::to_string(msgNum) + " is duplicated\r\n");

    ExportWork &work = *m_work;
    const std::string_view source = rec.source;
    const std::string_view target = rec.target;
    std::string_view native = source;
    if (sourceIsReference) {
        if (!toNativeText(source, work.native, work.scratch))
            return fail("Error: Could not convert XLIFF string spec into source string.\r\n");
        if (work.native.size() > MaxConvertedText)
            return fail(tooLong(msgNum, "source", MaxConvertedText));
        native = work.native;
    }
    // Converted before the internal-only check, so a text that cannot convert stops the export
    // even when its message is then left out.
    if (!toNumberedText(sourceIsReference ? target : source, work.numbered, work.scratch))
        return fail("Error: Could not convert XLIFF string spec into translation string.\r\n");

    // An excluded internal message becomes a bad message but uses up its record, so the loop moves
    // to the next one.
    if (rec.internalOnly && !includeInternal)
        return badMessage(number, true, out);

    std::string_view text = native;
    // When the source is the reference and no translation is written, the native source is
    // written; otherwise the numbered text is.
    if (writesTranslation(rec) || !sourceIsReference) {
        if (work.numbered.size() > MaxConvertedText)
            return fail(tooLong(msgNum, sourceIsReference ? "translated" : "source", MaxConvertedText));
        text = work.numbered;
        // With parameters, the numbered text is resolved against the native source into the
        // written text, which has a larger limit.
        if (rec.numParams != 0) {
            const ResolveInput in{work.numbered,
                                  rec.numParams,
                                  msgNum,
                                  sourceIsReference != 0,
                                  native,
                                  source,
                                  {longWords, doubleWords, longDoubleWords, pointerWords},
                                  doublePercent != 0};
            std::string error;
            if (!resolveTranslation(in, work.output, error))
                return fail(error);
            if (work.output.size() > MaxWrittenText)
                return fail(tooLong(msgNum, "written", MaxWrittenText));
            text = work.output;
        }
    }

    out.usedRecord = true;
    out.text = text;
    out.kind = Prepared::NewText;
    // The new text would start at written.size(), the image's current end, so that is the offset
    // cached. A repeat points its slot at the earlier copy and is counted in dupCount. If the
    // cache cannot add a text, caching stops for the rest of the run and later texts are all
    // written anew.
    if (cacheEnabled) {
        if (const auto offset = work.cache.find(text, written)) {
            ++dupCount;
            out.kind = Prepared::CachedText;
            out.offset = *offset;
        } else if (!work.cache.add(text, static_cast<uint32_t>(written.size()))) {
            cacheEnabled = 0;
        }
    }
    return true;
}

bool TMsgExp::badMessage(long long number, bool usedRecord, Prepared &out)
{
    out.usedRecord = usedRecord;
    if (numberBadMessages) {
        numberedBadText(number, m_work->output);
        out.kind = Prepared::NumberedBad;
        out.text = m_work->output;
    } else {
        out.kind = Prepared::PlainBad;
        out.text = {};
    }
    // Number 0, which only 'S' numbering reaches, is not counted in badCount.
    if (number >= 1)
        ++badCount;
    return true;
}

namespace exporter {

void numberedBadText(long long number, std::string &text)
{
    // Twenty-four bytes hold any long long in decimal, sign included, so to_chars always fits.
    char digits[24];
    char *end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.assign("<<< BAD MESSAGE ");
    text.append(digits, static_cast<size_t>(end - digits));
    text.append(" >>>");
}

} // namespace exporter
