/* HandlerInterface.h - the records and calls a source handler and its host exchange */
#pragma once

#include <ldap.h> /* LDAPMod and berval: the modification list of RFC 1823 */
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One option of a handler, or its title or usage example. The handler's
   own descriptors are static in it; the host builds descriptors of the
   options the user gave and hands them back. */
typedef struct OptionDescriptor {
    int32_t reserved;        /* 0 */
    const char *description; /* text shown for the option */
    const char *option;      /* one letter such as "c", or "" */
    int32_t kind;            /* OptionSwitch, OptionTitle or OptionUsage */
} OptionDescriptor;

enum {
    OptionSwitch = 3, /* a switch the user may give */
    OptionTitle = 4,  /* the handler's title line */
    OptionUsage = 5   /* the handler's usage example */
};

/* Room the host gives GetArguments: descriptor pointers and the null that
   ends them. */
enum { HandlerDescriptorSlots = 16 };

/* The level and role under which GetArguments lists the options of a
   source handler, and the level ValidateArguments accepts. */
enum { HandlerLevel = 3, HandlerRoleSource = 1 };

/* The host's record of one handler run. */
typedef struct HandlerContext {
    int32_t sourceType;   /* SourceFromFile once ValidateArguments accepted */
    int32_t reserved1[6]; /* 0 */
    const char *fileName; /* the host's file option, or null */
    FILE *input;          /* an open input stream, or null */
    int32_t reserved2[4]; /* 0 */
    int32_t verbose;      /* 1 when the handler runs verbosely */
} HandlerContext;

enum { SourceFromFile = 1 };

/* The host's counters and flags of a run. */
typedef struct RunStatus {
    int32_t abort;       /* non-zero: the handler stops after the current entry */
    int32_t progress;    /* set to 1 at every hundredth record of a check-only run */
    int32_t errorCount;  /* failed records of a check-only run */
    int32_t recordCount; /* records of a check-only run */
} RunStatus;

/* The first argument of SourceHandler. */
typedef struct HandlerBlock {
    HandlerContext *context;
    void *reserved; /* null */
    RunStatus *status;
} HandlerBlock;

/* One directory operation, allocated (malloc) by the handler. The
   modification list is a null-terminated array of LDAPMod pointers whose
   mod_op is LDAP_MOD_ADD, LDAP_MOD_DELETE or LDAP_MOD_REPLACE ORed with
   LDAP_MOD_BVALUES; each value array is null-terminated (or the array
   pointer is null: no values), and every value buffer holds one zero byte
   past its length. */
typedef struct ChangeEntry {
    int32_t flags;        /* one operation, and EntryLent */
    char *dn;
    LDAPMod **mods;       /* or null */
    int32_t reserved1;    /* 0 */
    char *newRdn;         /* EntryModRdn only */
    int32_t deleteOldRdn; /* EntryModRdn only: 1 or 0 */
    int32_t reserved2;    /* 0 */
    char *newSuperior;    /* EntryModRdn only, or null */
} ChangeEntry;

enum {
    EntryAdd = 1,
    EntryDelete = 2,
    EntryModify = 4,
    EntryModRdn = 8,
    EntryOperationMask = 0x0F,
    /* Set by the handler before the entry callback. Left set by the host,
       it means the host keeps the entry and frees it (FreeChangeEntry);
       cleared, the handler frees it when the callback returns. */
    EntryLent = 0x10
};

/* "add", "delete" or "replace" for an LDAPMod's mod_op (LDAP_MOD_BVALUES
   aside), null for anything else. */
static inline const char *modOperationName(int modOp)
{
    switch (modOp & ~LDAP_MOD_BVALUES) {
    case LDAP_MOD_ADD:
        return "add";
    case LDAP_MOD_DELETE:
        return "delete";
    case LDAP_MOD_REPLACE:
        return "replace";
    default:
        return 0;
    }
}

/* Message codes passed to the host's message callback. A handler may also
   pass the error status a text reports. */
enum {
    MessageError = -1,
    MessageProcessing = -2, /* the verbose "processing entry" line */
    MessageInformation = 0,
    MessageRecordFailed = 89
};

/* The host's callbacks. The entry callback answers 0 when the operation
   succeeded, -1 when the run must stop, or the operation's error status.
   The message callback's answer is not used. */
typedef int (*HandlerEntryCallback)(ChangeEntry *entry);
typedef int (*HandlerMessageCallback)(int code, const char *text);

/* The four exports of a handler, named by its prefix: prefixLangManInit
   and so on. host and langId are passed on to the language manager. */
typedef int (*HandlerLangManInit)(void *host, int langId);
typedef void (*HandlerGetArguments)(OptionDescriptor **descriptors, int level, int role);
typedef int (*HandlerValidateArguments)(OptionDescriptor **given, HandlerContext *context, int level,
                                        HandlerMessageCallback messages);
typedef int (*HandlerSourceHandler)(HandlerBlock *block, void *unused1, HandlerEntryCallback entries,
                                    void *unused2, HandlerMessageCallback messages);

#ifdef __cplusplus
}
#endif
