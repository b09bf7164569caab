/* MsgFileRun.cpp - a run-time message file from the loaded XLIFF file */
#include "MsgFileRun.h"

#include "FileNames.h"
#include "FileReplacement.h"
#include "TMsgExp.h"

#include <optional>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runs {
namespace {

constexpr int EnglishId = 4;

/* 'S' or 'M' from the header's datatype, or 0. */
char stringTypeOf(const char *datatype)
{
    // The match ignores case, so "cstring" also gives 'S'; any other datatype, including an empty
    // one, gives 0.
    if (strcasecmp(datatype, "CString") == 0)
        return 'S';
    if (strcasecmp(datatype, "MsgLib") == 0)
        return 'M';
    return 0;
}

/* The language whose texts are written, and whether the source is the
   text that parameter references resolve against. -1 after a report. */
int languageOf(const TMsgExp &exporter, int &sourceIsReference, const FrontEnd &fe)
{
    // When translations are written, a valid target language is used; LANG_NONE means no target
    // was given and falls through to the source language.
    if (exporter.useTranslation) {
        const int target = GetLangID();
        if (target == LANG_UNKNOWN) {
            fe.report("Specified target-language is not valid.\n");
            return -1;
        }
        if (target != LANG_NONE)
            return target;
    }
    const int source = GetSrcLangID();
    if (source == LANG_UNKNOWN) {
        fe.report("Specified source-language is not valid.\n");
        return -1;
    }
    // sourceIsReference is left at the caller's 1 only when the source language is EnglishId; for
    // any other source it is cleared.
    if (source != EnglishId)
        sourceIsReference = 0;
    return source;
}

/* False when something of that name is there that the run could not
   replace: a directory, or a file in a directory the user may not change. */
bool replaceable(const std::string &target)
{
    struct stat info {};
    // A failed lstat means nothing is there to protect, so a fresh file can be made; lstat also
    // looks at a symbolic link itself rather than at what it points to.
    if (lstat(target.c_str(), &info) != 0)
        return true;
    // Replacing makes a new file in the directory, so the directory needs both write and search
    // permission.
    return !S_ISDIR(info.st_mode) &&
           access(platform::directoryOf(target).c_str(), W_OK | X_OK) == 0;
}

void reportCount(int n, const char *one, const char *many, const FrontEnd &fe)
{
    // Zero or a negative count reports nothing; many starts with its own space, so 3 gives "3
    // messages duplicated".
    if (n == 1)
        fe.reportLine(std::string("1 ") + one);
    else if (n > 1)
        fe.reportLine(std::to_string(n) + many);
}

} // namespace

int WriteMessageFile(TMsgExp &exporter, const std::string &name, const FrontEnd &fe,
                     const std::function<bool(TMsgExp &)> &applyFlags)
{
    platform::FileReplacement out(name);
    // This is tested before anything is created, and the report is flushed at once, so the user
    // sees why the run stopped.
    if (!replaceable(out.target())) {
        fe.reportLine("Error: " + name + " already exists and could not be overwritten.");
        fe.reportLine("       Please check file attributes.");
        fe.flushReport();
        return 0;
    }
    if (!out.create()) {
        fe.reportLine("Error: Unable to create Msg file \"" + name + "\".");
        return 0;
    }

    int langId = -1;
    char type = 0;
    std::optional<int> count;
    const MsgFileFormat *format = nullptr;
    xlfHeader *header = nullptr;
    // Each check reports its own reason and returns false; header, type, count, format and langId
    // are meaningful afterwards only when this gives true.
    const bool settled = [&] {
        if (!GetHeader(&header) || !header) {
            fe.reportLine("Error: Unable to get XLIFF Header.");
            return false;
        }
        type = stringTypeOf(orEmpty(header->datatype));
        if (!type) {
            fe.report("Error: String type should be CString or MsgLib.\r\n");
            return false;
        }
        // An empty optional means the header has no count for this string type.
        count = MessageCountOf(*header, type);
        if (!count) {
            fe.report("Error: No message of specified string type is found.\n");
            return false;
        }
        const int formatIndex = FindMsgFileFormat(header->category);
        if (formatIndex < 0) {
            fe.reportLine("Error: Format type should be TVM, DVSysMsg, or ZUVAve.");
            return false;
        }
        format = &MsgFileFormats[formatIndex];
        exporter.SetWordSizes(*format);
        // applyFlags runs only after SetWordSizes, as the declaration requires; if it returns
        // false it has already reported why.
        if (!applyFlags(exporter))
            return false;
        int sourceIsReference = 1;
        langId = languageOf(exporter, sourceIsReference, fe);
        exporter.sourceIsReference = sourceIsReference;
        return langId >= 0;
    }();
    if (!settled) {
        // Committing the output with nothing written leaves the target empty, as the declaration
        // describes for header and flag errors.
        out.commit();
        return 0;
    }

    fe.showProgress(std::string("Writing ") + format->caption + ": " + name + "...");
    // write is a member pointer that the chosen format supplies, called on this exporter with the
    // output's descriptor and the settled count, type and language.
    int written = (exporter.*format->write)(out.fd(), *count, type, orEmpty(header->productName),
                                            langId, orEmpty(header->productVersion),
                                            orEmpty(header->tran));
    // A write that succeeded still fails if its commit fails, so the run returns 0 and reports
    // "not successfully created".
    if (written && !out.commit()) {
        fe.reportLine("Error: Unable to write Msg file \"" + name + "\".");
        written = 0;
    }
    out.discard();

    // The duplicate and hole counts are reported even when the write failed.
    reportCount(exporter.dupCount, "message duplicated", " messages duplicated", fe);
    reportCount(exporter.badCount, "hole in message list", " holes in message list", fe);
    if (!written) {
        fe.reportLine("Final file was not successfully created.");
        return 0;
    }
    // With the cache disabled the file is still written and the run returns 1, but duplicates may
    // have gone into it unfiltered.
    if (exporter.cacheEnabled) {
        fe.reportLine("Final file was successfully created.");
    } else {
        fe.reportLine("Warning: not enough memory.  Output file successfully written,");
        fe.reportLine("         but duplicate messages may have been written.");
    }
    return 1;
}

} // namespace runs
