/* TMdb.cpp - the message database reader: every read is one call of the record manager */
#include "TMdb.h"

#include "MdbLayout.h"
#include "RecMgr.h"
#include "TUtil.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

// The record buffer holds the longest record plus one byte, and the position block matches the
// record manager's size.
static_assert(TMdb::RecordBufferSize == mdb::LongestRecord + 1);
static_assert(TMdb::PositionBlockSize == RM_POSITION_BLOCK_SIZE);

namespace {

/* A message number as the keys are passed: a 32-bit little-endian integer. */
struct NumberKey {
    // The bytes are written low first whatever the host order: 300 gives 2C 01 00 00, and -1 gives
    // FF FF FF FF.
    explicit NumberKey(int number)
    {
        const uint32_t n = static_cast<uint32_t>(number);
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<unsigned char>(n >> (8 * i));
    }
    unsigned char bytes[4];
};

// Stops at the first zero or at width, so a field that fills its width without a terminator is
// still read whole.
std::string fieldAt(const unsigned char *record, size_t offset, size_t width)
{
    const char *text = reinterpret_cast<const char *>(record + offset);
    return std::string(text, strnlen(text, width));
}

} // namespace

TMdb::TMdb()
{
    std::memset(m_positionBlock, 0, sizeof m_positionBlock);
    std::memset(m_record, 0, sizeof m_record);
}

TMdb::~TMdb()
{
    // The close status is ignored here.
    if (m_open) {
        uint32_t length = 0;
        RecMgrCall(RM_CLOSE, m_positionBlock, nullptr, &length, nullptr, 0, 0);
    }
}

/* The record manager's length is kept (m_recordLength): it tells where a
   record that is shorter than the buffer ends. */
int TMdb::BtrieveCall(int operation, uint32_t dataLength, void *keyBuffer, int keyLength,
                      int keyNumber, bool intoRecord)
{
    // The length goes in as the buffer length asked for and comes back as the bytes returned. It
    // is clamped to the buffer so that unpacking never reads past m_record; calls that do not read
    // into the record set it to 0.
    uint32_t length = dataLength;
    const int status = RecMgrCall(static_cast<uint16_t>(operation), m_positionBlock,
                                  intoRecord ? m_record : nullptr, &length, keyBuffer,
                                  static_cast<uint8_t>(keyLength), static_cast<int8_t>(keyNumber));
    m_recordLength = intoRecord ? std::min<uint32_t>(length, sizeof m_record) : 0;
    return status;
}

