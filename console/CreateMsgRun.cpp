/* CreateMsgRun.cpp - -em: a run-time message file from an XLIFF file */
#include "Kortel.h"

#include "Arguments.h"
#include "ConsoleState.h"
#include "TMsgExp.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <strings.h>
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

/* The highest number of that type, from whichever count holds it; none
   when the file holds no message of the type. */
std::optional<int> countOf(const xlfHeader &header, char type)
{
    if (header.countType == type)
        return header.count;
    if (header.nextCount && header.nextCount->countType == type)
        return header.nextCount->count;
    return std::nullopt;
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

void reportCount(int n, const char *one, const char *many)
{
    if (n == 1)
        report(std::string("1 ") + one);
    else if (n > 1)
        report(std::to_string(n) + many);
}

/* The open message file, closed however the run ends. */
class OutputFile {
public:
    explicit OutputFile(int fd) : m_fd(fd) {}
    ~OutputFile() { close(); }
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    int fd() const { return m_fd; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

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
    if (unlink(name.c_str()) != 0 && errno != ENOENT) {
        report("Error: " + name + " already exists and could not be overwritten.\n");
        report("       Please check file attributes.\n");
        printMsgBuf();
        emptyMsgBuf();
        return 0;
    }
    OutputFile out(open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666));
    if (out.fd() < 0) {
        report("Error: Unable to create Msg file \"" + name + "\".\n");
        return 0;
    }

    /* From here on a failure leaves the message file empty. */
    xlfHeader *header = nullptr;
    if (!GetHeader(&header) || !header) {
        report("Error: Unable to get XLIFF Header.\n");
        return 0;
    }
    const char type = stringTypeOf(orEmpty(header->datatype));
    if (!type) {
        report("Error: String type should be CString or MsgLib.\r\n");
        return 0;
    }
    const std::optional<int> count = countOf(*header, type);
    if (!count) {
        report("Error: No message of specified string type is found.\n");
        return 0;
    }
    const int formatIndex = FindMsgFileFormat(header->category);
    if (formatIndex < 0) {
        report("Error: Format type should be TVM, DVSysMsg, or ZUVAve.\n");
        return 0;
    }
    const MsgFileFormat &format = MsgFileFormats[formatIndex];
    exporter.SetWordSizes(format);
    if (!ParseExportFlags(exporter, argc - 2, args + 2))
        return 0;

    int sourceIsReference = 1;
    const int langId = languageOf(exporter, sourceIsReference);
    if (langId < 0)
        return 0;
    exporter.sourceIsReference = sourceIsReference;

    printf("Writing %s: %s...\n", format.caption, name.c_str());
    const int written = (exporter.*format.write)(out.fd(), *count, type, orEmpty(header->productName),
                                                  langId, orEmpty(header->productVersion),
                                                  orEmpty(header->tran));
    out.close();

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
        reportLoadFailure(xliff);
        printMsgBuf();
        emptyMsgBuf();
        return 0;
    }
    return writeMessageFile(exporter, argc, args);
}
