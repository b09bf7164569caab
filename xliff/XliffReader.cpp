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
#include "records/RecordList.h"

#include <climits>
#include <cstring>
#include <new>
#include <string_view>

namespace pellora {
namespace {

/* The most character data kept for one element. Far beyond any field
   (4,000 bytes, up to three UTF-8 bytes each), so only a text that cannot
   fit is ever cut; it keeps a hostile file from growing memory. */
constexpr size_t CollectLimit = 64 * 1024;

/* Prop types in the order a prop's end tag takes them. */
enum PropType { PropTran, PropSourceFile, PropLineNumber, PropNumParams, PropParamsNotes,
                PropLengthPreceded, PropInternalOnly, PropTypeCount };
const char *const PropNames[PropTypeCount] = {"Tran",         "Source file",     "Line number",
                                              "Num params",   "Params notes",    "Length preceded",
                                              "Internal only"};

bool equalsIgnoringCase(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

/* A decimal number as the C library reads one: blanks, a sign, digits,
   anything after them ignored. Values beyond int saturate. */
int decimal(const char *text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value <= INT_MAX)
            value = value * 10 + (*text - '0');
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

/* A line break and the blanks after it become one space. */
void fold(std::string_view text, std::string &out)
{
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out.push_back(text[i]);
            continue;
        }
        out.push_back(' ');
        while (i + 1 < text.size() &&
               (text[i + 1] == '\t' || text[i + 1] == '\n' || text[i + 1] == '\r' || text[i + 1] == ' '))
            ++i;
    }
}

char countTypeOf(const char *value)
{
    if (equalsIgnoringCase(value, "CString"))
        return 'S';
    if (equalsIgnoringCase(value, "MsgLib"))
        return 'M';
    return 0;
}

/* The elements the callbacks act on. */
enum class Element { Other, X, Xliff, File, Count, Group, TransUnit, Prop, Note, Source, Target };

/* One comparison per tag, not a chain of them. */
Element elementOf(const char *name)
{
    struct Known {
        const char *name;
        Element element;
    };
    Known candidate{nullptr, Element::Other};
    switch (name[0]) {
    case 'x':
        candidate = name[1] == '\0' ? Known{"x", Element::X} : Known{"xliff", Element::Xliff};
        break;
    case 'f': candidate = {"file", Element::File}; break;
    case 'c': candidate = {"count", Element::Count}; break;
    case 'g': candidate = {"group", Element::Group}; break;
    case 'p': candidate = {"prop", Element::Prop}; break;
    case 'n': candidate = {"note", Element::Note}; break;
    case 's': candidate = {"source", Element::Source}; break;
    case 't': candidate = name[1] == 'r' ? Known{"trans-unit", Element::TransUnit}
                                         : Known{"target", Element::Target};
              break;
    default: return Element::Other;
    }
    return std::strcmp(name, candidate.name) == 0 ? candidate.element : Element::Other;
}

/* The prop types a prop-type value names, compared without regard to case
   (the lengths first: most values differ in them). */
void markPropTypes(const char *value, bool (&pending)[PropTypeCount])
{
    static const size_t lengths[PropTypeCount] = {4, 11, 11, 10, 12, 15, 13};
    const size_t length = std::strlen(value);
    for (int type = 0; type < PropTypeCount; ++type)
        if (length == lengths[type] && (std::memcmp(value, PropNames[type], length) == 0 ||
                                        equalsIgnoringCase(value, PropNames[type])))
            pending[type] = true;
}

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

XliffReader::XliffReader()
{
    m_parser = XML_ParserCreate("utf-8");
    if (!m_parser)
        throw std::bad_alloc();
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, onStart, onEnd);
    XML_SetCharacterDataHandler(m_parser, onText);
}

XliffReader::~XliffReader() { XML_ParserFree(m_parser); }

std::string XliffReader::overlongReport(const Record *rec, TextField field, unsigned long line,
                                        const std::string &length)
{
    return "Error: Msg #" + std::to_string(rec->msgNum) + " at line " + std::to_string(line) +
           ": " + fieldName(field) + " is too long (" + length + " bytes; the field holds " +
           std::to_string(capacityOf(field) - 1) + ").\r\n";
}

