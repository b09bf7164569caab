/* XliffUpdate.cpp - UpdateXliff: rewrites the loaded XLIFF file, keeping the old one until the new one is complete

   The new document is written and synced beside the file. Only when it is
   complete does the old file get its second name "_OLD", and the new one
   is renamed over the file's name; the backup is removed last. At every
   moment the file's name holds the old or the new document, and a failure
   leaves the file as it was. */
#include "LibraryState.h"
#include "MsgBuf.h"
#include "XliffDocument.h"

#include <string>

namespace pellora {
namespace {

using Step = platform::FileReplacement::Step;

void reportCounts(int labelOnly, const std::string &name, char *msgBuf)
{
    const LibraryState &state = lib();
    if (state.newCount == 0 && state.changedCount == 0 && state.deletedCount == 0 && !labelOnly)
        appendMsg(msgBuf, "Note: no message has been changed in \"" + name + "\".\r\n");
    if (labelOnly) {
        appendMsg(msgBuf, "Label is successfully changed.\r\n");
        return;
    }
    appendMsg(msgBuf, std::to_string(state.newCount) + " new message(s) added,\r\n");
    appendMsg(msgBuf, std::to_string(state.changedCount) + " message(s) changed,\r\n");
    appendMsg(msgBuf, std::to_string(state.unchangedCount) + " message(s) unchanged,\r\n");
    appendMsg(msgBuf, std::to_string(state.deletedCount) + " message(s) deleted.\r\n\r\n");
    appendMsg(msgBuf, name + " is successfully updated.\r\n");
}

int updateXliff(int toolId, int labelOnly, char *msgBuf)
{
    const std::string name = lib().loadedFileName;

    OutputFile out(name);
    if (name.empty() || !out.create()) {
        appendMsg(msgBuf, "Error: " + name + " could not be created.\r\n");
        return 0;
    }

    WrittenCounts counts;
    if (!writeWholeDocument(toolId, out, name, "the file is unchanged.", counts, msgBuf))
        return 0;

    if (!out.commit("_OLD")) {
        appendMsg(msgBuf, "Error: " + name +
                              (out.failedStep() == Step::Backup
                                   ? " already exists and could not be overwritten.\r\n"
                                   : " could not be created.\r\n"));
        return 0;
    }
    addWrittenCounts(counts);
    reportCounts(labelOnly, name, msgBuf);
    return 1;
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API int UpdateXliff(int toolId, int labelOnly, char *msgBuf)
{
    pellora::ReportScope scope;
    try {
        return pellora::updateXliff(toolId, labelOnly, msgBuf);
    } catch (...) {
        pellora::appendMsg(msgBuf, "Error: Out of memory while updating ");
        pellora::appendMsg(msgBuf, pellora::lib().loadedFileName);
        pellora::appendMsg(msgBuf, "; the file is unchanged.\r\n");
        return 0;
    }
}
