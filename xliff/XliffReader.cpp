/* XliffReader.cpp - parser callbacks: header, counts, groups, trans-units, props, notes and placeholders

   The callbacks collect the character data of the element being read and
   store it at the element's end tag. For

     <trans-unit id="7" maxbytes="0" translate="yes">
         <source>Disk <x id="1" ts="%s"/> is full</source>

   the record gets msgNum 7, translate 1 and the source
   ` Disk <x id="1" ts="%s" /> is full` (the line break and indentation
   after <source> fold into one space; placeholders keep one spelling). */
#include "XliffReader.h"

#include "CodePages.h"
#include "LibraryState.h"
#include "XliffSyntax.h"
#include "records/RecordList.h"

#include <cstring>
#include <new>
#include <string_view>

namespace pellora {
namespace {


const char *fieldName(TextField field)
{
    switch (field) {
    case TextField::Source: return "source";
    case TextField::Target: return "target";
    case TextField::Note: return "note";
    case TextField::ParamsNotes: return "Params notes";
    case TextField::SourceFile: return "Source file";
    }
    return "";
}

} // namespace

XliffReader::XliffReader() = default;

std::string XliffReader::overlongReport(const Record *rec, TextField field, unsigned long line,
                                        const std::string &length)
{
    return "Error: Msg #" + std::to_string(rec->msgNum) + " at line " + std::to_string(line) +
           ": " + fieldName(field) + " is too long (" + length + " bytes; the field holds " +
           std::to_string(capacityOf(field) - 1) + ").\r\n";
}

unsigned long XliffReader::line() const
{
    return static_cast<unsigned long>(XML_GetCurrentLineNumber(parser()));
}

void XliffReader::reject(const std::string &text)
{
    lib().readerErrorText += text;
    lib().readerError = true;
}

/* Said once: the callbacks of the rest of the line would each say it again. */
void XliffReader::outOfMemory()
{
    if (m_outOfMemory)
        return;
    m_outOfMemory = true;
    reject("Error: Out of memory while reading the file");
}

void XliffReader::clearCollected() { m_collected.clear(); }

void XliffReader::collect(const char *text, size_t len) { m_collected.append(text, len); }

std::string_view XliffReader::collected() const { return m_collected.view(); }

const char *XliffReader::collectedText() { return m_collected.text(); }

void XliffReader::start(const char *name, const char **attrs)
{
    const Element element = m_elements.enter(name);
    if (element == Element::X) {
        if (!m_elements.keepsText())
            return; /* nothing of it is ever stored */
        rebuildPlaceholder(attrs, [this](const char *text, size_t len) { collect(text, len); });
        return;
    }
    clearCollected();

    LibraryState &state = lib();
    if (element == Element::Xliff) {
        for (const char **a = attrs; a[0]; a += 2)
            if (std::strcmp(a[0], "version") == 0 && std::strcmp(a[1], "1.0") != 0) {
                reject("Error: This is not xliff version 1.0");
                return;
            }
    } else if (element == Element::File) {
        static const std::pair<const char *, HeaderField> fileAttributes[] = {
            {"source-language", HdrSourceLanguage}, {"target-language", HdrTargetLanguage},
            {"original", HdrOriginal},               {"datatype", HdrDatatype},
            {"category", HdrCategory},               {"product-name", HdrProductName},
            {"product-version", HdrProductVersion}};
        for (const char **a = attrs; a[0]; a += 2)
            for (const auto &[attribute, field] : fileAttributes)
                if (std::strcmp(a[0], attribute) == 0)
                    setHeaderString(field, a[1]);
    } else if (element == Element::Count) {
        startCount(attrs);
    } else if (element == Element::Group) {
        const int type = groupTypeOf(attrs);
        if (type < 0)
            reject(GroupTypeError);
        else if (type)
            state.groupType = static_cast<char>(type);
    } else if (element == Element::TransUnit) {
        m_current = nullptr;
        ++m_openUnits;
        Record *rec = appendRecord();
        rec->flags = RF_LOADED;
        /* Notes come from the file in stored form. */
        rec->marks = NoteAsRead | ParamsNotesAsRead;
        m_current = rec;
        for (const char **a = attrs; a[0]; a += 2) {
            if (std::strcmp(a[0], "id") == 0)
                rec->msgNum = decimal(a[1]);
            else if (std::strcmp(a[0], "maxbytes") == 0)
                rec->maxBytes = decimal(a[1]);
            else if (std::strcmp(a[0], "translate") == 0)
                rec->translate = std::strcmp(a[1], "yes") == 0 ? 1 : 0;
        }
    } else if (element == Element::Prop) {
        for (const char **a = attrs; a[0]; a += 2)
            markPropTypes(a[1], m_propPending);
    }
}

void XliffReader::startCount(const char **attrs)
{
    xlfHeader &header = lib().header;
    for (const char **a = attrs; a[0]; a += 2) {
        if (std::strcmp(a[0], "count-type") != 0)
            continue;
        const char type = countTypeOf(a[1]);
        const bool first = header.countType == ' ' || header.countType == 0;
        if (!type) {
            reject(std::string(first ? "Error: Invalid of count-type \"" : "Error: Invalid count-type \"") +
                   a[1] + "\" in count tag");
            return;
        }
        if (first) {
            header.countType = type;
        } else {
            auto *second = new CountInfo{type, 0, nullptr};
            delete header.nextCount; /* a header holds at most two counts */
            header.nextCount = second;
        }
    }
}

void XliffReader::end(const char *name)
{
    const Element element = m_elements.leave(name);
    switch (element) {
    case Element::X: return;
    case Element::Prop: endProp(); break;
    case Element::Note: store(TextField::Note, Fold); break;
    case Element::Count: {
        xlfHeader &header = lib().header;
        (header.nextCount ? header.nextCount->count : header.count) = decimal(collectedText());
        break;
    }
    case Element::Source: store(TextField::Source, Fold); break;
    case Element::Target: store(TextField::Target, Fold); break;
    case Element::TransUnit:
        if (m_openUnits > 0)
            --m_openUnits;
        if (m_current)
            m_current->dataType = lib().groupType;
        break;
    default: break;
    }
    clearCollected();
}

void XliffReader::endProp()
{
    const int type = takePendingProp(m_propPending);
    if (type == PropTypeCount)
        return;

    if (type == PropTran) {
        if (m_collected.cut())
            m_overlong.push_back({line(), "Error: Tran at line " + std::to_string(line()) +
                                              " is too long (more than " +
                                              std::to_string(Collection::Limit) + " bytes).\r\n"});
        setHeaderString(HdrTran, collected());
        return;
    }
    if (!m_current)
        return;
    switch (type) {
    case PropSourceFile: store(TextField::SourceFile, AsRead); break;
    case PropLineNumber: m_current->lineNum = decimal(collectedText()); break;
    case PropNumParams: m_current->numParams = decimal(collectedText()); break;
    case PropParamsNotes: store(TextField::ParamsNotes, Fold); break;
    case PropLengthPreceded: m_current->lengthPreceded = collected() == "yes" ? 1 : 0; break;
    case PropInternalOnly: m_current->internalOnly = collected() == "yes" ? 1 : 0; break;
    }
}

/* Stores the collected text into a field of the current record, and
   keeps what the conversion after reading needs to know of it: the notes
   as read, and whether the record's texts are plain. */
void XliffReader::store(TextField field, Folding folding)
{
    if (!m_current)
        return;
    storeText(field, folding);
    if (field == TextField::SourceFile || isPlainText(m_current->text(field)))
        return;
    std::vector<Record *> &records =
        field == TextField::Target ? m_unplain.targets : m_unplain.sourceSide;
    if (records.empty() || records.back() != m_current)
        records.push_back(m_current);
}

/* A text that fits is stored at once. A longer one waits for the
   conversion into its code page (the source file name is not converted,
   so it fits or is reported now); a later text for the same field
   replaces it. */
void XliffReader::storeText(TextField field, Folding folding)
{
    const size_t size = capacityOf(field);
    if (!m_pendingIndex.empty()) {
        const auto it = m_pendingIndex.find({m_current, field});
        if (it != m_pendingIndex.end()) {
            m_pending[it->second].rec = nullptr;
            m_pendingIndex.erase(it);
        }
    }
    std::string_view text = collected();
    if (folding == Fold && text.find('\n') != std::string_view::npos) {
        fold(text, m_folded);
        text = m_folded;
    }
    if (m_collected.cut()) {
        pellora::storeText(*m_current, field, {});
        m_overlong.push_back({line(), overlongReport(m_current, field, line(),
                                                     "more than " + std::to_string(Collection::Limit))});
        return;
    }
    if (text.size() < size) {
        pellora::storeText(*m_current, field, text);
        return;
    }
    pellora::storeText(*m_current, field, {});
    if (field == TextField::SourceFile) {
        m_overlong.push_back(
            {line(), overlongReport(m_current, field, line(), std::to_string(text.size()))});
        return;
    }
    m_pendingIndex[{m_current, field}] = m_pending.size();
    m_pending.push_back({m_current, field, line(), std::string(text)});
}

} // namespace pellora
