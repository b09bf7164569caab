/* Labels.cpp - the label options and the XLIFF header they make */
#include "Kortel.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "Pellora.h"
#include "XliffRuns.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace kortel;

/* The options stand in fixed places: -p -v [-tv] [-lg] -st -ff. Returns the
   number of arguments they take, or -1 after printing the first one missing. */
int readLabels(int argc, char **args, runs::LabelValues &labels)
{
    int i = 0;
    auto take = [&](const char *name) -> const char * {
        if (i >= argc || !isNamed(args[i], name))
            return nullptr;
        return args[i++] + 1 + strlen(name);
    };
    auto missing = [](const char *message) {
        fputs(message, stdout);
        PrintUsage();
        return -1;
    };
    const char *program = take("p");
    if (!program)
        return missing("Error: Program name needs to be specified\n");
    const char *version = take("v");
    if (!version)
        return missing("Error: Program version needs to be specified\n");
    const char *tran = take("tv");
    const char *language = take("lg");
    const char *stringType = take("st");
    if (!stringType)
        return missing("Error: String type needs to be specified\n");
    const char *format = take("ff");
    if (!format)
        return missing("Error: File format needs to be specified\n");

    labels.program = program;
    labels.version = version;
    if (tran)
        labels.tran = tran;
    if (language) {
        /* A value that is not a decimal number names no language (it used
           to read as 0, French (Canadian)). */
        int id = LANG_UNKNOWN;
        labels.language = parseDecimal(language, id) ? id : LANG_UNKNOWN;
    }
    labels.stringType = stringType;
    labels.format = format;
    return i;
}

} // namespace

int ParseLabels(int create, int argc, char **args, int labelOnly)
{
    runs::LabelValues labels;
    const int used = readLabels(argc, args, labels);
    if (used < 0)
        return -1;
    if (create)
        return runs::SetCreateHeader(labels, xliffName(), frontEnd()) ? used : -1;
    return runs::SetUpdateHeader(labels, xliffName(), labelOnly, frontEnd()) ? used : -1;
}
