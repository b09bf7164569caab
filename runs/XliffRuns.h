/* XliffRuns.h - the steps of the create and update runs, shared by the front ends */
#pragma once

#include "FrontEnd.h"

#include "Pellora.h"

#include <optional>
#include <string>

class TMsgExtr;

namespace runs {

/* The label a create run writes or an update run gives its file. */
struct LabelValues {
    std::string program;
    std::string version;
    /* The translation version; "1.0" when none is given. */
    std::optional<std::string> tran;
    /* The target language identifier (0 to 27); none keeps the loaded
       language. Only update runs read it. */
    std::optional<int> language;
    std::string stringType;
    std::string format;
};

/* The header of a create run: source language "en", no target language,
   original the XLIFF file's name without directories, the label values as
   given. Hands it to the library. Returns 1, or 0 after a line. */
int SetCreateHeader(const LabelValues &labels, const std::string &xliffName, const FrontEnd &fe);

/* The header of an update of the loaded file: its languages (the target
   replaced by the given language's code), the label values as given, its
   counts untouched. A label-only update may not name a string type the
   file does not hold. Returns 1, or 0 after the lines saying why. */
int SetUpdateHeader(const LabelValues &labels, const std::string &xliffName, bool labelOnly,
                    const FrontEnd &fe);

/* The run variables the extractor flags set, with their defaults. -d texts
   and the -t tag go straight into the extractor instead. */
struct ExtractorOptions {
    int nestedComments = 0;
    int equate = 0;
    int autoTag = 1;
    int maxLength = 0;
    int skipLengthCheck = 1;
    int writeMode = 0;
};

/* The smallest maximum length -l takes. */
constexpr int MinMaxLength = 40;

/* Why a tag cannot mark messages: it must read as an identifier in the
   sources (a letter, then letters, digits and underscores) and fit the
   extractor's tag (TMsgExtr::MaxTagLength characters). */
enum class TagFault { None, FirstNotLetter, OtherCharacter, TooLong };
TagFault CheckTag(const char *tag);

/* Extract over the sources into the XLIFF file, creating it (create 1) or
   updating the loaded one (create 0), under the front end's tool
   identifier. Returns Extract's result. */
int RunExtract(TMsgExtr &extractor, SrcName *sources, const std::string &xliffName,
               const ExtractorOptions &options, int create, const FrontEnd &fe);

/* A label-only update: the loaded file rewritten with its new header. */
int RunLabelOnly(const FrontEnd &fe);

} // namespace runs
