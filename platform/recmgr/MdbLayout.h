/* MdbLayout.h - where the fields of a message database's records lie
 *
 *   identification record (the first record of the file):
 *     67  module file name[13]   80  language id (int16)   82  version[7]
 *     89  Tran value[7]          96  option string[40]
 *   message record (every other record), fixed part of 67 bytes:
 *      0  set index k (int16)     2  ten numbers (int16), the own one at 2 + 2k
 *     22  line  24  maximum length  26  parameters  28  flags (all int16)
 *     30  source file name[13]   43  short text[24]
 *     67  text, translation, developer note, parameter notes: zero-ended
 *         strings, each there only when its flag says so
 *
 * All integers are little-endian. The record manager keys set k on the
 * number at 2 + 2k (key number k + 4); the reader and mdbtool read the rest.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace mdb {

constexpr size_t FixedPartSize = 67;
constexpr size_t LongestRecord = 67 + 2000 + 2000 + 400 + 400;

/* Message record. */
constexpr size_t SetOffset = 0;
constexpr size_t NumbersOffset = 2;
constexpr int SetCount = 10; /* sets 0 to 9 have a number slot */
constexpr size_t LineOffset = 22;
constexpr size_t MaxLengthOffset = 24;
constexpr size_t ParamCountOffset = 26;
constexpr size_t FlagsOffset = 28;
constexpr size_t SourceFileOffset = 30;
constexpr size_t SourceFileSize = 13;
constexpr size_t ShortTextOffset = 43;
constexpr size_t ShortTextSize = 24;
constexpr size_t VariablePartOffset = 67;

/* Flags. */
constexpr int FlagTranslatable = 0x0001;
constexpr int FlagLengthPreceded = 0x0002;
constexpr int FlagTranslation = 0x0010;
constexpr int FlagDeveloperNote = 0x0020;
constexpr int FlagParameterNotes = 0x0040;
constexpr int FlagInternalOnly = 0x0080;
constexpr int FlagShortText = 0x8000;
constexpr int HandedOutFlags = 0x03FF;

/* Limits of the variable strings, terminator included. */
constexpr size_t TextLimit = 2000;
constexpr size_t NoteLimit = 400;

/* Identification record. */
constexpr size_t IdRecordSize = 136;
constexpr size_t IdModuleOffset = 67;
constexpr size_t IdModuleSize = 13;
constexpr size_t IdLanguageOffset = 80;
constexpr size_t IdVersionOffset = 82;
constexpr size_t IdVersionSize = 7;
constexpr size_t IdTranOffset = 89;
constexpr size_t IdTranSize = 7;
constexpr size_t IdOptionsOffset = 96;
constexpr size_t IdOptionsSize = 40;

inline int16_t int16At(const unsigned char *p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

inline uint16_t uint16At(const unsigned char *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline void putInt16(unsigned char *p, int value)
{
    p[0] = static_cast<unsigned char>(value & 0xFF);
    p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

/* Offset of the number slot of set k (0 to 9). */
constexpr size_t numberOffset(int set) { return NumbersOffset + 2 * static_cast<size_t>(set); }

} // namespace mdb
