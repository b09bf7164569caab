/* MessageLoop.cpp - the loop all three writers share: one slot per message number, texts after the slots */
#include "ExportWork.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

using namespace exporter;

namespace {

constexpr std::string_view PlainBadText = "<<< BAD MESSAGE >>>";
constexpr std::string_view TooLarge = "Error: The output file would be larger than 2 GB.\r\n";

} // namespace

int TMsgExp::writeFile(int fd, int count, char type, const Layout &layout, const char *productName,
                       int langId, const char *productVersion, const char *label)
{
    errorFlag = 0;
    dupCount = 0;
    badCount = 0;
    cacheEnabled = 1;
    slotIndex = 0;
    curRec = nullptr;
    firstBadOffset = -1;
    try {
        m_work->cache.clear();
        /* 'S' numbers messages from 0, 'M' from 1. */
        const long long first = type == 'S' ? 0 : 1;
        const long long messages = count >= first ? count - first + 1 : 0;
        const long long slots = messages + (layout.endSlot ? 1 : 0);
        if (layout.slotBase + 4 * slots > MaxFileSize)
            return fail(TooLarge);
        MsgFileImage image;
        /* The header and the slots are known exactly and the texts nearly,
           so the image is made that large at once: grown as it fills, it
           would double, and the first text after the slots of a file of
           millions of numbers would take twice their size and copy them. */
        const size_t known = layout.slotBase + 4 * static_cast<size_t>(slots);
        const size_t texts = expectedTextBytes(count, type, messages, layout);
        image.reserve(std::min(known + texts, MaxFileSize));
        layout.writeHeader(image, {productName, langId, productVersion, label,
                                   static_cast<uint32_t>(messages), msgBuf});
        image.appendZeros(4 * slots);
        if (!runMessageLoop(image, count, type, layout))
            return 0;
        if (!image.writeTo(fd))
            return fail("Error: Unable to write to output file\r\n");
    } catch (const std::bad_alloc &) {
        return fail("Error: Not enough memory to build the output file.\r\n");
    }
    return errorFlag ? 0 : 1;
}

bool TMsgExp::runMessageLoop(MsgFileImage &image, long long count, char type, const Layout &layout)
{
    PelRecord *rec = GetFirstRecord();
    if (!rec)
        return fail("Error: Unable to set to the first record.\r\n");
    for (;; rec = GetNextRecord(rec)) {
        if (!rec || !ReadRecord(rec, &curFields))
            return fail("Error: Unable to get next record.\r\n");
        if (curFields.dataType == type)
            break;
    }
    curRec = rec;

    for (long long number = type == 'S' ? 0 : 1; number <= count; ++number) {
        Prepared prepared;
        if (!prepareMessage(number, image.bytes(), prepared))
            return false;
        fillSlot(image, layout, placeText(prepared, image, layout));
        if (image.size() > MaxFileSize)
            return fail(TooLarge);
        if (prepared.usedRecord && !nextRecord(type) && number != count)
            return fail("Error: Unable to get next record.\r\n");
    }
    if (layout.endSlot)
        fillSlot(image, layout, image.size());
    return true;
}

/* The bytes the texts of messages first to count will take, from one
   walk over the records: each record's text as it is stored, and the
   text of each number without a record. A stored text is mostly longer
   than the text written for it (a placeholder is longer than its
   specification, an escape than its byte), and a text written before is
   not written again, so this is rarely short; it is an estimate all the
   same, and the image still grows past it when needed. */
size_t TMsgExp::expectedTextBytes(long long count, char type, long long messages,
                                  const Layout &layout) const
{
    const long long first = type == 'S' ? 0 : 1;
    long long records = 0;
    size_t bytes = 0;
    RecordFields fields{};
    for (PelRecord *rec = GetFirstRecord(); rec; rec = GetNextRecord(rec)) {
        if (!ReadRecord(rec, &fields) || fields.dataType != type || fields.msgNum < first ||
            fields.msgNum > count)
            continue;
        ++records;
        const bool target = sourceIsReference && writesTranslation(fields);
        bytes += strlen(target ? fields.target : fields.source) + 1;
    }
    const size_t holes = static_cast<size_t>(std::max(messages - records, 0LL));
    if (numberBadMessages) {
        std::string widest;
        numberedBadText(count, widest);
        bytes += holes * (widest.size() + 1);
    } else if (layout.everyTextWritten) {
        bytes += holes; /* empty texts */
    } else if (holes > 0) {
        bytes += PlainBadText.size() + 1; /* written once */
    }
    return bytes;
}

/* The record after curRec. The run of the exported type ends at a record
   of the other type as at the end of the list: exporting it under this
   type's numbers would give the file wrong texts. */
bool TMsgExp::nextRecord(char type)
{
    curRec = GetNextRecord(curRec);
    if (curRec && (!ReadRecord(curRec, &curFields) || curFields.dataType != type))
        curRec = nullptr;
    return curRec != nullptr;
}

/* Writes the prepared text if it needs writing; returns its offset. */
size_t TMsgExp::placeText(const Prepared &prepared, MsgFileImage &image, const Layout &layout)
{
    std::string_view text = prepared.text;
    switch (prepared.kind) {
    case Prepared::NewText:
    case Prepared::NumberedBad:
        break;
    case Prepared::CachedText:
        if (!layout.everyTextWritten)
            return prepared.offset;
        break;
    case Prepared::PlainBad:
        if (layout.everyTextWritten)
            break; /* an empty text */
        if (firstBadOffset >= 0)
            return static_cast<size_t>(firstBadOffset);
        firstBadOffset = static_cast<long long>(image.size());
        text = PlainBadText;
        break;
    }
    const size_t offset = image.size();
    image.append(text);
    image.append(std::string_view("\0", 1));
    return offset;
}

/* The loop fills exactly the slots the header made room for, one per
   message number (and the end slot), so the slot is always in the image. */
void TMsgExp::fillSlot(MsgFileImage &image, const Layout &layout, size_t offset)
{
    image.putLe32(layout.slotBase + static_cast<size_t>(slotIndex),
                  static_cast<uint32_t>(offset - layout.slotBase));
    slotIndex += 4;
}
