/* Labels.cpp - the label options and the XLIFF header they make */
#include "Kortel.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "Pellora.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

using namespace kortel;

/* The label values as given, each the rest of its argument. */
struct Labels {
    const char *program = nullptr;
    const char *version = nullptr;
    const char *tran = nullptr;
    const char *language = nullptr;
    const char *stringType = nullptr;
    const char *format = nullptr;
};

/* The options stand in fixed places: -p -v [-tv] [-lg] -st -ff. Returns the
   number of arguments they take, or -1 after printing the first one missing. */
int readLabels(int argc, char **args, Labels &labels)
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
    if (!(labels.program = take("p")))
        return missing("Error: Program name needs to be specified\n");
    if (!(labels.version = take("v")))
        return missing("Error: Program version needs to be specified\n");
    labels.tran = take("tv");
    labels.language = take("lg");
    if (!(labels.stringType = take("st")))
        return missing("Error: String type needs to be specified\n");
    if (!(labels.format = take("ff")))
        return missing("Error: File format needs to be specified\n");
    return i;
}

/* The target language code of an -lg value, or null after reporting that
   the value names no language. A value that is not a decimal number names
   none (it used to read as 0, French (Canadian)). */
const char *targetLanguageOf(const char *value)
{
    int id = LANG_UNKNOWN;
    const char *code = parseDecimal(value, id) ? GetLangName(id) : "BAD";
    if (code && strcmp(code, "BAD") != 0)
        return code;
    report("Error: Unable to get target-language\n");
    report("       Please check langID again.\n");
    return nullptr;
}

/* A label-only update may not name a string type the file does not hold. */
bool stringTypeKept(const xlfHeader &loaded, const char *stringType)
{
    const bool cstring = strcasecmp(stringType, "CString") == 0;
    const bool msglib = strcasecmp(stringType, "MsgLib") == 0;
    if (loaded.nextCount) {
        if (cstring || msglib)
            return true;
        report("Error: Unable to change String Type.  Specified type is not supported.\r\n");
        return false;
    }
    if ((loaded.countType == 'S' && !cstring) || (loaded.countType == 'M' && !msglib)) {
        report("Error: Unable to change String Type.  String with specified type does not exist.\r\n");
        return false;
    }
    return true;
}

} // namespace

int ParseLabels(int create, int argc, char **args, int labelOnly)
{
    Labels labels;
    const int used = readLabels(argc, args, labels);
    if (used < 0)
        return -1;

    /* The library's strings are replaced by CopyHeader: keep copies of the
       loaded values that the new header takes over. */
    std::string sourceLanguage = "en";
    std::string targetLanguage;
    if (!create) {
        xlfHeader *loaded = nullptr;
        if (!GetHeader(&loaded) || !loaded) {
            report("Error: Unable to get XLIFF Header\n");
            return -1;
        }
        sourceLanguage = orEmpty(loaded->sourceLanguage);
        targetLanguage = orEmpty(loaded->targetLanguage);
        if (labels.language) {
            const char *code = targetLanguageOf(labels.language);
            if (!code)
                return -1;
            targetLanguage = code;
        }
        if (labelOnly && !stringTypeKept(*loaded, labels.stringType))
            return -1;
    }

    const std::string original = baseName(xliffName());
    xlfHeader header{};
    header.sourceLanguage = sourceLanguage.c_str();
    header.targetLanguage = targetLanguage.c_str();
    header.original = original.c_str();
    header.datatype = labels.stringType;
    header.category = labels.format;
    header.productName = labels.program;
    header.productVersion = labels.version;
    header.tran = labels.tran ? labels.tran : "1.0";
    header.countType = ' ';
    header.count = 0;
    header.nextCount = nullptr;
    if (!CopyHeader(&header)) {
        report("Error: Unable to set XLIFF Header\n");
        return -1;
    }
    return used;
}
