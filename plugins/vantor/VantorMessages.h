/* VantorMessages.h - the numbers of Vantor's messages and its message service */
#pragma once

#include "MessageService.h"

namespace vantor {

/* The handler's one message service, over the table "vantor". */
plugins::MessageService &messages();

/* Message numbers, as the table holds them. */
enum Message {
    MsgWrongSourceType = 4,
    MsgProcessEntryFailed = 5,
    MsgNoMemory = 6,
    MsgNoFile = 8,
    MsgRecordFailed = 9,
    MsgInvalidFormat = 10,
    MsgInvalidVersion = 11,
    MsgReplicaSkipped = 12,
    MsgUnknownChangetype = 13,
    MsgExpecting = 14,
    MsgExtraLines = 15,
    MsgMissingValue = 16,
    MsgNoAttributes = 17,
    MsgMissingColon = 20,
    MsgBadBase64 = 21,
    MsgUrlFailed = 22,
    MsgCannotOpen = 30,
    MsgProcessingEntry = 31,
    MsgVerboseDescription = 37,
    MsgContinueDescription = 39,
    MsgModifyOperation = 42,
    MsgNotAscii = 43,
    MsgValue = 44,
    MsgAddingEntry = 45,
    MsgModifyEntry = 46,
    MsgAddDone = 47,
    MsgModifyDone = 48,
    MsgDeletingEntry = 49,
    MsgDeleteDone = 50,
    MsgModifyingRdn = 51,
    MsgNewRdn = 52,
    MsgModRdnDone = 53,
    MsgMissingTypedValue = 54,
    MsgDnInRecord = 55,
    MsgUrlLookalike = 56,
    MsgCheckingOnly = 57,
    MsgCheckSummary = 58,
    MsgRecordsProcessed = 59,
    MsgProgressDot = 60,
    MsgTitle = 63,
    MsgUsage = 66
};

/* The handler's title and version, shown by message 63. */
extern const char HandlerTitle[];
extern const char HandlerVersion[];

} // namespace vantor
