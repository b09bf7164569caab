/* RecMgr.cpp - the record manager's call entry: position blocks, operations, statuses */
#include "RecMgr.h"

#include "MdbLayout.h"
#include "RecordFile.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace recmgr {
namespace {

/* What a position block holds: a mark and the number of its open file. */
struct BlockContent {
    // Compared against BlockMark to tell an opened block from zeroed or foreign memory.
    char mark[8];
    // The key into OpenFiles::byHandle.
    uint64_t handle;
};
// The content must fit in the block the caller supplies.
static_assert(sizeof(BlockContent) <= RM_POSITION_BLOCK_SIZE);
constexpr char BlockMark[8] = {'R', 'e', 'c', 'M', 'g', 'r', 0, 1};

/* An open file and its current record. */
struct OpenFile {
    std::unique_ptr<RecordFile> file;
    bool positioned = false; /* there is a current record */
    // GET_NEXT needs this to match the set it is asked for. STEP_NEXT needs only positioned.
    int keySet = -1;         /* the set of the key it was found by; -1: found by a step */
    Found current;
};

/* The open files, by the handle their position blocks hold. A handle is
   never reused, so a stale or copied block finds nothing. */
struct OpenFiles {
    std::unordered_map<uint64_t, OpenFile> byHandle;
    // It is incremented before use, so the first handle is 1.
    uint64_t lastHandle = 0;
};

OpenFiles &openFiles()
{
    // A function-local static, made on first use and shared by every position block.
    static OpenFiles files;
    return files;
}

OpenFile *fileOf(const void *positionBlock)
{
    if (!positionBlock)
        return nullptr;
    BlockContent content;
    // The block is copied out rather than cast, since the caller's buffer need not be aligned for
    // uint64_t.
    std::memcpy(&content, positionBlock, sizeof content);
    if (std::memcmp(content.mark, BlockMark, sizeof BlockMark) != 0)
        return nullptr;
    auto it = openFiles().byHandle.find(content.handle);
    return it == openFiles().byHandle.end() ? nullptr : &it->second;
}

void forget(void *positionBlock)
{
    BlockContent content;
    std::memcpy(&content, positionBlock, sizeof content);
    openFiles().byHandle.erase(content.handle);
    // The block is zeroed, so fileOf no longer finds a mark in it.
    std::memset(positionBlock, 0, sizeof content);
}

/* The file name in a key buffer: up to its terminator, at most a path's length. */
bool nameIn(const void *keyBuffer, std::string &name)
{
    if (!keyBuffer)
        return false;
    const char *text = static_cast<const char *>(keyBuffer);
    // The name is read up to its zero or 4096 bytes. An empty name counts as none.
    name.assign(text, strnlen(text, 4096));
    return !name.empty();
}

int openFile(void *positionBlock, const void *keyBuffer, int mode)
{
    if (!positionBlock)
        return RM_FILE_NOT_OPEN;
    bool readOnly;
    switch (mode) {
    case RM_MODE_READ_ONLY: readOnly = true; break;
    case RM_MODE_NORMAL: case -1: case -3: case -4: readOnly = false; break;
    default: return RM_INVALID_OPERATION;
    }
    std::string name;
    if (!nameIn(keyBuffer, name))
        return RM_FILE_NOT_FOUND;
    /* A block still naming an open file gives it up first. */
    if (OpenFile *old = fileOf(positionBlock)) {
        old->file->close();
        forget(positionBlock);
    }
    OpenFile opened;
    // If the open fails, a block that named an old file has already been zeroed by forget, so it
    // names nothing now.
    const int status = RecordFile::open(name, readOnly, opened.file);
    if (status != RM_SUCCESS)
        return status;
    OpenFiles &files = openFiles();
    const uint64_t handle = ++files.lastHandle;
    files.byHandle.emplace(handle, std::move(opened));
    BlockContent content;
    std::memcpy(content.mark, BlockMark, sizeof BlockMark);
    content.handle = handle;
    std::memcpy(positionBlock, &content, sizeof content);
    return RM_SUCCESS;
}

int createFile(const void *dataBuffer, uint32_t dataLength, const void *keyBuffer, int keyNumber)
{
    std::string name;
    if (!nameIn(keyBuffer, name))
        return RM_CREATE_IO_ERROR;
    // The spec is copied out, so the caller's buffer needs no alignment.
    if (!dataBuffer || dataLength < sizeof(RecMgrFileSpec))
        return RM_DATA_BUFFER_LENGTH;
    if (keyNumber != 0 && keyNumber != -1)
        return RM_INVALID_OPERATION;
    RecMgrFileSpec spec;
    std::memcpy(&spec, dataBuffer, sizeof spec);
    // Key number 0 passes true and -1 passes false. Any other key number was refused above.
    return RecordFile::create(name, spec.fixedLength, keyNumber == 0);
}

/* Gets by key and steps in physical order, with RM_KEY_ONLY or without. */
int getRecord(OpenFile &f, int operation, void *dataBuffer, uint32_t *dataLength,
              void *keyBuffer, uint8_t keyLength, int keyNumber)
{
    // Operations above RM_KEY_ONLY are key-only forms of the operation RM_KEY_ONLY below them.
    const bool keyOnly = operation > RM_KEY_ONLY;
    const int base = keyOnly ? operation - RM_KEY_ONLY : operation;
    const bool step = base == RM_STEP_FIRST || base == RM_STEP_NEXT;
    if (step && keyOnly)
        return RM_INVALID_OPERATION;

    Seek seek;
    switch (base) {
    case RM_GET_EQUAL: seek = Seek::Equal; break;
    case RM_GET_GREATER_OR_EQUAL: seek = Seek::GreaterOrEqual; break;
    case RM_GET_NEXT: seek = Seek::After; break;
    case RM_GET_FIRST: seek = Seek::First; break;
    case RM_GET_LAST: seek = Seek::Last; break;
    case RM_STEP_FIRST: seek = Seek::StepFirst; break;
    case RM_STEP_NEXT: seek = Seek::StepAfter; break;
    default: return RM_INVALID_OPERATION;
    }

    // Key number RM_FIRST_KEY addresses set 0. Steps ignore the key number.
    const int set = keyNumber - RM_FIRST_KEY;
    uint16_t number = 0;
    int64_t position = 0;
    if (!step) {
        if (set < 0 || set >= RM_SET_COUNT)
            return RM_INVALID_KEY_NUMBER;
        if (!keyBuffer || keyLength < RM_KEY_LENGTH)
            return RM_KEY_BUFFER_TOO_SHORT;
        number = mdb::uint16At(static_cast<const unsigned char *>(keyBuffer));
    }
    // GET_NEXT needs a current record found by a key of the same set and continues from its
    // number. STEP_NEXT continues from any current record's position.
    if (seek == Seek::After || seek == Seek::StepAfter) {
        if (!f.positioned)
            return RM_INVALID_POSITIONING;
        if (seek == Seek::After) {
            if (f.keySet < 0)
                return RM_INVALID_POSITIONING;
            if (f.keySet != set)
                return RM_DIFFERENT_KEY_NUMBER;
            number = f.current.number;
        }
        position = f.current.position;
    }

    const uint32_t capacity = dataLength ? *dataLength : 0;
    // A key-only get passes no buffer, so find copies no data.
    unsigned char *data = keyOnly ? nullptr : static_cast<unsigned char *>(dataBuffer);
    Found found;
    const int status =
        f.file->find(seek, set, number, position, data, data ? capacity : 0, found);
    if (status != RM_SUCCESS)
        return status;

    // The found record becomes current even when it was too long for the buffer, so a following
    // step moves past it.
    f.positioned = true;
    f.keySet = step ? -1 : set;
    f.current = found;
    // A get writes the found record's number back into the key buffer, which was checked above to
    // hold RM_KEY_LENGTH bytes.
    if (!step)
        mdb::putInt16(static_cast<unsigned char *>(keyBuffer), found.number);
    // The length reports the bytes copied, not the record's full length.
    if (dataLength)
        *dataLength = keyOnly ? 0 : static_cast<uint32_t>(found.copied);
    return keyOnly || found.length <= capacity ? RM_SUCCESS : RM_DATA_BUFFER_LENGTH;
}

int call(uint16_t operation, void *positionBlock, void *dataBuffer, uint32_t *dataLength,
         void *keyBuffer, uint8_t keyLength, int8_t keyNumber)
{
    // Open and create need no open file; every other operation needs a block that finds one.
    switch (operation) {
    case RM_OPEN:
        return openFile(positionBlock, keyBuffer, keyNumber);
    case RM_CREATE:
        return createFile(dataBuffer, dataLength ? *dataLength : 0, keyBuffer, keyNumber);
    default:
        break;
    }
    OpenFile *f = fileOf(positionBlock);
    if (!f)
        return RM_FILE_NOT_OPEN;
    switch (operation) {
    case RM_CLOSE: {
        const int status = f->file->close();
        // The handle is given up even when the close failed, so the block no longer names a file
        // whatever the status.
        forget(positionBlock);
        return status;
    }
    case RM_INSERT: {
        const auto *data = static_cast<const unsigned char *>(dataBuffer);
        Found found;
        // A successful insert makes the new record current, found by the key of its own set.
        const int status = f->file->insert(data, dataLength ? *dataLength : 0, found);
        if (status == RM_SUCCESS) {
            f->positioned = true;
            f->keySet = found.set;
            f->current = found;
        }
        return status;
    }
    default:
        return getRecord(*f, operation, dataBuffer, dataLength, keyBuffer, keyLength, keyNumber);
    }
}

} // namespace
} // namespace recmgr

extern "C" RECMGR_API int16_t RecMgrCall(uint16_t operation, void *positionBlock,
                                         void *dataBuffer, uint32_t *dataLength,
                                         void *keyBuffer, uint8_t keyLength, int8_t keyNumber)
{
    // No exception crosses the C entry; each one becomes a status.
    try {
        return static_cast<int16_t>(recmgr::call(operation, positionBlock, dataBuffer, dataLength,
                                                 keyBuffer, keyLength, keyNumber));
    } catch (...) {
        /* Only memory can run out here; the files are as they were. */
        return RM_IO_ERROR;
    }
}
