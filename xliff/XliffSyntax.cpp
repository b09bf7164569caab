/* XliffSyntax.cpp - element names, prop types, numbers and folding as both XLIFF readers take them */
#include "XliffSyntax.h"

#include <climits>
#include <new>

namespace pellora {
namespace {

// Indexed by PropType. The lengths table in markPropTypes must match these names' lengths, or a
// name can never match.
const char *const PropNames[PropTypeCount] = {"Tran",         "Source file",     "Line number",
                                              "Num params",   "Params notes",    "Length preceded",
                                              "Internal only"};

} // namespace

bool equalsIgnoringCase(const char *a, const char *b)
{
    // Both strings are walked in step and only ASCII A to Z is folded. A shorter string fails at
    // its terminator, so "MSGLIB" equals "MsgLib" but "MsgLi" does not.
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

int decimal(const char *text)
{
    // The blanks skipped are space and tab through carriage return. Text with no digits gives 0.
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

void fold(std::string_view text, std::string &out)
{
    // The output is cleared first, so one buffer serves every call. Disk, a line feed, two tabs
    // and "is full" become "Disk is full". A CR before the line feed is kept, since only the
    // blanks after it are skipped.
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

// Only the first datatype attribute decides. 'S' and 'M' are positive, which keeps them apart from
// 0 and -1.
int groupTypeOf(const char **attrs)
{
    for (const char **a = attrs; a[0]; a += 2)
        if (std::strcmp(a[0], "datatype") == 0) {
            const char type = countTypeOf(a[1]);
            return type ? type : -1;
        }
    return 0;
}

/* One comparison per tag, not a chain of them. */
Element elementOf(const char *name)
{
    struct Known {
        const char *name;
        Element element;
    };
    Known candidate{nullptr, Element::Other};
    // The first letter, and the second for x and t, picks the only possible name, and one strcmp
    // confirms it. "xyz" gets the xliff candidate and fails as Other; an empty name falls to the
    // default.
    switch (name[0]) {
    case 'x':
        candidate = name[1] == '\0' ? Known{"x", Element::X} : Known{"xliff", Element::Xliff};
        break;
    case 'b': candidate = {"body", Element::Body}; break;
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

/* The lengths first: most values differ in them. */
void markPropTypes(const char *value, bool (&pending)[PropTypeCount])
{
    static const size_t lengths[PropTypeCount] = {4, 11, 11, 10, 12, 15, 13};
    const size_t length = std::strlen(value);
    for (int type = 0; type < PropTypeCount; ++type)
        if (length == lengths[type] && (std::memcmp(value, PropNames[type], length) == 0 ||
                                        equalsIgnoringCase(value, PropNames[type])))
            pending[type] = true;
}

int takePendingProp(bool (&pending)[PropTypeCount])
{
    // With Source file and Num params pending, this returns 1, then 3 on the next call.
    int type = 0;
    while (type < PropTypeCount && !pending[type])
        ++type;
    if (type < PropTypeCount)
        pending[type] = false;
    return type;
}

namespace {

bool storesText(Element element)
{
    // X is left out here because enter gives a placeholder the setting of its enclosing element.
    return element == Element::Note || element == Element::Source || element == Element::Target ||
           element == Element::Prop || element == Element::Count;
}

} // namespace

void OpenElements::keepText(bool keep)
{
    // Expat is called only when the setting changes, so a run of tags with the same setting leaves
    // the handler alone.
    if (keep == m_keepingText)
        return;
    XML_SetCharacterDataHandler(m_parser, keep ? m_onText : nullptr);
    m_keepingText = keep;
}

Element OpenElements::enter(const char *name)
{
    const Element element = elementOf(name);
    const bool keeps = element == Element::X ? keepsText() : storesText(element);
    m_open.push_back({static_cast<uint8_t>(element), keeps});
    keepText(keeps);
    return element;
}

Element OpenElements::leave(const char *name)
{
    Element element;
    if (m_open.empty()) {
        element = elementOf(name);
    } else {
        element = static_cast<Element>(m_open.back().element);
        m_open.pop_back();
    }
    // After the pop, the handler follows the element that is now innermost, so text is taken again
    // once a non-text child inside a text element closes.
    keepText(keepsText());
    return element;
}

XliffParser::XliffParser()
{
    m_parser = XML_ParserCreate("utf-8");
    if (!m_parser)
        throw std::bad_alloc();
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, onStart, onEnd);
    // Setting the handler here matches m_keepingText, which starts as true.
    XML_SetCharacterDataHandler(m_parser, onText);
    m_elements.attach(m_parser, onText);
}

XliffParser::~XliffParser() { XML_ParserFree(m_parser); }

void XMLCALL XliffParser::onStart(void *self, const XML_Char *name, const XML_Char **attrs)
{
    auto *reader = static_cast<XliffParser *>(self);
    try {
        reader->start(name, attrs);
    } catch (...) {
        reader->outOfMemory();
    }
}

void XMLCALL XliffParser::onEnd(void *self, const XML_Char *name)
{
    auto *reader = static_cast<XliffParser *>(self);
    try {
        reader->end(name);
    } catch (...) {
        reader->outOfMemory();
    }
}

void XMLCALL XliffParser::onText(void *self, const XML_Char *text, int len)
{
    auto *reader = static_cast<XliffParser *>(self);
    try {
        reader->collect(text, static_cast<size_t>(len));
    } catch (...) {
        reader->outOfMemory();
    }
}

} // namespace pellora
