/* TMdb.h - the message database reader: every read is one call of the record manager */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TUtil;

/* Statuses of the reader's own, beside the record manager's. */
constexpr int MdbNoMemory = 100; /* text mode 2: a text's buffer could not be had */
constexpr int MdbDamaged = 101;  /* the record is not a whole message (logged) */

/* Text modes of the reads. */
enum MdbTextMode {
    MdbFixedPartOnly = 0, /* the four text pointers are left alone */
    MdbCopyTexts = 1,     /* into the caller's buffers (MdbTextSize, MdbTextSize,
                             MdbNoteSize, MdbNoteSize bytes) */
    MdbAllocateTexts = 2, /* into buffers made with malloc, the caller's to free;
                             an absent text is null */
};
constexpr size_t MdbTextSize = 2000; /* text and translation, terminator included */
constexpr size_t MdbNoteSize = 400;  /* developer note and parameter notes */

/* One message as unpacked from its record. */
struct MdbMessage {
    int setIndex = 0; /* 0 CString, 2 long source-file names, 3 MsgLib */
    int number = 0;
    int lineNumber = 0;
    int maxLength = 0;
    int paramCount = 0;
    int flags = 0; /* the record's flags AND 0x3FF */
    char srcFile[16] = {};
    char *text = nullptr;
    char *translation = nullptr;
    char *devNote = nullptr;
    char *paramNotes = nullptr;
};

/* One database of one conversion run. Reads return the record manager's
   status (0 = success). Errors of opening and closing, and damaged
   records, are logged to the window and the log file. */
class TMdb {
public:
    TMdb();
    ~TMdb(); /* closes a database still open, without a word */
    TMdb(const TMdb &) = delete;
    TMdb &operator=(const TMdb &) = delete;

    void SetLog(TUtil *log) { m_log = log; }

    /* Opens the file, its name upper-cased (a file whose name differs only
       in case is taken). mode 0 opens read-only. Logs and returns false
       on failure. */
    bool OpenDatabase(const char *fileName, int mode);
    bool CloseDatabase();

    /* The identification record (the first in the file). */
    int ReadIdRecord(std::string &moduleName, int &languageId, std::string &version,
                     std::string &tran, std::string &options);
    /* The highest number of a set; an empty set gives 0 and success. */
    int GetLastNumber(int set, int &last);
    /* The message numbered message.number in set message.setIndex. */
    int ReadMessage(MdbMessage &message, int textMode);
    /* The messages of a set in number order: first = true starts at
       startNumber, later calls give the next one; 9 at the end. */
    int ReadNextMessage(int set, int startNumber, bool first, int textMode, MdbMessage &message);
    /* Unpacks the record just read; 0, MdbNoMemory or MdbDamaged. */
    int UnpackMessage(MdbMessage &message, int textMode);

    static constexpr size_t PositionBlockSize = 128;
    static constexpr size_t RecordBufferSize = 4868;

private:
    int BtrieveCall(int operation, uint32_t dataLength, void *keyBuffer, int keyLength,
                    int keyNumber, bool intoRecord = true);
    int ReadMessageRecord(int operation, int set, int number, int textMode, MdbMessage &message);

    unsigned char m_positionBlock[PositionBlockSize];
    TUtil *m_log = nullptr;
    unsigned char m_record[RecordBufferSize];
    const unsigned char *m_current = nullptr;
    uint32_t m_recordLength = 0; /* the bytes the last read returned */
    bool m_open = false;
};

/* Unpacks a message record of length bytes into message (the core of
   UnpackMessage, without the log): 0, MdbNoMemory, or MdbDamaged with the
   reason in damage. */
int UnpackMdbRecord(const unsigned char *record, size_t length, MdbMessage &message, int textMode,
                    std::string &damage);