bool TMdb::OpenDatabase(const char *fileName, int mode)
{
    // Only ASCII a to z are upper-cased; the logged error names use this upper-cased form.
    std::string name = fileName ? fileName : "";
    for (char &c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    /* The upper-cased name means, as on the file systems the databases
       come from, the file whose name differs only in case: the one named
       as given when there is one (the record manager looks for the
       others). */
    std::string opened = name;
    struct stat st;
    // The name as given is used only when the upper-cased name cannot be found and the given one
    // can. With only "msgs.mdb" present, that name is opened; with both spellings present, the
    // upper-cased one is opened.
    if (fileName && ::stat(name.c_str(), &st) != 0 && ::stat(fileName, &st) == 0)
        opened = fileName;
    // The file name travels in the key buffer and the open mode in the key number; any nonzero
    // mode opens normally.
    std::memset(m_positionBlock, 0, sizeof m_positionBlock);
    const int status = BtrieveCall(RM_OPEN, 0, opened.data(), 0, mode ? RM_MODE_NORMAL : RM_MODE_READ_ONLY,
                                   false);
    if (status == 0) {
        m_open = true;
        return true;
    }
    if (m_log) {
        switch (status) {
        // Statuses 2, 12, 20 and 24 get their own text; any other status is logged with its
        // number.
        case 2:
            m_log->Log("---->Error: I/O opening " + name);
            m_log->Log("Check if it is a valid Message Database");
            break;
        case 12: m_log->Log("---->Error: File " + name + " not found"); break;
        case 20: m_log->Log("---->Error: Btrieve not loaded"); break;
        case 24: m_log->Log("---->Error: Page size.  Start Btrieve with /P:1536"); break;
        default: m_log->Log("---->Error: #" + std::to_string(status) + " opening " + name); break;
        }
    }
    return false;
}

bool TMdb::CloseDatabase()
{
    const int status = BtrieveCall(RM_CLOSE, 0, nullptr, 0, 0, false);
    // Cleared even when the close fails, so the destructor never tries again.
    m_open = false;
    if (status == 0)
        return true;
    if (m_log)
        m_log->Log("---->Error: #" + std::to_string(status) + " closing Message Database");
    return false;
}

int TMdb::ReadIdRecord(std::string &moduleName, int &languageId, std::string &version,
                       std::string &tran, std::string &options)
{
    /* A record that ends before a field leaves it empty. */
    std::memset(m_record, 0, mdb::IdRecordSize);
    // The first step reads the first record of the file.
    const int status = BtrieveCall(RM_STEP_FIRST, mdb::IdRecordSize, nullptr, 0, 0);
    if (status != 0)
        return status;
    moduleName = fieldAt(m_record, mdb::IdModuleOffset, mdb::IdModuleSize);
    languageId = mdb::int16At(m_record + mdb::IdLanguageOffset);
    version = fieldAt(m_record, mdb::IdVersionOffset, mdb::IdVersionSize);
    tran = fieldAt(m_record, mdb::IdTranOffset, mdb::IdTranSize);
    options = fieldAt(m_record, mdb::IdOptionsOffset, mdb::IdOptionsSize);
    return 0;
}

int TMdb::GetLastNumber(int set, int &last)
{
    // A key-only read fills key with the last key of the set's key path and reads no record; the
    // number is taken from the key's first two bytes.
    unsigned char key[RM_KEY_LENGTH] = {};
    const int status = BtrieveCall(RM_GET_LAST + RM_KEY_ONLY, 0, key, sizeof key, set + RM_FIRST_KEY,
                                   false);
    if (status == RM_END_OF_FILE) {
        last = 0;
        return 0;
    }
    if (status == 0)
        last = mdb::int16At(key);
    return status;
}

int TMdb::ReadMessageRecord(int operation, int set, int number, int textMode, MdbMessage &message)
{
    NumberKey key(number);
    // Mode 0 asks only for the fixed part.
    const uint32_t length = textMode ? mdb::LongestRecord : mdb::FixedPartSize;
    const int status = BtrieveCall(operation, length, key.bytes, sizeof key.bytes, set + RM_FIRST_KEY);
    /* A record longer than the buffer is unpacked as far as it was read. */
    if (status != 0 && status != RM_DATA_BUFFER_LENGTH)
        return status;
    // After a data-buffer-length status, m_recordLength holds what was read, and unpacking works
    // from that.
    return UnpackMessage(message, textMode);
}

int TMdb::ReadMessage(MdbMessage &message, int textMode)
{
    return ReadMessageRecord(RM_GET_EQUAL, message.setIndex, message.number, textMode, message);
}

int TMdb::ReadNextMessage(int set, int startNumber, bool first, int textMode, MdbMessage &message)
{
    // The first read starts at the first number not below startNumber, even if that number is
    // absent; each later read steps from the position the previous read left.
    return ReadMessageRecord(first ? RM_GET_GREATER_OR_EQUAL : RM_GET_NEXT, set, startNumber,
                             textMode, message);
}

int TMdb::UnpackMessage(MdbMessage &message, int textMode)
{
    m_current = m_record;
    std::string damage;
    const int status = UnpackMdbRecord(m_current, m_recordLength, message, textMode, damage);
    // Only damaged records are logged; MdbNoMemory goes back to the caller without a word. For a
    // set index outside 0 to 9, the logged number is 0.
    if (status == MdbDamaged && m_log)
        m_log->Log("---->Error: Message #" + std::to_string(message.number) + " of set " +
                   std::to_string(message.setIndex) + " is damaged: " + damage);
    return status;
}
