/* CountInfo.cpp - PutCountTypeInfo: the header's counts, one per run, from the current records */
#include "LibraryState.h"

#include "ExportGuard.h"
#include "MsgBuf.h"
#include "records/PublicNodes.h"
#include "records/RecordList.h"

#include <new>
#include <string>

namespace pellora {
namespace {

bool isCurrent(const Record *rec) { return (rec->flags & RF_CURRENT) != 0; }

bool noCountType(char type) { return type == ' ' || type == '\0'; }

bool unrecognisedType(char type, char *msgBuf)
{
    std::string line = "Error: Encountered with non-recognizable count type \"";
    if (type != '\0')
        line += type;
    line += "\"\r\n";
    appendMsg(msgBuf, line);
    return false;
}

/* The count rule for the record picked for one run. A current record sets
   its type's count to its number (the highest current one, numbers
   ascending in a run); a record that is not current means the type has no
   current message, and its count goes. */
bool applyCount(const Record *picked, char *msgBuf)
{
    xlfHeader &h = lib().header;
    const char type = picked->dataType;
    CountInfo *second = h.nextCount;
    if (isCurrent(picked)) {
        if (h.countType == type || noCountType(h.countType)) {
            h.countType = type;
            h.count = picked->msgNum;
        } else if (!second) {
            second = new (std::nothrow) CountInfo{type, picked->msgNum, nullptr};
            if (!second) {
                appendMsg(msgBuf, "Error: Could not allocate memory for the message count.\r\n");
                return false;
            }
            h.nextCount = second;
        } else if (second->countType == type) {
            second->count = picked->msgNum;
        } else {
            return unrecognisedType(type, msgBuf);
        }
        return true;
    }
    if (h.countType == type) {
        if (second) {
            h.countType = second->countType;
            h.count = second->count;
            h.nextCount = second->next;
            delete second;
        }
        return true;
    }
    if (noCountType(h.countType)) {
        appendMsg(msgBuf, "Error: No message is in this file.\r\n");
        return false;
    }
    if (!second)
        return true;
    if (second->countType == type) {
        h.nextCount = second->next;
        delete second;
        return true;
    }
    return unrecognisedType(type, msgBuf);
}

} // namespace
} // namespace pellora

using namespace pellora;

extern "C" PELLORA_API int PutCountTypeInfo(char *msgBuf)
{
    return guarded<int>(msgBuf, 0, [msgBuf] {
        takeInEveryNode();
        Record *first = records().head;
        if (!first)
            return 0;
        const Record *picked = first;
        Record *rec = first;
        for (; rec && rec->dataType == first->dataType; rec = rec->next)
            if (isCurrent(rec))
                picked = rec;
        if (!applyCount(picked, msgBuf))
            return 0;
        if (!rec)
            return 1;
        /* Everything after the first run counts as the second run. */
        picked = rec;
        for (; rec; rec = rec->next)
            if (isCurrent(rec))
                picked = rec;
        return applyCount(picked, msgBuf) ? 1 : 0;
    });
}
