/* RecMgr.h - the record manager: one call entry, the operation codes and statuses it answers */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RECMGR_API __attribute__((visibility("default")))

/* Operations. A get with RM_KEY_ONLY added returns the key and no data. */
enum {
    RM_OPEN = 0,
    RM_CLOSE = 1,
    RM_INSERT = 2,
    RM_GET_EQUAL = 5,
    RM_GET_NEXT = 6,
    RM_GET_GREATER_OR_EQUAL = 9,
    RM_GET_FIRST = 12,
    RM_GET_LAST = 13,
    RM_CREATE = 14,
    RM_STEP_NEXT = 24,
    RM_STEP_FIRST = 33,
    RM_KEY_ONLY = 50
};

/* Statuses. */
enum {
    RM_SUCCESS = 0,
    RM_INVALID_OPERATION = 1,
    RM_IO_ERROR = 2,            /* also: the file is not a database of this manager */
    RM_FILE_NOT_OPEN = 3,       /* the position block holds no open file */
    RM_KEY_NOT_FOUND = 4,
    RM_INVALID_KEY_NUMBER = 6,  /* also: an inserted record's set has no key */
    RM_DIFFERENT_KEY_NUMBER = 7, /* get next on another key than the one positioned on */
    RM_INVALID_POSITIONING = 8, /* get next or step next with no current record */
    RM_END_OF_FILE = 9,
    RM_FILE_NOT_FOUND = 12,
    RM_KEY_BUFFER_TOO_SHORT = 21,
    RM_DATA_BUFFER_LENGTH = 22, /* a get: the record was longer than the buffer, which
                                   holds its first part; an insert: a record shorter than
                                   the fixed part or longer than RM_MAX_RECORD_LENGTH */
    RM_CREATE_IO_ERROR = 25,
    RM_INVALID_RECORD_LENGTH = 28, /* a create: a fixed part too short for the keys */
    RM_ACCESS_DENIED = 46,      /* an insert into a file opened read-only */
    RM_FILE_EXISTS = 59
};

/* Open modes, passed as the key number of RM_OPEN. */
#define RM_MODE_NORMAL 0
#define RM_MODE_READ_ONLY (-2)

#define RM_POSITION_BLOCK_SIZE 128
#define RM_MAX_RECORD_LENGTH 65535
/* The keys: key RM_FIRST_KEY + k orders the records of set k (0 to 9). */
#define RM_FIRST_KEY 4
#define RM_SET_COUNT 10
#define RM_KEY_LENGTH 2

/* The data buffer of RM_CREATE. */
typedef struct RecMgrFileSpec {
    uint16_t fixedLength; /* the shortest record an insert takes; at least 22, so that
                             every key's field lies in it */
} RecMgrFileSpec;

/* The one call entry.
 *
 * A database holds records in the order they were inserted (physical
 * order). The first record is the file's identification record and belongs
 * to no key; every other record belongs to the key of the set its first two
 * bytes name (a little-endian 16-bit number k), and key k + 4 orders the
 * records of set k by the 16-bit number at offset 2 + 2k, taken as unsigned.
 * Equal numbers are allowed and come in insertion order.
 *
 * positionBlock: RM_POSITION_BLOCK_SIZE bytes of the caller's, cleared to
 *   zero before RM_OPEN; it names the open file and its current record in
 *   every later call, until RM_CLOSE.
 * dataLength: in, the size of dataBuffer; out, the bytes returned. A null
 *   pointer counts as 0.
 * keyBuffer: RM_OPEN and RM_CREATE: the file name, zero-terminated. Gets:
 *   the key value, a little-endian 16-bit number (RM_KEY_LENGTH bytes, a
 *   longer buffer is fine); a get returns the found record's key there.
 * keyNumber: RM_OPEN: the mode; RM_CREATE: 0 replaces an existing file
 *   (an empty one is used as it is, keeping its owner and permissions),
 *   -1 answers RM_FILE_EXISTS; gets: the key.
 *
 * RM_OPEN: RM_FILE_NOT_FOUND when no file has that name (a name differing
 *   only in letter case is taken when the exact one does not exist), RM_IO_ERROR
 *   when the file is not a database of this manager.
 * RM_INSERT: records inserted through one open are kept when it is closed
 *   (RM_CLOSE answers RM_IO_ERROR when they could not be written).
 * RM_GET_EQUAL: the first record whose number equals the key; RM_GET_GREATER_OR_EQUAL:
 *   the first with a number at least the key; RM_GET_FIRST and RM_GET_LAST: the
 *   first and last of the key; RM_GET_NEXT: the one after the current record
 *   in the key it was found by. RM_STEP_FIRST and RM_STEP_NEXT walk the records
 *   in physical order.
 *
 * Nothing is kept beyond the open files; every call is made on the caller's
 * thread and returns. */
RECMGR_API int16_t RecMgrCall(uint16_t operation, void *positionBlock, void *dataBuffer,
                              uint32_t *dataLength, void *keyBuffer, uint8_t keyLength,
                              int8_t keyNumber);

#ifdef __cplusplus
}
#endif
