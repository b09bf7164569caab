/* ProductHeader.cpp - the header TVM and ZUVAve files share: magic text, product description, numbers */
#include "ExportWork.h"

#include <string>

namespace exporter {
namespace {

// The magic text and the description together fill bytes 0 to 100. The 22-byte TVM magic leaves a
// 79-byte description, and the 25-byte ZUVAve magic leaves 76.
constexpr size_t DescriptionEnd = 101;

std::string describeProduct(const HeaderData &data, size_t fieldSize)
{
    std::string text = std::string(data.productName ? data.productName : "") + " " +
                       (data.productVersion ? data.productVersion : "") + ", Tran " +
                       (data.label ? data.label : "");
    /* The line feed, 0x1A and one zero byte always fit. */
    const size_t room = fieldSize - 3;
    // With a 79-byte field, room is 76. An 80-byte text is cut to 76 bytes, and the warning quotes
    // the text as it was cut.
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

} // namespace

// After those 101 bytes come 0x1A at byte 101 and four 32-bit words (1, langId, third, fourth), so
// the header ends at byte 118.
void writeProductHeader(MsgFileImage &image, std::string_view magic, const HeaderData &data,
                        uint32_t third, uint32_t fourth)
{
    image.append(magic);
    image.append(describeProduct(data, DescriptionEnd - magic.size()));
    image.append("\x1a");
    image.appendLe32(1);
    image.appendLe32(static_cast<uint32_t>(data.langId));
    image.appendLe32(third);
    image.appendLe32(fourth);
}

} // namespace exporter
