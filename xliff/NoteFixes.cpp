/* NoteFixes.cpp - FixNoteChars and FixParmSpec: notes on one line, parameter references in quotes */
#include "Normalise.h"

#include "Pellora.h"

namespace pellora {
namespace {

/* ASCII only, whatever locale the front end set: these are C-locale tests. */
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

void fixNoteChars(char *text)
{
    if (!text)
        return;
    for (char *p = text; *p; ++p)
        if (*p == '\t' || *p == '\n' || *p == '\r')
            *p = ' ';
}

/* "<1> and <23>" becomes "\"1\" and \"23\""; <a>, < 1> and <> stay. */
void fixParmSpec(char *text)
{
    if (!text)
        return;
    for (char *p = text; *p; ++p) {
        if (p[0] != '<')
            continue;
        const char c = p[1];
        if (c == '\0' || c == '>' || c == ' ' || isLetter(c))
            continue;
        if (p[2] == '>') {
            p[0] = p[2] = '"';
        } else if (isDigit(p[2]) && p[3] == '>') {
            p[0] = p[3] = '"';
        }
    }
}

} // namespace pellora

extern "C" PELLORA_API void FixParmSpec(char *text) { pellora::fixParmSpec(text); }

extern "C" PELLORA_API void FixNoteChars(char *text) { pellora::fixNoteChars(text); }
