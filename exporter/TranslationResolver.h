/* TranslationResolver.h - a numbered-reference text to a printf text, with a reorder block when needed */
#pragma once

#include "ExportSpec.h"

#include <string>
#include <string_view>

namespace exporter {

/* What resolving one message needs. With sourceIsReference the parameter
   specifications are the valid specifications of nativeText in order;
   otherwise they are the ts values of storedSource's placeholders by id. */
struct ResolveInput {
    std::string_view numbered; /* the text with <1>, <2> ... references */
    int numParams;
    int msgNum;
    bool sourceIsReference;
    std::string_view nativeText;
    std::string_view storedSource;
    WordSizes sizes;
    bool doublePercent;
};

/* Source "%s copied by %s", numbered "<2> wurde von <1> kopiert", two
   one-word parameters:  "LDH!" 02 02 01 "%s wurde von %s kopiert".
   The block is left out when the references stand in source order. Each
   reference becomes its parameter's specification; each '%' becomes "%%"
   with doublePercent.
   Returns true with the text in out, or false with the report line
   (ending in "\r\n") in error. */
bool resolveTranslation(const ResolveInput &in, std::string &out, std::string &error);

} // namespace exporter
