/* Exports.cpp - the C interface of MsgFile.h over the open file; nothing thrown crosses it */
#include "MsgFile.h"

#include "Languages.h"
#include "MsgFileObject.h"
#include "PrintfFormat.h"

#include <cstring>

using namespace msgfile;

namespace {

// Static texts whose pointers MsgFileReason can return directly.
constexpr char NoSlotReason[] = "no slot: the file holds no message of this number";
constexpr char BadMessageReason[] = "hole: the file holds a bad-message text for this message";
constexpr char EmptyTextReason[] = "hole: the file holds an empty text for this message";
constexpr char OutOfMemoryReason[] = "memory: not enough memory to make the text";

void writeReason(const std::string &text, char *reason, size_t size)
{
    // A null buffer or a zero size receives nothing.
    if (!reason || size == 0)
        return;
    // The text is cut to fit with its terminator; with size 5, a 12-character text keeps 4
    // characters.
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(reason, text.data(), length);
    reason[length] = '\0';
}

} // namespace

extern "C" {

MsgFile *MsgFileOpen(const char *path, int stringType, int language, const MsgFileWordSizes *sizes,
                     char *reason, size_t reasonSize)
{
    // Any exception, such as a failed allocation, becomes a memory reason and a null return
    // instead of crossing the C interface.
    try {
        std::string why;
        bool missing = false;
        MsgFile *file = openPath(path, stringType, language, sizes, why, missing);
        // The reason is written only on failure; on success the buffer is left as it was.
        if (!file)
            writeReason(why, reason, reasonSize);
        return file;
    } catch (...) {
        writeReason("memory: not enough memory to open the file", reason, reasonSize);
        return nullptr;
    }
}

void MsgFileClose(MsgFile *file) { delete file; }

// A null file gives neutral values: 0, MSGFILE_NO_LANGUAGE, null or -1, depending on the call.
int MsgFileFormat(const MsgFile *file) { return file ? static_cast<int>(file->layout.format) : 0; }

int MsgFileLanguage(const MsgFile *file) { return file ? file->language : MSGFILE_NO_LANGUAGE; }

const char *MsgFileDescription(const MsgFile *file) { return file ? file->layout.description.c_str() : nullptr; }

int MsgFileFirstNumber(const MsgFile *file) { return file ? file->first : -1; }

int MsgFileCount(const MsgFile *file) { return file ? static_cast<int>(file->layout.slots) : 0; }

int MsgFileGetWordSizes(const MsgFile *file, MsgFileWordSizes *sizes)
{
    if (!file || !sizes)
        return 0;
    *sizes = {file->sizes.longWords, file->sizes.doubleWords, file->sizes.longDoubleWords, file->sizes.pointerWords};
    return 1;
}

const char *MsgFileBytes(const MsgFile *file, int number, size_t *length)
{
    // A negative slot covers both a null file and a number the file has no message for.
    const long long slot = file ? file->slotOf(number) : -1;
    if (slot < 0)
        return nullptr;
    // The bytes belong to the open file and are given with their length, because the view need not
    // end in a terminator.
    const std::string_view text = file->stored(static_cast<uint32_t>(slot));
    if (length)
        *length = text.size();
    return text.data();
}

int MsgFileIsHole(const MsgFile *file, int number)
{
    const long long slot = file ? file->slotOf(number) : -1;
    // Gives -1 when there is no slot, 1 for a hole, and 0 for a message with text.
    return slot < 0 ? -1 : file->isHole(static_cast<uint32_t>(slot)) ? 1 : 0;
}

const char *MsgFileText(MsgFile *file, int number)
{
    const long long slot = file ? file->slotOf(number) : -1;
    if (slot < 0)
        return nullptr;
    try {
        // made returns a tagged string: 'T' means the text follows the tag, and every other tag
        // gives null here.
        const char *made = file->made(static_cast<uint32_t>(slot));
        return made[0] == 'T' ? made + 1 : nullptr;
    } catch (...) {
        return nullptr;
    }
}

const char *MsgFileReason(MsgFile *file, int number)
{
    if (!file)
        return nullptr;
    const long long slot = file->slotOf(number);
    if (slot < 0)
        return NoSlotReason;
    try {
        const char *made = file->made(static_cast<uint32_t>(slot));
        // 'H' tells an empty stored text apart from a bad-message text; every other tag except 'T'
        // carries its reason after the tag character.
        switch (made[0]) {
        case 'T': return nullptr;
        case 'H': return file->stored(static_cast<uint32_t>(slot)).empty() ? EmptyTextReason : BadMessageReason;
        default: return made + 1;
        }
    } catch (...) {
        return OutOfMemoryReason;
    }
}

int MsgFileFormatMatches(const char *text, const char *reference)
{
    // If either string is null, or if the check throws, the result is 0, the same as a mismatch.
    if (!text || !reference)
        return 0;
    try {
        return formatMatches(text, reference) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

const char *MsgFileLanguageCode(int language) { return languageCode(language); }

// A null code gives -1 without a lookup.
int MsgFileLanguageId(const char *code) { return code ? languageIdOf(code) : -1; }

int MsgFileCodePage(int language) { return codePageOf(language); }

} // extern "C"
