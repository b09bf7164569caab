/* ProductDescription.cpp - the "name version, Tran label" line of TVM and ZUVAve headers */
#include "ExportWork.h"

#include <string>

namespace exporter {

std::string describeProduct(const HeaderData &data, size_t fieldSize)
{
    std::string text = std::string(data.productName ? data.productName : "") + " " +
                       (data.productVersion ? data.productVersion : "") + ", Tran " +
                       (data.label ? data.label : "");
    /* The line feed, 0x1A and one zero byte always fit. */
    const size_t room = fieldSize - 3;
    if (text.size() > room) {
        text.resize(room);
        const std::string warning = "Warning: The product description is longer than " +
                                    std::to_string(room) + " bytes and was cut to \"" + text +
                                    "\".\r\n";
        AppendMsgBuf(data.msgBuf, warning.c_str());
    }
    text += "\n\x1a";
    text.resize(fieldSize, '\0');
    return text;
}

} // namespace exporter
