/* LumbraMessages.h - the numbers of Lumbra's messages and its message service */
#pragma once

#include "MessageService.h"

namespace lumbra {

/* The handler's one message service, over the table "lumbra". */
plugins::MessageService &messages();

/* Message numbers, as the table holds them. A template status n is shown
   by message n + MsgStatusBase. */
enum Message {
    MsgGeneric = 1,
    MsgProcessEntryFailed = 2,
    MsgNoMemory = 3,
    MsgNoFile = 4,
    MsgVerboseDescription = 6,
    MsgAddDone = 7,
    MsgContinueDescription = 8,
    MsgNoDnInRecord = 9,
    MsgInvalidAttribute = 11,
    MsgRemoveDescription = 12,
    MsgModifyDescription = 13,
    MsgTitle = 14,
    MsgUsage = 15,
    MsgStatusBase = 15,
    MsgCannotOpen = 34,
    MsgExpansionError = 35,
    MsgCaretSpace = 36,
    MsgCaret = 37,
    MsgLineError = 38,
    MsgNoDnAttribute = 39,
    MsgMultipleUnicycles = 40,
    MsgListNotFound = 41,
    MsgListInCycle = 42,
    MsgInvalidBlockSize = 43,
    MsgInsufficientMemory = 44,
    MsgUnknownSetting = 45,
    MsgInvalidSetting = 46,
    MsgObjectCountLimited = 47,
    MsgDuplicateValue = 48,
    MsgTooManyLists = 49,
    MsgListNotLoaded = 50,
    MsgTooManyAttributes = 51
};

/* Statuses of reading and expanding a template and its settings. */
enum Status {
    StatusOk = 0,
    StatusMissingOpenParen = 1,
    StatusMissingCloseParen = 2,
    StatusInvalidRange = 3,
    StatusMissingRange = 4,
    StatusMissingListName = 5,
    StatusInvalidOperator = 6, /* also a format the handler refuses */
    StatusMissingName = 7,
    StatusMissingSpace = 8,
    StatusNoMemory = 9,
    StatusTooManyLists = 10,
    StatusTooManyAttributes = 11,
    StatusNoValues = 12,
    StatusInvalidReference = 13,
    StatusNoDn = 14,
    StatusListNotFound = 15,
    StatusListInCycle = 16,
    StatusMultipleUnicycles = 17,
    StatusInvalidBlockSize = 18,
    /* An expanded text would pass MaxExpandedLength. Shown by
       TooLongText, which is not in the table. */
    StatusTooLong = 100
};

/* The longest text an attribute expands to, in bytes. */
constexpr size_t MaxExpandedLength = 1023;

/* The refusal of an expanded text longer than MaxExpandedLength, shown in
   place of a status message, followed by the template and a line end. */
extern const char TooLongText[];

/* The handler's title and version, shown by message 14. */
extern const char HandlerTitle[];
extern const char HandlerVersion[];

} // namespace lumbra
