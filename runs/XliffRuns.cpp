/* XliffRuns.cpp - the header of a create or update run, the tag rule, and the extractor call */
#include "XliffRuns.h"

#include "FileNames.h"
#include "TMsgExtr.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace runs {
namespace {

/* A label-only update may not name a string type the file does not hold. */
bool stringTypeKept(const xlfHeader &loaded, const std::string &stringType, const FrontEnd &fe)
{
    // Both comparisons ignore case.
    const bool cstring = strcasecmp(stringType.c_str(), "CString") == 0;
    const bool msglib = strcasecmp(stringType.c_str(), "MsgLib") == 0;
    // When the loaded header chains more counts, either known type is allowed; an unknown type is
    // refused.
    if (loaded.nextCount) {
        if (cstring || msglib)
            return true;
        fe.report("Error: Unable to change String Type.  Specified type is not supported.\r\n");
        return false;
    }
    // With one count, its type must match: 'S' needs CString and 'M' needs MsgLib; any other
    // countType accepts every type.
    if ((loaded.countType == 'S' && !cstring) || (loaded.countType == 'M' && !msglib)) {
        fe.report("Error: Unable to change String Type.  String with specified type does not exist.\r\n");
        return false;
    }
    return true;
}

/* The library's strings are replaced by CopyHeader, so the new header
   points at copies the caller keeps until then. */
int copyHeader(const LabelValues &labels, const std::string &xliffName,
               const std::string &sourceLanguage, const std::string &targetLanguage,
               const FrontEnd &fe)
{
    // Kept in a local so that header.original stays valid until CopyHeader has copied it.
    const std::string original = baseName(xliffName);
    xlfHeader header{};
    header.sourceLanguage = sourceLanguage.c_str();
    header.targetLanguage = targetLanguage.c_str();
    header.original = original.c_str();
    header.datatype = labels.stringType.c_str();
    header.category = labels.format.c_str();
    header.productName = labels.program.c_str();
    header.productVersion = labels.version.c_str();
    // With no translation version given, "1.0" is written.
    header.tran = labels.tran ? labels.tran->c_str() : "1.0";
    // The new header carries no counts of its own.
    header.countType = ' ';
    header.count = 0;
    header.nextCount = nullptr;
    if (!CopyHeader(&header)) {
        fe.reportLine("Error: Unable to set XLIFF Header");
        return 0;
    }
    return 1;
}

bool isTagChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }

} // namespace

int SetCreateHeader(const LabelValues &labels, const std::string &xliffName, const FrontEnd &fe)
{
    // A create run always starts with source "en" and an empty target language.
    return copyHeader(labels, xliffName, "en", "", fe);
}

int SetUpdateHeader(const LabelValues &labels, const std::string &xliffName, bool labelOnly,
                    const FrontEnd &fe)
{
    xlfHeader *loaded = nullptr;
    if (!GetHeader(&loaded) || !loaded) {
        fe.reportLine("Error: Unable to get XLIFF Header");
        return 0;
    }
    // Both languages are copied into strings because CopyHeader replaces the library strings that
    // loaded still points at.
    const std::string sourceLanguage = orEmpty(loaded->sourceLanguage);
    std::string targetLanguage = orEmpty(loaded->targetLanguage);
    if (labels.language) {
        const char *code = GetLangName(*labels.language);
        // A null or "BAD" code means the identifier names no language, and the front end's own
        // badLanguage lines are reported.
        if (!code || strcmp(code, "BAD") == 0) {
            fe.report(fe.badLanguage);
            return 0;
        }
        targetLanguage = code;
    }
    // The string type is checked after the language, so a bad language is the error reported when
    // both are wrong.
    if (labelOnly && !stringTypeKept(*loaded, labels.stringType, fe))
        return 0;
    return copyHeader(labels, xliffName, sourceLanguage, targetLanguage, fe);
}

TagFault CheckTag(const char *tag)
{
    // An empty tag fails here too, because its first character is the terminator; "9ab" gives
    // FirstNotLetter and "a-b" gives OtherCharacter.
    if (!isalpha(static_cast<unsigned char>(tag[0])))
        return TagFault::FirstNotLetter;
    for (const char *p = tag + 1; *p; ++p)
        if (!isTagChar(*p))
            return TagFault::OtherCharacter;
    // Length is checked last, so a tag that is both too long and has a bad character reports the
    // character.
    if (strlen(tag) > TMsgExtr::MaxTagLength)
        return TagFault::TooLong;
    return TagFault::None;
}

int RunExtract(TMsgExtr &extractor, SrcName *sources, const std::string &xliffName,
               const ExtractorOptions &options, int create, const FrontEnd &fe)
{
    // Extract's arguments come in its own order: write mode comes before the XLIFF name, and the
    // tool identifier comes last.
    return extractor.Extract(sources, options.writeMode, xliffName.c_str(),
                             options.nestedComments, options.equate, options.autoTag,
                             options.maxLength, options.skipLengthCheck, create, fe.toolId);
}

// The second argument is 1, and the library reports into the front end's buffer.
int RunLabelOnly(const FrontEnd &fe) { return UpdateXliff(fe.toolId, 1, fe.msgBuf); }

} // namespace runs
