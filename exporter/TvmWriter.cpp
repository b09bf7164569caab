/* TvmWriter.cpp - TVM message files: 118-byte header, slots counted from byte 118, shared texts */
#include "ExportWork.h"

using namespace exporter;

namespace {

/* Description of 79 bytes; slot count, then 0. */
void writeTvmHeader(MsgFileImage &image, const HeaderData &data)
{
    writeProductHeader(image, "Tervane Message File: ", data, data.messages, 0);
}

} // namespace

int TMsgExp::TVM(int fd, int count, char type, const char *productName, int langId,
                 const char *productVersion, const char *label)
{
    static const Layout layout{118, false, false, &writeTvmHeader};
    return writeFile(fd, count, type, layout, productName, langId, productVersion, label);
}
