/* XliffSyntax.h - what both XLIFF readers recognise: element names, prop types, numbers, folding, placeholders */
#pragma once

#include <expat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/* The elements the readers act on. */
enum class Element { Other, X, Xliff, File, Count, Group, TransUnit, Prop, Note, Source, Target, Body };

/* The element of a tag name, compared exactly. */
Element elementOf(const char *name);

/* Prop types in the order a prop's end tag takes them. */
enum PropType { PropTran, PropSourceFile, PropLineNumber, PropNumParams, PropParamsNotes,
                PropLengthPreceded, PropInternalOnly, PropTypeCount };

/* Sets the pending flag of each prop type a prop-type value names,
   compared without regard to case. */
void markPropTypes(const char *value, bool (&pending)[PropTypeCount]);

/* The first pending prop type, its flag cleared; PropTypeCount when none
   is pending. */
int takePendingProp(bool (&pending)[PropTypeCount]);

bool equalsIgnoringCase(const char *a, const char *b);

/* 'S' for "CString", 'M' for "MsgLib" (without regard to case), else 0:
   the value of a count-type or a group's datatype. */
char countTypeOf(const char *value);

/* The string type a group's attributes give: 'S' or 'M' from its
   datatype, 0 when it has no datatype, -1 for a datatype of another value
   (which the readers refuse with GroupTypeError). */
int groupTypeOf(const char **attrs);
constexpr const char *GroupTypeError = "Error: Invalid datatype in group tag";

/* A decimal number as the C library reads one: blanks, a sign, digits,
   anything after them ignored. Values beyond int saturate. */
int decimal(const char *text);

/* A line break and the blanks after it (tabs, line feeds, carriage returns
   and spaces) become one space. */
void fold(std::string_view text, std::string &out);

/* A placeholder element in the one spelling the readers store it in:
   "<x ", then name="value" and a blank for each attribute in document
   order, then "/>" (<x id="1" ts="%d" />). */
template <class Sink> void rebuildPlaceholder(const char **attrs, Sink &&collect)
{
    collect("<x ", 3);
    for (const char **a = attrs; a[0]; a += 2) {
        collect(a[0], std::strlen(a[0]));
        collect("=\"", 2);
        collect(a[1], std::strlen(a[1]));
        collect("\" ", 2);
    }
    collect("/>", 2);
}

/* The character data of the element being read, kept up to a limit far
   beyond every field, so that only a text that cannot fit is ever cut; it
   keeps a hostile file from growing memory. */
class Collection {
public:
    static constexpr size_t Limit = 64 * 1024;

    void append(const char *text, size_t len)
    {
        if (len > Limit - m_text.size()) {
            len = Limit - m_text.size();
            m_cut = true;
        }
        m_text.append(text, len);
    }
    void clear()
    {
        m_text.clear();
        m_cut = false;
    }
    std::string_view view() const { return m_text; }
    /* The text with its terminator. */
    const char *text() const { return m_text.c_str(); }
    /* More text came than the collection keeps. */
    bool cut() const { return m_cut; }

private:
    std::string m_text;
    bool m_cut = false;
};

/* The open elements of a document, innermost last, and whether the
   character data in each is stored. Character data is stored only at the
   end of a text element (note, source, target, prop, count), and only what
   came after the last other tag, a placeholder aside: so the parser is
   asked for it only inside a text element, or inside an <x> within one.
   The blanks between the other elements are never handed over. */
class OpenElements {
public:
    /* The parser, and its character data handler while text is kept
       (set when it is attached). */
    void attach(XML_Parser parser, XML_CharacterDataHandler onText)
    {
        m_parser = parser;
        m_onText = onText;
    }

    /* A start tag: its element, now the innermost. */
    Element enter(const char *name);
    /* An end tag: the element it ends (from the tag's name when no element
       is open, which happens only after running out of memory). */
    Element leave(const char *name);
    /* Whether the character data of the innermost element is stored. */
    bool keepsText() const { return !m_open.empty() && m_open.back().keepsText; }

private:
    void keepText(bool keep);

    struct Open {
        uint8_t element;
        bool keepsText;
    };
    XML_Parser m_parser = nullptr;
    XML_CharacterDataHandler m_onText = nullptr;
    std::vector<Open> m_open;
    bool m_keepingText = true; /* the character data handler is set */
};

/* The parser of an XLIFF reader: its start tags, end tags and character
   data come to the reader's functions, with the open elements kept (and
   the character data asked for only where it is stored). The callbacks run
   inside the parser's C code, where nothing may be thrown: an exception
   in them becomes the reader's outOfMemory(). */
class XliffParser {
public:
    /* Throws std::bad_alloc when the parser cannot be made. */
    XliffParser();
    virtual ~XliffParser();
    XliffParser(const XliffParser &) = delete;
    XliffParser &operator=(const XliffParser &) = delete;

    XML_Parser parser() const { return m_parser; }

protected:
    virtual void start(const char *name, const char **attrs) = 0;
    virtual void end(const char *name) = 0;
    virtual void collect(const char *text, size_t len) = 0;
    virtual void outOfMemory() = 0;

    OpenElements m_elements;

private:
    static void XMLCALL onStart(void *self, const XML_Char *name, const XML_Char **attrs);
    static void XMLCALL onEnd(void *self, const XML_Char *name);
    static void XMLCALL onText(void *self, const XML_Char *text, int len);

    XML_Parser m_parser;
};

} // namespace pellora
