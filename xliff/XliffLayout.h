/* XliffLayout.h - the lines of the XLIFF 1.0 document every writer of the tool chain writes */
#pragma once

#include <string>
#include <string_view>

namespace pellora {

/* Every line ends in CR LF; indentation is tabs. */
constexpr std::string_view DocumentStart =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" "
    "\"http://www.oasis-open.org/committees/xliff/documents/xliff.dtd\" >\r\n"
    "<xliff version=\"1.0\">\r\n";

constexpr std::string_view CloseXliff = "</xliff>\r\n";
constexpr std::string_view CloseFile = "\t</file>\r\n";
constexpr std::string_view OpenBody = "\t\t<body>\r\n";
constexpr std::string_view CloseBody = "\t\t</body>\r\n";
constexpr std::string_view CloseGroup = "\t\t\t</group>\r\n";

/* The header as it is written: the file element's values, the counts and
   the Tran prop. A count whose type is neither 'S' nor 'M' writes no line. */
struct LayoutHeader {
    std::string_view sourceLanguage, targetLanguage, original, datatype, category, productName,
        productVersion, tran;
    char countType = ' ';
    int count = 0;
    bool hasSecondCount = false;
    char secondCountType = ' ';
    int secondCount = 0;
};

/* The counts of a header as read, whose second count (if any) lies behind
   nextCount: a pointer or an optional, with countType and count. */
template <class ReadHeader> void copyCounts(LayoutHeader &header, const ReadHeader &read)
{
    header.countType = read.countType;
    header.count = read.count;
    if (read.nextCount) {
        header.hasSecondCount = true;
        header.secondCountType = read.nextCount->countType;
        header.secondCount = read.nextCount->count;
    }
}

/* The file start tag of a tool. With full, ts="mdb" and the category are
   written; the target language only when it is not empty. */
std::string fileStartTag(std::string_view tool, bool full, const LayoutHeader &header);

/* From <header> to </header>: the count group and the Tran prop group. */
std::string headerLines(const LayoutHeader &header);

/* The group start line of a string type: MsgLib for 'M', CString for any other. */
std::string_view groupStartLine(char dataType);

/* One message as it is written. The texts are as held (UTF-8, no XML
   escapes); escaping happens here. */
struct LayoutUnit {
    int msgNum = 0;
    int maxBytes = 0;
    bool translate = false;
    std::string_view source, target, srcFile;
    int lineNum = 0;
    int numParams = 0;
    std::string_view paramsNotes;
    bool lengthPreceded = false;
    bool internalOnly = false;
    std::string_view note;
};

/* Appends a trans-unit, from its start line to its closing line: source,
   target (only when not empty), the six Dev props, the note. */
void appendTransUnit(std::string &out, const LayoutUnit &unit);

/* Escapes all five XML special characters, placeholders included: header
   values and source file names go into attributes or plain element text.
   A CR becomes a reference, and in an attribute a tab and a line feed as
   well, so that they read back unchanged. */
std::string escapeAll(std::string_view text, bool attribute = false);

} // namespace pellora
