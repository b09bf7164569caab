/* XliffDocument.cpp - the XLIFF 1.0 layout, line by line, written from the library state

   A document of one MsgLib record (tabs shown as ">", every line ends in CR LF):

     <?xml version="1.0" encoding="utf-8"?>
     <!DOCTYPE xliff PUBLIC "-//XLIFF//DTD XLIFF//EN" "...xliff.dtd" >
     <xliff version="1.0">
     ><file tool="Kortel" ts="mdb" source-language="en" original="a.xlf" ...>
     >><header> ... counts and the Tran prop ... </header>
     >><body>
     >>><group datatype="MsgLib">
     >>>><trans-unit id="1" maxbytes="0" translate="yes">
     >>>>><source>Disk full</source>
     >>>>><prop-group name="Dev"> ... six props ... </prop-group>
     >>>>><note from="Dev"></note>
     >>>></trans-unit>
     >>></group>
     >></body>
     ></file>
     </xliff>
*/
#include "XliffDocument.h"

#include "CodePages.h"
#include "LibraryState.h"
#include "MsgBuf.h"
#include "XmlEscape.h"
#include "records/PublicNodes.h"
#include "records/RecordList.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace pellora {
namespace {

constexpr std::string_view Eol = "\r\n";

constexpr std::string_view DocumentStart =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" "
    "\"http://www.oasis-open.org/committees/xliff/documents/xliff.dtd\" >\r\n"
    "<xliff version=\"1.0\">\r\n";

constexpr std::string_view CloseXliff = "</xliff>\r\n";
constexpr std::string_view CloseFile = "\t</file>\r\n";
constexpr std::string_view CloseBody = "\t\t</body>\r\n";
constexpr std::string_view CloseGroup = "\t\t\t</group>\r\n";
constexpr std::string_view CloseTransUnit = "\t\t\t\t</trans-unit>\r\n";
constexpr std::string_view ClosePropGroup = "\t\t\t\t\t</prop-group>\r\n";

void appendNumber(std::string &line, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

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
    text.append("\t\t\t\t<count count-type=\"").append(name).append("\">");
    appendNumber(text, value);
    text.append("</count>").append(Eol);
}

const std::string &headerValue(HeaderField field) { return lib().headerText[field]; }

void appendAttribute(std::string &line, std::string_view name, HeaderField field)
{
    line.append(" ").append(name).append("=\"").append(escapeAll(headerValue(field), true)).append("\"");
}

std::string fileStartTag(int toolId)
{
    const bool full = toolId == 1 || toolId == 2 || toolId == 3;
    const std::string_view tool = toolId == 1 ? "Quorlis" : toolId == 2 ? "Kortel" : "Holvane";
    std::string line = "\t<file tool=\"";
    line.append(tool).append("\"");
    if (full)
        line.append(" ts=\"mdb\"");
    appendAttribute(line, "source-language", HdrSourceLanguage);
    if (!headerValue(HdrTargetLanguage).empty())
        appendAttribute(line, "target-language", HdrTargetLanguage);
    appendAttribute(line, "original", HdrOriginal);
    appendAttribute(line, "datatype", HdrDatatype);
    if (full)
        appendAttribute(line, "category", HdrCategory);
    appendAttribute(line, "product-name", HdrProductName);
    appendAttribute(line, "product-version", HdrProductVersion);
    line.append(">").append(Eol);
    return line;
}

std::string headerLines()
{
    const xlfHeader &h = lib().header;
    std::string text = "\t\t<header>\r\n\t\t\t<count-group name=\"Holvane\">\r\n";
    appendCountLine(text, h.countType, h.count);
    if (h.nextCount)
        appendCountLine(text, h.nextCount->countType, h.nextCount->count);
    text.append("\t\t\t</count-group>\r\n\t\t\t<prop-group name=\"Dev\">\r\n");
    text.append("\t\t\t\t<prop prop-type=\"Tran\">")
        .append(escapeAll(headerValue(HdrTran)))
        .append("</prop>\r\n");
    text.append("\t\t\t</prop-group>\r\n\t\t</header>\r\n");
    return text;
}

/* The texts of one record as they go into the file. */
struct RecordTexts {
    std::string source, paramsNotes, note, target;
};

/* Converts one text from its code page into out; an empty text stays empty
   and a code page of 0 means no conversion (no target language). */
bool convert(std::string_view text, int codePage, std::string &out)
{
    if (text.empty()) {
        out.clear();
        return true;
    }
    if (codePage == 0) {
        out.assign(text);
        return true;
    }
    return oemToUtf8(text, codePage, out);
}

/* Code pages of the texts of a record: where they are held, and what the
   file's target language can hold. */
struct Pages {
    int source;     /* the source language's */
    int target;     /* the target language's; 0 = none, targets go out as held */
    int loadedHeld; /* what the targets of loaded records are held in; 0 = UTF-8 */
};

int codePageOfCode(const std::string &code)
{
    for (int id = 0; id <= 27; ++id)
        if (code == GetLangName(id))
            return codePageOf(id);
    return -1;
}

/* A target loaded under another target language: to UTF-8 from the code
   page it is held in, then through the new language's code page, so the
   file holds the same characters wherever the new code page has them. */
bool retarget(std::string_view text, const Pages &pages, std::string &out)
{
    std::string utf8;
    if (pages.loadedHeld == 0)
        utf8.assign(text);
    else if (!oemToUtf8(text, pages.loadedHeld, utf8))
        return false;
    if (pages.target == 0 || utf8.empty()) {
        out = std::move(utf8);
        return true;
    }
    std::vector<char> held(utf8.begin(), utf8.end());
    held.push_back('\0');
    char ignored[3000] = {}; /* the writer's own line reports the failure */
    return textToOem(held.data(), held.size(), pages.target, ignored) &&
           oemToUtf8(held.data(), pages.target, out);
}

bool convertRecord(const Record &rec, const Pages &pages, RecordTexts &texts)
{
    const bool retargeted = (rec.flags & RF_LOADED) && pages.loadedHeld != pages.target;
    return convert(rec.text(TextField::Source), pages.source, texts.source) &&
           convert(rec.text(TextField::ParamsNotes), pages.source, texts.paramsNotes) &&
           convert(rec.text(TextField::Note), pages.source, texts.note) &&
           (retargeted ? retarget(rec.text(TextField::Target), pages, texts.target)
                       : convert(rec.text(TextField::Target), pages.target, texts.target));
}

void appendProp(std::string &text, std::string_view type, std::string_view value)
{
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
        case '\n': out.append(attribute ? "&#10;" : "\n"); break;
        case '\t': out.append(attribute ? "&#9;" : "\t"); break;
        default:
            if (!appendForbiddenControl(out, c))
                out.push_back(c);
            break;
        }
    }
    return out;
}

