/* TMsgExp.cpp - the exporter's settings: defaults, flags and the format table */
#include "TMsgExp.h"

#include "ExportWork.h"

#include <cctype>
#include <strings.h>
#include <string>

// Each row holds the format name, the progress caption, the four default word sizes (long, double,
// long double, pointer) and the writer. TVM's sizes equal those set by -w, and DVSysMsg's those
// set by -d.
const MsgFileFormat MsgFileFormats[3] = {
    {"TVM", "TVM", 1, 2, 2, 1, &TMsgExp::TVM},
    {"DVSysMsg", "Dravik", 2, 4, 4, 2, &TMsgExp::DVSysMsg},
    {"ZUVAve", "ZUVAve", 2, 1, 1, 2, &TMsgExp::ZUVAve},
};

int FindMsgFileFormat(const char *name)
{
    if (!name)
        return -1;
    for (int i = 0; i < 3; ++i)
        if (strcasecmp(name, MsgFileFormats[i].name) == 0)
            return i;
    return -1;
}

std::optional<int> MessageCountOf(const xlfHeader &header, char type)
{
    if (header.countType == type)
        return header.count;
    if (header.nextCount && header.nextCount->countType == type)
        return header.nextCount->count;
    return std::nullopt;
}

// The destructor is defaulted in this file, where ExportWork is a complete type, because the
// unique_ptr member needs that.
TMsgExp::TMsgExp() : m_work(std::make_unique<exporter::ExportWork>()) {}

TMsgExp::~TMsgExp() = default;

void TMsgExp::SetWordSizes(const MsgFileFormat &format)
{
    longWords = format.longWords;
    doubleWords = format.doubleWords;
    longDoubleWords = format.longDoubleWords;
    pointerWords = format.pointerWords;
}

int TMsgExp::ApplyFlag(char letter)
{
    // The cast keeps bytes above 127 from reaching tolower as negative values. Because of the
    // tolower, 'D' acts as 'd'.
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case '%': doublePercent = 0; break;
    case 'e': numberBadMessages = 1; break;
    // Later flags override earlier ones: -b then -d leaves longDoubleWords at 4, while -d then -b
    // leaves it at 5.
    case 'd': /* DOS sizes and far pointers */
        longWords = 2;
        doubleWords = 4;
        longDoubleWords = 4;
        pointerWords = 2;
        break;
    case 'w': /* Watcom 386 sizes and near pointers */
        longWords = 1;
        doubleWords = 2;
        longDoubleWords = 2;
        pointerWords = 1;
        break;
    case 'b': longDoubleWords = 5; break;
    case 'i': includeInternal = 0; break;
    case 't': useTranslation = 1; break;
    case 'f': pointerWords = 2; break;
    case 'n': pointerWords = 1; break;
    default: return 0;
    }
    return 1;
}

// Returns false so that a caller can end with return fail(...).
bool TMsgExp::fail(std::string_view line)
{
    AppendMsgBuf(msgBuf, std::string(line).c_str());
    errorFlag = 1;
    return false;
}
