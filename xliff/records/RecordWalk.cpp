/* RecordWalk.cpp - the walk over the list and its nodes in the public layout: SetFirstRec, GetFirstLink, GetNextRecInfo */
#include "PublicNodes.h"
#include "RecordList.h"

#include <cstddef>

namespace pellora {
namespace {

/* rec_Link is handed out as a Rec_Info: the shared fields must sit alike. */
#define SAME_PLACE(field) \
    static_assert(offsetof(Rec_Info, field) == offsetof(rec_Link, field), #field)
SAME_PLACE(dataType);
SAME_PLACE(msgNum);
SAME_PLACE(translate);
SAME_PLACE(srcFile);
SAME_PLACE(lineNum);
SAME_PLACE(maxBytes);
SAME_PLACE(numParams);
SAME_PLACE(paramsNotes);
SAME_PLACE(note);
SAME_PLACE(source);
SAME_PLACE(target);
SAME_PLACE(lengthPreceded);
SAME_PLACE(internalOnly);
SAME_PLACE(flags);
#undef SAME_PLACE

} // namespace
} // namespace pellora

using namespace pellora;

extern "C" PELLORA_API int SetFirstRec(void)
{
    RecordList &list = records();
    list.cursor = list.head;
    list.previous = nullptr;
    return list.head ? 1 : 0;
}

extern "C" PELLORA_API int GetFirstLink(rec_Link **out)
{
    if (!records().head || !out)
        return 0;
    rec_Link *head = handOutChain();
    if (!head)
        return 0; /* no memory for the nodes */
    *out = head;
    return 1;
}

extern "C" PELLORA_API int GetNextRecInfo(Rec_Info **out)
{
    RecordList &list = records();
    if (!out)
        return 0;
    if (!list.cursor) {
        *out = nullptr;
        return 0;
    }
    Record *rec = list.cursor;
    rec_Link *node = handOut(*rec);
    if (!node) {
        *out = nullptr; /* no memory for the node: the walk cannot go on */
        return 0;
    }
    /* The caller reads it through the Rec_Info at its start. */
    *out = reinterpret_cast<Rec_Info *>(node);
    list.previous = rec;
    list.cursor = rec->next;
    return 1;
}
