/* DvSysMsgWriter.cpp - DVSysMsg message files: a fixed 114-byte header, slots counted from byte 114 */
#include "ExportWork.h"

using namespace exporter;

namespace {

/* The file's first line; the header carries nothing of the product, so it
   is the same in every file. Zero bytes follow it up to offset 107. */
constexpr std::string_view DvSysMsgBanner = "Dravik System Message Data File\r\n";
constexpr size_t DvSysMsgBannerField = 107;
constexpr std::string_view DvSysMsgMark{"\x1a\x01\x23\xfa\x02\x01\x00", 7};

void writeDvSysMsgHeader(MsgFileImage &image, const HeaderData &)
{
    static_assert(DvSysMsgBanner.size() < DvSysMsgBannerField);
    image.append(DvSysMsgBanner);
    image.appendZeros(DvSysMsgBannerField - DvSysMsgBanner.size());
    image.append(DvSysMsgMark);
}

} // namespace

int TMsgExp::DVSysMsg(int fd, int count, char type, const char *productName, int langId,
                      const char *productVersion, const char *label)
{
    static const Layout layout{114, false, false, &writeDvSysMsgHeader};
    return writeFile(fd, count, type, layout, productName, langId, productVersion, label);
}
