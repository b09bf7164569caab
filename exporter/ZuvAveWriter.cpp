/* ZuvAveWriter.cpp - ZUVAve message files: every text written in number order, one end slot */
#include "ExportWork.h"

#include <algorithm>
#include <climits>

using namespace exporter;

namespace {

/* The leading decimal digits of a version ("4.11" gives 4, "beta" 0),
   held at the largest int when there are too many. */
uint32_t versionNumber(const char *version)
{
    long long value = 0;
    for (const char *p = version ? version : ""; *p >= '0' && *p <= '9'; ++p)
        value = std::min<long long>(value * 10 + (*p - '0'), INT_MAX);
    return static_cast<uint32_t>(value);
}

/* Description of 76 bytes; version number, then message count. */
void writeZuvAveHeader(MsgFileImage &image, const HeaderData &data)
{
    writeProductHeader(image, "DOS Client Message File: ", data, versionNumber(data.productVersion),
                       data.messages);
}

} // namespace

int TMsgExp::ZUVAve(int fd, int count, char type, const char *productName, int langId,
                    const char *productVersion, const char *label)
{
    static const Layout layout{118, true, true, &writeZuvAveHeader};
    return writeFile(fd, count, type, layout, productName, langId, productVersion, label);
}
