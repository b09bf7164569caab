/* TvmWriter.cpp - TVM message files: 118-byte header, slots counted from byte 118, shared texts */
#include "ExportWork.h"

using namespace exporter;

namespace {

/* "Tervane Message File: ", description (79 bytes), 0x1A, 1, language,
   slot count, 0: 118 bytes. */
void writeTvmHeader(MsgFileImage &image, const HeaderData &data)
{
    image.append("Tervane Message File: ");
    image.append(describeProduct(data, 79));
    image.append("\x1a");
    image.appendLe32(1);
    image.appendLe32(static_cast<uint32_t>(data.langId));
    image.appendLe32(data.messages);
    image.appendLe32(0);
}

} // namespace

int TMsgExp::TVM(int fd, int count, char type, const char *productName, int langId,
                 const char *productVersion, const char *label)
{
    static const Layout layout{118, false, false, &writeTvmHeader};
    return writeFile(fd, count, type, layout, productName, langId, productVersion, label);
}