unsigned long XliffReader::line() const
{
    return static_cast<unsigned long>(XML_GetCurrentLineNumber(m_parser));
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

void XliffReader::clearCollected()
{
    m_collected.clear();
    m_collectedCut = false;
}

void XliffReader::collect(const char *text, size_t len)
{
    const size_t room = CollectLimit - m_collected.size();
    if (len > room) {
        len = room;
        m_collectedCut = true;
    }
    m_collected.append(text, len);
}

std::string_view XliffReader::collected() const { return m_collected; }

const char *XliffReader::collectedText() { return m_collected.c_str(); }

/* Callbacks run inside the parser's C code: nothing may be thrown through
   it, so running out of memory becomes a rejection of the document. */
void XMLCALL XliffReader::onStart(void *self, const XML_Char *name, const XML_Char **attrs)
{
    auto *reader = static_cast<XliffReader *>(self);
    try {
        reader->start(name, attrs);
    } catch (...) {
        reader->outOfMemory();
    }
}

void XMLCALL XliffReader::onEnd(void *self, const XML_Char *name)
{
    auto *reader = static_cast<XliffReader *>(self);
    try {
        reader->end(name);
    } catch (...) {
        reader->outOfMemory();
    }
}

void XMLCALL XliffReader::onText(void *self, const XML_Char *text, int len)
{
    auto *reader = static_cast<XliffReader *>(self);
    try {
        reader->collect(text, static_cast<size_t>(len));
    } catch (...) {
        reader->outOfMemory();
    }
}

namespace {

/* The elements whose end stores the character data before it. */
bool storesText(Element element)
{
    return element == Element::Note || element == Element::Source || element == Element::Target ||
           element == Element::Prop || element == Element::Count;
}

} // namespace

/* Character data is stored only at the end of a text element, and only the
   data that came after the last other tag (an <x> placeholder aside): so it
   is asked of the parser only inside a text element, or inside an <x>
   within one, where it may be stored. */
void XliffReader::keepText(bool keep)
{
    if (keep == m_keepingText)
        return;
    XML_SetCharacterDataHandler(m_parser, keep ? onText : nullptr);
    m_keepingText = keep;
}

void XliffReader::start(const char *name, const char **attrs)
{
    const Element element = elementOf(name);
    const bool inText = !m_open.empty() && m_open.back().keepsText;
    const bool keeps = element == Element::X ? inText : storesText(element);
    m_open.push_back({static_cast<uint8_t>(element), keeps});
    keepText(keeps);
    if (element == Element::X) {
        if (!keeps)
            return; /* nothing of it is ever stored */
        /* Rebuilt in the one spelling the library uses: <x id="1" ts="%d" /> */
        collect("<x ", 3);
        for (const char **a = attrs; a[0]; a += 2) {
            collect(a[0], std::strlen(a[0]));
            collect("=\"", 2);
            collect(a[1], std::strlen(a[1]));
            collect("\" ", 2);
        }
        collect("/>", 2);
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
        for (const char **a = attrs; a[0]; a += 2) {
            if (std::strcmp(a[0], "datatype") != 0)
                continue;
            const char type = countTypeOf(a[1]);
            if (!type) {
                reject("Error: Invalid datatype in group tag");
                return;
            }
            state.groupType = type;
        }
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
    Element element;
    if (m_open.empty()) {
        element = elementOf(name); /* only after running out of memory: the load fails */
    } else {
        element = static_cast<Element>(m_open.back().element);
        m_open.pop_back();
    }
    keepText(!m_open.empty() && m_open.back().keepsText);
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
    int type = 0;
    while (type < PropTypeCount && !m_propPending[type])
        ++type;
    if (type == PropTypeCount)
        return;
    m_propPending[type] = false;

    if (type == PropTran) {
        if (m_collectedCut)
            m_overlong.push_back({line(), "Error: Tran at line " + std::to_string(line()) +
                                              " is too long (more than " +
                                              std::to_string(CollectLimit) + " bytes).\r\n"});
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
    if (m_collectedCut) {
        pellora::storeText(*m_current, field, {});
        m_overlong.push_back({line(), overlongReport(m_current, field, line(),
                                                     "more than " + std::to_string(CollectLimit))});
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
