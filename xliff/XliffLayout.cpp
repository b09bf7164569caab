/* XliffLayout.cpp - the XLIFF document's lines: file start tag, header, groups and trans-units */
#include "XliffLayout.h"

#include "XmlEscape.h"

#include <charconv>

namespace pellora {
namespace {

constexpr std::string_view Eol = "\r\n";
constexpr std::string_view CloseTransUnit = "\t\t\t\t</trans-unit>\r\n";
constexpr std::string_view ClosePropGroup = "\t\t\t\t\t</prop-group>\r\n";

// An int of 32 bits needs at most 11 characters ("-2147483648"), so 16 always fits. to_chars
// writes no terminator, so the end pointer it returns bounds the append. The readers parse these
// digits back with decimal.
void appendNumber(std::string &line, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

// This is the inverse of countTypeOf, so a count written here reads back as the same 'S' or 'M'.
// The empty result for any other type is what appendCountLine tests for.
std::string_view countTypeName(char type)
{
    if (type == 'S')
        return "CString";
    if (type == 'M')
        return "MsgLib";
    return {};
}

/* A count line, or nothing at all for a type that is neither S nor M. */
void appendCountLine(std::string &text, char type, int value)
{
    const std::string_view name = countTypeName(type);
    if (name.empty())
        return;
    // For type 'M' and value 12 this writes <count count-type="MsgLib">12</count> after four tabs,
    // then CR LF.
    text.append("\t\t\t\t<count count-type=\"").append(name).append("\">");
    appendNumber(text, value);
    text.append("</count>").append(Eol);
}

void appendAttribute(std::string &line, std::string_view name, std::string_view value)
{
    // Only the value is escaped, in attribute mode; the names passed in are all literals. A value
    // of a"b appends name="a&quot;b" after a blank.
    line.append(" ").append(name).append("=\"").append(escapeAll(value, true)).append("\"");
}

void appendProp(std::string &text, std::string_view type, std::string_view value)
{
    // The value goes in as given. Callers pass text already run through escapeAll, or the literals
    // yes and no, which the reader compares exactly against yes.
    text.append("\t\t\t\t\t\t<prop prop-type=\"")
        .append(type)
        .append("\">")
        .append(value)
        .append("</prop>\r\n");
}

void appendNumberProp(std::string &text, std::string_view type, int value)
{
    text.append("\t\t\t\t\t\t<prop prop-type=\"").append(type).append("\">");
    appendNumber(text, value);
    text.append("</prop>\r\n");
}

} // namespace

std::string escapeAll(std::string_view text, bool attribute)
{
    // The reserve is only a lower bound: each escaped character adds bytes, so "a<b" grows from
    // three bytes to six.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        case '\'': out.append("&apos;"); break;
        /* A parser reads a CR as a line feed, and a tab or line feed in an
           attribute as a blank: written as references they read back as
           they were. */
        case '\r': out.append("&#13;"); break;
        // In element text, a line feed or tab is parsed back as itself, so only attributes need
        // the references.
        case '\n': out.append(attribute ? "&#10;" : "\n"); break;
        case '\t': out.append(attribute ? "&#9;" : "\t"); break;
        default:
            // Every other byte is offered to appendForbiddenControl first, and is copied unchanged
            // only when that call returns false.
            if (!appendForbiddenControl(out, c))
                out.push_back(c);
            break;
        }
    }
    return out;
}

std::string fileStartTag(std::string_view tool, bool full, const LayoutHeader &header)
{
    // The tool name is written without escaping; every other value goes through appendAttribute.
    // An empty value still gives its attribute with an empty string, except target-language, which
    // is left out.
    std::string line = "\t<file tool=\"";
    line.append(tool).append("\"");
    if (full)
        line.append(" ts=\"mdb\"");
    appendAttribute(line, "source-language", header.sourceLanguage);
    if (!header.targetLanguage.empty())
        appendAttribute(line, "target-language", header.targetLanguage);
    appendAttribute(line, "original", header.original);
    appendAttribute(line, "datatype", header.datatype);
    if (full)
        appendAttribute(line, "category", header.category);
    appendAttribute(line, "product-name", header.productName);
    appendAttribute(line, "product-version", header.productVersion);
    line.append(">").append(Eol);
    return line;
}

std::string headerLines(const LayoutHeader &header)
{
    // The count-group is always written, and stays empty when no count type is 'S' or 'M'. The
    // Tran text is escaped in element mode.
    std::string text = "\t\t<header>\r\n\t\t\t<count-group name=\"Holvane\">\r\n";
    appendCountLine(text, header.countType, header.count);
    if (header.hasSecondCount)
        appendCountLine(text, header.secondCountType, header.secondCount);
    text.append("\t\t\t</count-group>\r\n\t\t\t<prop-group name=\"Dev\">\r\n");
    text.append("\t\t\t\t<prop prop-type=\"Tran\">").append(escapeAll(header.tran)).append("</prop>\r\n");
    text.append("\t\t\t</prop-group>\r\n\t\t</header>\r\n");
    return text;
}

std::string_view groupStartLine(char dataType)
{
    // Any type but 'M', including 0 or a blank, gives a CString group.
    return dataType == 'M' ? "\t\t\t<group datatype=\"MsgLib\">\r\n"
                           : "\t\t\t<group datatype=\"CString\">\r\n";
}

void appendTransUnit(std::string &unit, const LayoutUnit &u)
{
    // The id and maxbytes values are read back with decimal. On reading, translate becomes 1 only
    // for the exact text yes.
    unit.append("\t\t\t\t<trans-unit id=\"");
    appendNumber(unit, u.msgNum);
    unit.append("\" maxbytes=\"");
    appendNumber(unit, u.maxBytes);
    unit.append("\" translate=\"").append(u.translate ? "yes" : "no").append("\">\r\n");
    unit.append("\t\t\t\t\t<source>");
    appendEscapedXml(unit, u.source);
    unit.append("</source>\r\n");
    if (!u.target.empty()) {
        unit.append("\t\t\t\t\t<target>");
        appendEscapedXml(unit, u.target);
        unit.append("</target>\r\n");
    }
    // The six props are written in PropType order, after Tran. Source file goes through escapeAll,
    // while the Params notes go through appendEscapedXml like the source, target and note.
    unit.append("\t\t\t\t\t<prop-group name=\"Dev\">\r\n");
    appendProp(unit, "Source file", escapeAll(u.srcFile));
    appendNumberProp(unit, "Line number", u.lineNum);
    appendNumberProp(unit, "Num params", u.numParams);
    unit.append("\t\t\t\t\t\t<prop prop-type=\"Params notes\">");
    appendEscapedXml(unit, u.paramsNotes);
    unit.append("</prop>\r\n");
    appendProp(unit, "Length preceded", u.lengthPreceded ? "yes" : "no");
    appendProp(unit, "Internal only", u.internalOnly ? "yes" : "no");
    unit.append(ClosePropGroup);
    unit.append("\t\t\t\t\t<note from=\"Dev\">");
    appendEscapedXml(unit, u.note);
    unit.append("</note>\r\n");
    unit.append(CloseTransUnit);
}

} // namespace pellora
