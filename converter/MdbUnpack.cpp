/* MdbUnpack.cpp - a message record unpacked: the fixed part, then the strings its flags name
 *
 *   fixed part (67 bytes)          variable part
 *   set 0, #12, flags 0x0031 ...   "Value %d\0"  "Wert <1>\0"  "note\0"
 *                                  text          translation   developer note
 *
 * With flag 0x8000 the text is the short text inside the fixed part, and
 * the variable part starts with the translation.
 */
#include "TMdb.h"

#include "MdbLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

class Unpacker {
public:
    Unpacker(const unsigned char *record, size_t length, int textMode, std::string &damage)
        : m_record(record), m_length(length), m_mode(textMode), m_damage(damage)
    {
    }

    /* The string at the cursor when present is set, into target. */
    int variable(bool present, size_t limit, char *&target, const char *what)
    {
        if (!present) {
            if (m_mode == MdbCopyTexts && target)
                target[0] = '\0';
            else if (m_mode == MdbAllocateTexts)
                target = nullptr;
            return 0;
        }
        const unsigned char *start = m_record + m_cursor;
        const void *end = std::memchr(start, '\0', m_length - m_cursor);
        if (!end)
            return damaged(std::string("its ") + what + " has no terminating zero");
        const size_t size = static_cast<const unsigned char *>(end) - start + 1;
        if (size > limit)
            return damaged(std::string("its ") + what + " is longer than " +
                           std::to_string(limit - 1) + " bytes");
        if (int status = copy(start, size, limit, target))
            return status;
        m_cursor += size;
        return 0;
    }

    /* The short text inside the fixed part; the cursor stays. */
    int shortText(char *&target)
    {
        const unsigned char *start = m_record + mdb::ShortTextOffset;
        const void *end = std::memchr(start, '\0', mdb::ShortTextSize);
        if (!end)
            return damaged("its short text has no terminating zero");
        const size_t size = static_cast<const unsigned char *>(end) - start + 1;
        return copy(start, size, size, target);
    }

private:
    int copy(const unsigned char *from, size_t size, size_t allocate, char *&target)
    {
        if (m_mode == MdbAllocateTexts) {
            target = static_cast<char *>(std::malloc(allocate));
            if (!target)
                return MdbNoMemory;
        }
        if (target)
            std::memcpy(target, from, size);
        return 0;
    }

    int damaged(std::string why)
    {
        m_damage = std::move(why);
        return MdbDamaged;
    }

    const unsigned char *m_record;
    size_t m_length;
    int m_mode;
    std::string &m_damage;
    size_t m_cursor = mdb::VariablePartOffset;
};

/* A zero-ended field of the fixed part, up to its width. */
void copyField(char *to, const unsigned char *from, size_t width)
{
    const size_t n = strnlen(reinterpret_cast<const char *>(from), width);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

} // namespace

int UnpackMdbRecord(const unsigned char *record, size_t length, MdbMessage &message, int textMode,
                    std::string &damage)
{
    /* The fixed part of a short record reads as zero beyond its end. */
    unsigned char fixed[mdb::FixedPartSize] = {};
    if (length > 0)
        std::memcpy(fixed, record, std::min(length, mdb::FixedPartSize));

    message.setIndex = mdb::int16At(fixed + mdb::SetOffset);
    const bool setKnown = message.setIndex >= 0 && message.setIndex < mdb::SetCount;
    message.number = setKnown ? mdb::int16At(fixed + mdb::numberOffset(message.setIndex)) : 0;
    message.lineNumber = mdb::int16At(fixed + mdb::LineOffset);
    message.maxLength = mdb::int16At(fixed + mdb::MaxLengthOffset);
    message.paramCount = mdb::int16At(fixed + mdb::ParamCountOffset);
    const int flags = mdb::uint16At(fixed + mdb::FlagsOffset);
    message.flags = flags & mdb::HandedOutFlags;
    static_assert(sizeof message.srcFile > mdb::SourceFileSize);
    copyField(message.srcFile, fixed + mdb::SourceFileOffset, mdb::SourceFileSize);

    if (textMode == MdbAllocateTexts)
        message.text = message.translation = message.devNote = message.paramNotes = nullptr;
    if (length < mdb::FixedPartSize) {
        damage = "the record holds " + std::to_string(length) + " bytes, fewer than the " +
                 std::to_string(mdb::FixedPartSize) + " of its fixed part";
        return MdbDamaged;
    }
    if (!setKnown) {
        damage = "its set index " + std::to_string(message.setIndex) + " is none of 0 to 9";
        return MdbDamaged;
    }
    if (textMode == MdbFixedPartOnly)
        return 0;

    Unpacker u(record, length, textMode, damage);
    int result = (flags & mdb::FlagShortText) ? u.shortText(message.text)
                                               : u.variable(true, mdb::TextLimit, message.text, "text");
    if (result == 0)
        result = u.variable(flags & mdb::FlagTranslation, mdb::TextLimit, message.translation,
                            "translation");
    if (result == 0)
        result = u.variable(flags & mdb::FlagDeveloperNote, mdb::NoteLimit, message.devNote,
                            "developer note");
    if (result == 0)
        result = u.variable(flags & mdb::FlagParameterNotes, mdb::NoteLimit, message.paramNotes,
                            "parameter notes");
    return result;
}
