/* CreateMsgRun.cpp - -em: a run-time message file from an XLIFF file */
#include "Kortel.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "FileReplacement.h"
#include "TMsgExp.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kortel;

namespace {

constexpr int EnglishId = 4;

/* 'S' or 'M' from the header's datatype, or 0. */
char stringTypeOf(const char *datatype)
{
    if (strcasecmp(datatype, "CString") == 0)
        return 'S';
    if (strcasecmp(datatype, "MsgLib") == 0)
        return 'M';
    return 0;
}

/* The language whose texts are written, and whether the source is the
   text that parameter references resolve against. -1 after a report. */
int languageOf(const TMsgExp &exporter, int &sourceIsReference)
{
    if (exporter.useTranslation) {
        const int target = GetLangID();
        if (target == LANG_UNKNOWN) {
            report("Specified target-language is not valid.\n");
            return -1;
        }
        if (target != LANG_NONE)
            return target;
    }
    const int source = GetSrcLangID();
    if (source == LANG_UNKNOWN) {
        report("Specified source-language is not valid.\n");
        return -1;
    }
    if (source != EnglishId)
        sourceIsReference = 0;
    return source;
}

/* False when something of that name is there that the run could not
   replace: a directory, or a file in a directory the user may not change. */
bool replaceable(const std::string &target)
{
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0)
        return true;
    return !S_ISDIR(info.st_mode) &&
           access(platform::directoryOf(target).c_str(), W_OK | X_OK) == 0;
}

void reportCount(int n, const char *one, const char *many)
{
    if (n == 1)
        report(std::string("1 ") + one);
    else if (n > 1)
        report(std::to_string(n) + many);
}

/* Loads the file, then writes the message file from its header and records. */
int writeMessageFile(TMsgExp &exporter, int argc, char **args)
{
    if (!isNamed(args[1], "o")) {
        report("Msg filename needs to be specified\n");
        printMsgBuf();
        emptyMsgBuf();
        PrintUsage();
        return 0;
    }
    const std::string name = args[1] + 2;
    platform::FileReplacement out(name);
    if (!replaceable(out.target())) {
        report("Error: " + name + " already exists and could not be overwritten.\n");
        report("       Please check file attributes.\n");
        printMsgBuf();
        emptyMsgBuf();
        return 0;
    }
    if (!out.create()) {
        report("Error: Unable to create Msg file \"" + name + "\".\n");
        return 0;
    }

    /* A header or flag error leaves the message file empty, as if it had
       been created afresh before they were read; a failed write leaves the
       previous file as it was. */
    int langId = -1;
    char type = 0;
    std::optional<int> count;
    const MsgFileFormat *format = nullptr;
    xlfHeader *header = nullptr;
    const bool settled = [&] {
        if (!GetHeader(&header) || !header) {
            report("Error: Unable to get XLIFF Header.\n");
            return false;
        }
        type = stringTypeOf(orEmpty(header->datatype));
        if (!type) {
            report("Error: String type should be CString or MsgLib.\r\n");
            return false;
        }
        count = MessageCountOf(*header, type);
        if (!count) {
            report("Error: No message of specified string type is found.\n");
            return false;
        }
        const int formatIndex = FindMsgFileFormat(header->category);
        if (formatIndex < 0) {
            report("Error: Format type should be TVM, DVSysMsg, or ZUVAve.\n");
            return false;
        }
        format = &MsgFileFormats[formatIndex];
        exporter.SetWordSizes(*format);
        if (!ParseExportFlags(exporter, argc - 2, args + 2))
            return false;
        int sourceIsReference = 1;
        langId = languageOf(exporter, sourceIsReference);
        exporter.sourceIsReference = sourceIsReference;
        return langId >= 0;
    }();
    if (!settled) {
        out.commit();
        return 0;
    }

    printf("Writing %s: %s...\n", format->caption, name.c_str());
    int written = (exporter.*format->write)(out.fd(), *count, type, orEmpty(header->productName),
                                            langId, orEmpty(header->productVersion),
                                            orEmpty(header->tran));
    if (written && !out.commit()) {
        report("Error: Unable to write Msg file \"" + name + "\".\n");
        written = 0;
    }
    out.discard();

    reportCount(exporter.dupCount, "message duplicated\n", " messages duplicated\n");
    reportCount(exporter.badCount, "hole in message list\n", " holes in message list\n");
    if (!written) {
        report("Final file was not successfully created.\n");
        return 0;
    }
    if (exporter.cacheEnabled) {
        report("Final file was successfully created.\n");
    } else {
        report("Warning: not enough memory.  Output file successfully written,\n");
        report("         but duplicate messages may have been written.\n");
    }
    return 1;
}

} // namespace

int RunCreateMsg(int argc, char **args)
{
    TMsgExp exporter;
    exporter.msgBuf = msgBuf();

    if (argc < 2)
        PrintUsageAndExit();
    if (!isNamed(args[0], "s")) {
        printf("Error: XLIFF filename needs to be specified\n");
        PrintUsageAndExit();
    }
    const char *xliff = args[0] + 2;
    if (!fileThere(xliff, "Error: XLIFF file %s does not exist\n",
                   "Error: XLIFF file %s is a directory\n"))
        return 0;

    CleanUpGuard cleanUp;
    if (!LoadXliff(xliff, msgBuf())) {
        printMsgBuf();
        emptyMsgBuf();
        return 0;
    }
    return writeMessageFile(exporter, argc, args);
}
