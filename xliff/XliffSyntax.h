/* XliffSyntax.h - what both XLIFF readers recognise: element names, prop types, numbers, folding, placeholders */
#pragma once

#include <cstring>
#include <string>
#include <string_view>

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

} // namespace pellora
