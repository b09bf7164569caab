/* XliffUpdate.cpp - UpdateXliff: rewrites the loaded XLIFF file, keeping the old one until the new one is complete

   The new document is written under a temporary name beside the file. Only
   when it is complete is the file moved aside to its "_OLD" name and the
   new one renamed into place; the backup is removed last. At every moment
   the user's content is under the file's own name or under the "_OLD" name,
   and a failure leaves the file as it was. */
#include "LibraryState.h"
#include "MsgBuf.h"
#include "XliffDocument.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace pellora {
namespace {

/* Creates the temporary file beside name: name_NEW, or name_NEW1 ... when
   such a file is left over from a run that was stopped. */
bool createBeside(const std::string &name, OutputFile &out, std::string &tempName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = name + "_NEW" + (attempt ? std::to_string(attempt) : std::string());
        if (out.create(tempName, true))
            return true;
        if (out.error() != EEXIST)
            return false;
    }
    return false;
}

/* Moves name aside to oldName; a stale backup that is in the way is removed. */
bool moveAside(const std::string &name, const std::string &oldName)
{
    if (std::rename(name.c_str(), oldName.c_str()) == 0)
        return true;
    if (::unlink(oldName.c_str()) != 0)
        return false;
    return std::rename(name.c_str(), oldName.c_str()) == 0;
}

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
    const std::string oldName = name + "_OLD";

    OutputFile out;
    std::string tempName;
    if (name.empty() || !createBeside(name, out, tempName)) {
        appendMsg(msgBuf, "Error: " + name + " could not be created.\r\n");
        return 0;
    }
    RemoveUnlessKept removeTemp(tempName);

    WrittenCounts counts;
    if (!writeWholeDocument(toolId, out, name, "the file is unchanged.", counts, msgBuf))
        return 0;

    const bool movedAside = pathExists(name);
    if (movedAside && !moveAside(name, oldName)) {
        appendMsg(msgBuf, "Error: " + name + " already exists and could not be overwritten.\r\n");
        return 0;
    }
    if (std::rename(tempName.c_str(), name.c_str()) != 0) {
        const bool restored = !movedAside || std::rename(oldName.c_str(), name.c_str()) == 0;
        appendMsg(msgBuf, "Error: " + name + " could not be created.\r\n");
        if (!restored)
            appendMsg(msgBuf, "Error: The previous content of " + name + " is kept in " +
                                  oldName + ".\r\n");
        return 0;
    }
    removeTemp.keep();

    addWrittenCounts(counts);
    reportCounts(labelOnly, name, msgBuf);
    if (movedAside)
        ::unlink(oldName.c_str());
    return 1;
}

} // namespace
} // namespace pellora

extern "C" PELLORA_API int UpdateXliff(int toolId, int labelOnly, char *msgBuf)
{
    try {
        return pellora::updateXliff(toolId, labelOnly, msgBuf);
    } catch (...) {
        pellora::appendMsg(msgBuf, "Error: Out of memory while updating ");
        pellora::appendMsg(msgBuf, pellora::lib().loadedFileName);
        pellora::appendMsg(msgBuf, "; the file is unchanged.\r\n");
        return 0;
    }
}