void addWrittenCounts(const WrittenCounts &counts)
{
    LibraryState &state = lib();
    state.newCount += counts.newCount;
    state.changedCount += counts.changedCount;
    state.unchangedCount += counts.unchangedCount;
}

bool writeWholeDocument(int toolId, OutputFile &out, const std::string &name,
                        std::string_view outcome, WrittenCounts &counts, char *msgBuf)
{
    XliffDocument document(toolId, out);
    const DocumentResult result = document.run(counts);
    if (result == DocumentResult::Empty) {
        appendMsg(msgBuf, "Error: no message was extracted from source file(s).\r\n");
        return false;
    }
    if (result == DocumentResult::ConversionFailed) {
        appendMsg(msgBuf, "Error: OEM to UTF8 conversion failed.\r\n");
        return false;
    }
    document.finish();
    if (!out.close()) {
        appendMsg(msgBuf, "Error: Writing " + name + " failed (" + out.errorText() + "); " +
                              std::string(outcome) + "\r\n");
        return false;
    }
    return true;
}

void XliffDocument::pop()
{
    if (m_pending.empty())
        return;
    m_out.write(m_pending.back());
    m_pending.pop_back();
}

void XliffDocument::finish()
{
    while (!m_pending.empty())
        pop();
}

DocumentResult XliffDocument::run(WrittenCounts &counts)
{
    RecordList &list = records();
    takeInEveryNode();

    m_out.write(DocumentStart);
    push(CloseXliff);
    m_out.write(fileStartTag(m_toolId));
    push(CloseFile);
    m_out.write(headerLines());
    m_out.write("\t\t<body>\r\n");
    push(CloseBody);

    /* Every record's texts go through the conversion, written or not, so a
       text that cannot be converted fails the document as a whole. */
    Pages pages{codePageOf(GetSrcLangID()), 0, 0};
    if (pages.source < 0)
        return DocumentResult::ConversionFailed;
    const std::string &targetLanguage = headerValue(HdrTargetLanguage);
    if (!targetLanguage.empty()) {
        pages.target = codePageOf(GetLangID());
        if (pages.target < 0)
            return DocumentResult::ConversionFailed;
    }
    /* The label may have changed the target language since the file was
       loaded; loaded targets are still in the code page they came with. */
    pages.loadedHeld = pages.target;
    const std::optional<std::string> &loadedTarget = lib().loadedTargetLanguage;
    if (loadedTarget && *loadedTarget != targetLanguage) {
        const std::string &loadedLanguage = *loadedTarget;
        pages.loadedHeld = loadedLanguage.empty() ? 0 : codePageOfCode(loadedLanguage);
        if (pages.loadedHeld < 0)
            return DocumentResult::ConversionFailed;
    }

    list.cursor = list.head;
    list.previous = list.head;
    if (!list.head)
        return DocumentResult::Empty;

    RecordTexts texts;
    std::string unit;
    char openGroup = 0; /* dataType of the group open now, 0 before the first */
    for (Record *rec = list.head; rec; rec = rec->next) {
        list.cursor = rec->next;
        if (!convertRecord(*rec, pages, texts))
            return DocumentResult::ConversionFailed;
        if (!(rec->flags & RF_CURRENT))
            continue;

        if (!(rec->flags & RF_LOADED))
            ++counts.newCount;
        else if (rec->flags & RF_CHANGED)
            ++counts.changedCount;
        else
            ++counts.unchangedCount;

        const char type = rec->dataType;
        const bool switches = (type == 'S' && openGroup == 'M') || (type == 'M' && openGroup == 'S');
        if (openGroup == 0 || switches) {
            if (switches)
                pop();
            m_out.write(type == 'M' ? "\t\t\t<group datatype=\"MsgLib\">\r\n"
                                    : "\t\t\t<group datatype=\"CString\">\r\n");
            push(CloseGroup);
            openGroup = type == 'M' ? 'M' : 'S';
        }

        unit.clear();
        unit.append("\t\t\t\t<trans-unit id=\"");
        appendNumber(unit, rec->msgNum);
        unit.append("\" maxbytes=\"");
        appendNumber(unit, rec->maxBytes);
        unit.append("\" translate=\"").append(rec->translate ? "yes" : "no").append("\">\r\n");
        unit.append("\t\t\t\t\t<source>");
        appendEscapedXml(unit, texts.source);
        unit.append("</source>\r\n");
        if (!texts.target.empty()) {
            unit.append("\t\t\t\t\t<target>");
            appendEscapedXml(unit, texts.target);
            unit.append("</target>\r\n");
        }
        unit.append("\t\t\t\t\t<prop-group name=\"Dev\">\r\n");
        appendProp(unit, "Source file", escapeAll(rec->text(TextField::SourceFile)));
        appendNumberProp(unit, "Line number", rec->lineNum);
        appendNumberProp(unit, "Num params", rec->numParams);
        unit.append("\t\t\t\t\t\t<prop prop-type=\"Params notes\">");
        appendEscapedXml(unit, texts.paramsNotes);
        unit.append("</prop>\r\n");
        appendProp(unit, "Length preceded", rec->lengthPreceded ? "yes" : "no");
        appendProp(unit, "Internal only", rec->internalOnly ? "yes" : "no");
        unit.append(ClosePropGroup);
        unit.append("\t\t\t\t\t<note from=\"Dev\">");
        appendEscapedXml(unit, texts.note);
        unit.append("</note>\r\n");
        unit.append(CloseTransUnit);
        m_out.write(unit);

        list.previous = rec;
    }
    pop();
    return DocumentResult::Written;
}

} // namespace pellora
