/* XliffCreate.cpp - CreateXliff: writes the library state as a new XLIFF file

   The document is written beside the file and renamed over it once it is
   complete, so a run that fails leaves a file of that name as it was. */
#include "LibraryState.h"
#include "MsgBuf.h"
#include "XliffDocument.h"

#include <new>
#include <string>

namespace pellora {
namespace {

int createXliff(int toolId, const std::string &name, char *msgBuf)
{
    /* Only a directory is in the way: a file of that name is replaced. */
    if (isDirectory(name)) {
        appendMsg(msgBuf, "Error: " + name + " already exists and could not delete.\r\n");
        return 0;
    }
    OutputFile out(name);
    if (name.empty() || !out.create()) {
        appendMsg(msgBuf, "Error: " + name + " could not be created.\r\n");
        return 0;
    }

    WrittenCounts counts;
    if (!writeWholeDocument(toolId, out, name, "the file was not written.", counts, msgBuf))
        return 0;

    addWrittenCounts(counts);
    /* This run's own new messages decide, so that a file holding none is
       never reported as created because of counts of an earlier run. */
    if (counts.newCount <= 0) {
        appendMsg(msgBuf, "Error: no message is in file \"" + name + "\".\r\n");
        return 0;
    }
    if (!out.commit(nullptr)) {
        appendMsg(msgBuf, "Error: " + name + " could not be created.\r\n");
        return 0;
    }
    appendMsg(msgBuf, std::to_string(lib().newCount) + " new message(s) added.\r\n");
    appendMsg(msgBuf, name + " is successfully created.\r\n\r\n");
    return 1;
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API int CreateXliff(int toolId, const char *fileName, char *msgBuf)
{
    const char *name = fileName ? fileName : "";
    pellora::ReportScope scope;
    try {
        return pellora::createXliff(toolId, name, msgBuf);
    } catch (...) {
        pellora::appendMsg(msgBuf, "Error: Out of memory while writing ");
        pellora::appendMsg(msgBuf, name);
        pellora::appendMsg(msgBuf, ".\r\n");
        return 0;
    }
}
