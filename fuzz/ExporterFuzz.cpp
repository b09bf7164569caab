/* ExporterFuzz.cpp - a loaded XLIFF file of any content exported as TVM, DVSysMsg and ZUVAve with varied flags
 *
 * The input is the XLIFF file. A hash of it picks the flags, their order,
 * the string type when the header names none, and sourceIsReference, so
 * that every mutation also tries other settings.
 *
 * A writer gives every number up to the count its slot, and each number
 * without a record its bad-message text, so an input costs in proportion
 * to the count: under the sanitizers some 4.5 microseconds a number for
 * the three formats, a few times what a seed costs for a thousand numbers,
 * while a trans-unit numbered 38,888,888 ran out of the fuzzer's 2 GB
 * after two minutes. The writers treat a high number as they treat a low
 * one, so a high number finds no fault a low one does not. The target
 * therefore holds the highest record it exports to HighestExported (the
 * records past it are left out, as a writer leaves out those past a
 * count), and the count, as before, to HolesAtTheEnd numbers past that
 * held highest record, so that it never passes HighestExported +
 * HolesAtTheEnd and a header's count past the records still gives holes
 * at the end. A file claiming two billion messages is the writers' 2 GB
 * limit's business, tested on its own.
 */
#include "FuzzSupport.h"
#include "TMsgExp.h"

#include <algorithm>
#include <optional>
#include <strings.h>

namespace {

uint64_t hashOf(const uint8_t *data, size_t size)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

char typeOf(const char *datatype, bool fallbackToMsgLib)
{
    if (datatype && strcasecmp(datatype, "CString") == 0)
        return 'S';
    if (datatype && strcasecmp(datatype, "MsgLib") == 0)
        return 'M';
    return fallbackToMsgLib ? 'M' : 'S';
}

int highestNumber(char type)
{
    int highest = -1;
    Rec_Info *rec = nullptr;
    if (SetFirstRec())
        while (GetNextRecInfo(&rec) && rec)
            if (rec->dataType == type)
                highest = std::max(highest, rec->msgNum);
    return highest;
}

/* The language the console would pick, or -1. */
int languageOf(const TMsgExp &exp, int &sourceIsReference)
{
    if (exp.useTranslation) {
        const int target = GetLangID();
        if (target == LANG_UNKNOWN)
            return -1;
        if (target != LANG_NONE)
            return target;
    }
    const int source = GetSrcLangID();
    if (source != 4)
        sourceIsReference = 0;
    return source;
}

const char *orEmpty(const char *text) { return text ? text : ""; }

/* The highest record number exported; see above. */
constexpr long long HighestExported = 1000;
/* Numbers without records after the highest record, when the header's
   count lies past it. */
constexpr long long HolesAtTheEnd = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static fuzz::MsgBuffer msg;
    const std::string &path = fuzz::scratchFile("exporter.xlf");
    fuzz::putFile(path, std::string_view(reinterpret_cast<const char *>(data), size));
    uint64_t bits = hashOf(data, size);

    fuzz::freshLibrary();
    msg.clear();
    xlfHeader *header = nullptr;
    if (!LoadXliff(path.c_str(), msg.buf) || !GetHeader(&header) || !header) {
        CleanUp();
        return 0;
    }
    const char type = typeOf(header->datatype, bits & 1);
    bits >>= 1;
    const std::optional<int> headerCount = MessageCountOf(*header, type);
    const long long highest = std::min<long long>(highestNumber(type), HighestExported);
    const int count =
        static_cast<int>(std::min<long long>(headerCount.value_or(highest), highest + HolesAtTheEnd));
    static const char flagLetters[] = "%edwbitfn";
    for (int format = 0; format < 3; ++format) {
        TMsgExp exp;
        exp.msgBuf = msg.buf;
        exp.SetWordSizes(MsgFileFormats[format]);
        const unsigned start = bits % 9;
        for (unsigned i = 0; i < 9; ++i, bits >>= 1)
            if (bits & 1)
                exp.ApplyFlag(flagLetters[(start + i) % 9]);
        int sourceIsReference = 1;
        const int langId = languageOf(exp, sourceIsReference);
        if (langId < 0)
            continue;
        exp.sourceIsReference = sourceIsReference;
        msg.clear();
        (exp.*MsgFileFormats[format].write)(fuzz::emptyMemoryFile(), count, type,
                                            orEmpty(header->productName), langId,
                                            orEmpty(header->productVersion), orEmpty(header->tran));
        bits = hashOf(data, size) >> (7 * (format + 1));
    }
    CleanUp();
    return 0;
}
