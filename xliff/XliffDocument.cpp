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
#include "XliffLayout.h"
#include "XmlEscape.h"
#include "records/PublicNodes.h"
#include "records/RecordList.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace pellora {
namespace {

const std::string &headerValue(HeaderField field) { return lib().headerText[field]; }

LayoutHeader layoutHeader()
{
    const xlfHeader &h = lib().header;
    LayoutHeader header;
    header.sourceLanguage = headerValue(HdrSourceLanguage);
    header.targetLanguage = headerValue(HdrTargetLanguage);
    header.original = headerValue(HdrOriginal);
    header.datatype = headerValue(HdrDatatype);
    header.category = headerValue(HdrCategory);
    header.productName = headerValue(HdrProductName);
    header.productVersion = headerValue(HdrProductVersion);
    header.tran = headerValue(HdrTran);
    copyCounts(header, h);
    return header;
}

std::string fileStartTag(int toolId)
{
    const bool full = toolId == 1 || toolId == 2 || toolId == 3;
    const std::string_view tool = toolId == 1 ? "Quorlis" : toolId == 2 ? "Kortel" : "Holvane";
    return fileStartTag(tool, full, layoutHeader());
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

} // namespace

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
    m_out.write(headerLines(layoutHeader()));
    m_out.write(OpenBody);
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
            m_out.write(groupStartLine(type));
            push(CloseGroup);
            openGroup = type == 'M' ? 'M' : 'S';
        }

        unit.clear();
        LayoutUnit u;
        u.msgNum = rec->msgNum;
        u.maxBytes = rec->maxBytes;
        u.translate = rec->translate != 0;
        u.source = texts.source;
        u.target = texts.target;
        u.srcFile = rec->text(TextField::SourceFile);
        u.lineNum = rec->lineNum;
        u.numParams = rec->numParams;
        u.paramsNotes = texts.paramsNotes;
        u.lengthPreceded = rec->lengthPreceded != 0;
        u.internalOnly = rec->internalOnly != 0;
        u.note = texts.note;
        appendTransUnit(unit, u);
        m_out.write(unit);

        list.previous = rec;
    }
    pop();
    return DocumentResult::Written;
}

} // namespace pellora
