/* HostileFilesTest.cpp - damaged and hostile message files: each refused with its reason, nothing read outside it */
#include "MsgFileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace msgfiletest;

namespace {

// A reorder block followed by its text. Read with one-word strings, slot 1 of small() comes back
// as "%2$s von %1$s", so the two %s change places.
const std::string Block = std::string("LDH!\x02\x02\x01", 7) + "%s von %s";

/* A small file of each format: a plain text, a reordered one, one that
   repeats the first (shared in TVM and DVSysMsg), and one more. */
std::string small(Kind kind) { return buildFile(kind, {"Eins", Block, "Eins", "Drei"}); }

// One refused file: a label for SCOPED_TRACE, the format it was built as, a maker of its bytes,
// and the exact reason the reader must give.
struct Case {
    const char *name;
    Kind kind;
    // Each maker builds a fresh string, mostly small() of the format with one field overwritten by
    // putLe32 or a byte store, so no case sees another's change.
    std::function<std::string()> bytes;
    // Reasons name absolute byte numbers. In small(Kind::Tvm) the 118-byte header is followed by
    // four 4-byte slots, where slot 2 reuses slot 0's offset 16, and then 27 bytes of text. The
    // file therefore ends at 161, and 5000 written into slot 1 points to 118 + 5000 = 5118.
    const char *reason;
};

/* Offsets: TVM and ZUVAve slots from 118, DVSysMsg from 114. */
const Case cases[] = {
    {"an empty file", Kind::Tvm, [] { return std::string(); },
     "format: no TVM or ZUVAve banner at byte 0 and no DVSysMsg mark at byte 107 (a file of 0 bytes)"},
    {"no banner", Kind::Tvm, [] { return std::string(200, 'x'); },
     "format: no TVM or ZUVAve banner at byte 0 and no DVSysMsg mark at byte 107 (a file of 200 bytes)"},
    {"a header cut short", Kind::Tvm, [] { return small(Kind::Tvm).substr(0, 60); },
     "header: the file ends at byte 60, inside the 118-byte TVM header"},
    {"a description without its zero", Kind::ZuvAve,
     [] { std::string b = small(Kind::ZuvAve); b.replace(25, 76, std::string(76, 'd')); return b; },
     "header: the description (bytes 25 to 100) has no terminating zero"},
    {"no 0x1A at 101", Kind::Tvm, [] { std::string b = small(Kind::Tvm); b[101] = 0; return b; },
     "header: byte 101 holds 0, not 26 (0x1A)"},
    {"a language beyond the table", Kind::Tvm, [] { std::string b = small(Kind::Tvm); putLe32(b, 106, 99); return b; },
     "header: language 99 at byte 106 is not in the language table (0 to 27)"},
    {"a slot count beyond the file", Kind::Tvm, [] { std::string b = small(Kind::Tvm); putLe32(b, 110, 1000); return b; },
     "slot count: 1000 slots (byte 110) need bytes 118 to 4117, beyond the end of the file at byte 161"},
    {"the most slots a count holds", Kind::ZuvAve,
     [] { std::string b = small(Kind::ZuvAve); putLe32(b, 114, 0xFFFFFFFF); return b; },
     "slot count: 4294967295 slots (byte 114) need bytes 118 to 17179869301, beyond the end of the file at byte 170"},
    {"DVSysMsg: a first slot that ends no table", Kind::DvSysMsg,
     [] { std::string b = small(Kind::DvSysMsg); putLe32(b, 114, 6); return b; },
     "slot count: slot 0 (byte 114) points to byte 120, which cannot end a table of 4-byte slots"},
    {"DVSysMsg: a first slot beyond the file", Kind::DvSysMsg,
     [] { std::string b = small(Kind::DvSysMsg); putLe32(b, 114, 4000); return b; },
     "slot count: 1000 slots (byte 114) need bytes 114 to 4113, beyond the end of the file at byte 157"},
    {"an offset past the end", Kind::Tvm, [] { std::string b = small(Kind::Tvm); putLe32(b, 122, 5000); return b; },
     "text offset: slot 1 (message 1, byte 122) points to byte 5118, beyond the end of the file at byte 161"},
    {"an offset into the slot table", Kind::DvSysMsg,
     [] { std::string b = small(Kind::DvSysMsg); putLe32(b, 118, 4); return b; },
     "text offset: slot 1 (message 1, byte 118) points to byte 118, inside the header or the slot table (the "
     "texts start at byte 130)"},
    {"a missing terminator", Kind::Tvm, [] { std::string b = small(Kind::Tvm); b.back() = '!'; return b; },
     "text terminator: the text of slot 3 (message 3, byte 130) at byte 156 has no terminating zero before the end "
     "of the file at byte 161"},
    {"ZUVAve: a text ending before the next slot", Kind::ZuvAve,
     [] { std::string b = small(Kind::ZuvAve); b[150] = 0; return b; },
     "text terminator: the text of slot 1 (message 1, byte 122) at byte 143 ends at byte 150, before the next "
     "text at byte 160"},
    {"ZUVAve: a text without its terminator", Kind::ZuvAve,
     [] { std::string b = small(Kind::ZuvAve); b[142] = 'x'; return b; },
     "text terminator: the text of slot 0 (message 0, byte 118) at byte 138 has no terminating zero before the "
     "next text at byte 143"},
    {"ZUVAve: slots going back", Kind::ZuvAve,
     [] { std::string b = small(Kind::ZuvAve); putLe32(b, 126, 10); return b; },
     "text order: slot 2 (message 2, byte 126) points to byte 128, not after the text of slot 1 (message 1, byte "
     "122) at byte 143"},
    {"ZUVAve: an end slot short of the end", Kind::ZuvAve,
     [] { return small(Kind::ZuvAve) + "more"; },
     "end slot: the end slot (byte 134) points to byte 170, not to the end of the file at byte 174"},
    {"a reorder block longer than its text", Kind::Tvm,
     [] { return buildFile(Kind::Tvm, {std::string("LDH!\x03\x02\x01", 7)}); },
     "reorder block: the text of slot 0 (message 0, byte 118) at byte 122 ends at byte 129, inside its block of 3 "
     "words"},
    {"W = 0", Kind::DvSysMsg, [] { return buildFile(Kind::DvSysMsg, {"ok", "LDH!"}); },
     "reorder block: the text of slot 1 (message 1, byte 118) at byte 125 counts 0 words (byte 129)"},
    {"a position out of range", Kind::ZuvAve,
     [] { return buildFile(Kind::ZuvAve, {std::string("LDH!\x02\x01\x03%s %s", 12)}); },
     "reorder block: the text of slot 0 (message 0, byte 118) at byte 126 names position 3 at byte 132, beyond "
     "its 2 words"},
};

// In ZUVAve nothing is shared and a fifth end slot follows the four, so the texts start at 118 +
// 20 = 138 and the file ends at 170. Appending "more" leaves the end slot at 170 against an end at
// 174.
TEST(HostileFiles, EachIsRefusedWithItsReason)
{
    // One scratch directory serves every case; the same file name is overwritten on each pass.
    test_files::ScratchDir dir;
    // DVSysMsg slots start at 114, and the expected reasons take its slot count from the first
    // slot: 4000 there means 1000 slots, and 6 (byte 120) is no multiple of 4.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.bytes();
        std::string reason;
        // Every case must fail. The reason is compared whole, so any change of wording or of a
        // byte number breaks the test.
        EXPECT_FALSE(openBytes(bytes, reason));
        EXPECT_EQ(reason, c.reason);
        /* The mapped file gives the same reason. */
        const std::string path = dir.path() + "/hostile.msg";
        test_files::writeFile(path, bytes);
        // Starts empty so that a reason never written compares as "" rather than as stray stack
        // bytes.
        char mapped[MSGFILE_REASON_SIZE] = "";
        // On refusal MsgFileOpen returns null and writes its reason into the caller's buffer,
        // bounded by the size passed.
        EXPECT_EQ(MsgFileOpen(path.c_str(), MSGFILE_CSTRING, 7, nullptr, mapped, sizeof mapped), nullptr);
        // For a non-empty file the mapped reason is held to the in-memory one, so it passes only
        // when both paths agree. The empty file is held to the listed reason directly.
        EXPECT_EQ(std::string(mapped), bytes.empty() ? c.reason : reason);
    }
}

// Checks that the base files open, so each refusal above comes from the one changed field and not
// from a broken base.
TEST(HostileFiles, TheSmallFilesAreSound)
{
    // Sizes in words of long, double, long double and pointer, in the order the tool lists them.
    const MsgFileWordSizes oneWordStrings = {1, 2, 2, 1}; /* the block's */
    for (Kind kind : {Kind::Tvm, Kind::DvSysMsg, Kind::ZuvAve}) {
        std::string reason;
        // Language 7 is passed because a DVSysMsg header names none; without it that format's
        // texts would be missing.
        FilePtr file = openBytes(small(kind), reason, MSGFILE_CSTRING, 7, &oneWordStrings);
        ASSERT_TRUE(file) << reason;
        EXPECT_STREQ(MsgFileText(file.get(), 1), "%2$s von %1$s");
        EXPECT_STREQ(MsgFileText(file.get(), 2), "Eins");
        // Slots 0 and 2 both hold "Eins". TVM and DVSysMsg store it once, so both slots give the
        // same raw pointer, while ZUVAve stores it twice.
        EXPECT_EQ(MsgFileBytes(file.get(), 2, nullptr) == MsgFileBytes(file.get(), 0, nullptr), kind != Kind::ZuvAve);
        EXPECT_STREQ(MsgFileText(file.get(), 3), "Drei");
    }
}

/* Every length short of the whole file leaves a text, a slot or the
   header cut, and is refused; read from a heap copy of exactly that
   length, a read past its end would stop the sanitizer build. */
TEST(HostileFiles, AFileCutAtAnyByteIsRefused)
{
    for (Kind kind : {Kind::Tvm, Kind::DvSysMsg, Kind::ZuvAve}) {
        const std::string whole = small(kind);
        // Every prefix from 0 bytes to one short of the whole is tried: 161, 157 and 170 prefixes
        // for the three formats.
        for (size_t size = 0; size < whole.size(); ++size) {
            SCOPED_TRACE(size);
            std::string reason;
            // substr makes a new string, so the reader gets exactly size bytes with nothing after
            // them.
            EXPECT_FALSE(openBytes(whole.substr(0, size), reason));
            // Only a non-empty reason is required, because which check fires first depends on
            // where the cut falls.
            EXPECT_FALSE(reason.empty());
        }
    }
}

TEST(HostileFiles, ArgumentsOutOfRangeAreRefused)
{
    const std::string bytes = small(Kind::Tvm);
    std::string reason;
    // The third argument is the string type; 2 is neither named constant.
    EXPECT_FALSE(openBytes(bytes, reason, 2));
    EXPECT_EQ(reason, "string type: 2 is neither MSGFILE_CSTRING nor MSGFILE_MSGLIB");
    // 28 is one past the table's last ID, 27.
    EXPECT_FALSE(openBytes(bytes, reason, MSGFILE_CSTRING, 28));
    EXPECT_EQ(reason, "language: 28 is not in the language table (0 to 27)");
    // A zero in any of the four sizes is refused; here it is the long double entry.
    const MsgFileWordSizes zero = {1, 2, 0, 1};
    EXPECT_FALSE(openBytes(bytes, reason, MSGFILE_CSTRING, 7, &zero));
    EXPECT_EQ(reason, "word sizes: 0 words is not 1 to 255");
    char text[MSGFILE_REASON_SIZE];
    EXPECT_EQ(MsgFileOpen(nullptr, MSGFILE_CSTRING, 7, nullptr, text, sizeof text), nullptr);
    EXPECT_STREQ(text, "open: no path");
    // A failed open gives the system's error text after "open: ".
    EXPECT_EQ(MsgFileOpen("/nonexistent/x.msg", MSGFILE_CSTRING, 7, nullptr, text, sizeof text), nullptr);
    EXPECT_STREQ(text, "open: No such file or directory");
    // A 6-byte buffer holds five characters and the zero, so whatever follows "open:" is cut off.
    EXPECT_EQ(MsgFileOpen("/", MSGFILE_CSTRING, 7, nullptr, text, 6), nullptr);
    EXPECT_STREQ(text, "open:"); /* cut to the buffer */
    /* Calls on no file answer as documented. */
    EXPECT_EQ(MsgFileText(nullptr, 0), nullptr);
    EXPECT_EQ(MsgFileReason(nullptr, 0), nullptr);
    EXPECT_EQ(MsgFileBytes(nullptr, 0, nullptr), nullptr);
    // With no file, MsgFileIsHole answers -1, which is neither of its yes/no answers.
    EXPECT_EQ(MsgFileIsHole(nullptr, 0), -1);
    EXPECT_EQ(MsgFileCount(nullptr), 0);
    MsgFileClose(nullptr);
}

/* Texts that do not convert, or whose language is not known, are missing
   with their reason; the rest of the file reads. */
TEST(HostileFiles, TextsThatCannotBeMadeAreMissingWithTheirReason)
{
    std::string reason;
    /* Thai (874) has no character at 0x81. */
    FilePtr thai = openBytes(buildFile(Kind::Tvm, {"ok", "a\x81"}, 24), reason);
    ASSERT_TRUE(thai) << reason;
    EXPECT_STREQ(MsgFileText(thai.get(), 0), "ok");
    // The file still opens: only the text that cannot be converted is null, and slot 0 reads.
    EXPECT_EQ(MsgFileText(thai.get(), 1), nullptr);
    EXPECT_STREQ(MsgFileReason(thai.get(), 1),
                 "the text at byte 129: conversion: byte 0x81 at byte 130 has no character in code page 874");
    /* Japanese (932): a lead byte at the end of the text. */
    FilePtr japanese = openBytes(buildFile(Kind::Tvm, {"\x82\xa0\x82"}, 9), reason);
    // Language 9 selects code page 932. The single text fills bytes 122 to 124, and its last byte
    // begins a character with nothing after it.
    ASSERT_TRUE(japanese) << reason;
    EXPECT_EQ(MsgFileText(japanese.get(), 0), nullptr);
    EXPECT_STREQ(MsgFileReason(japanese.get(), 0), "the text at byte 122: conversion: byte 0x82 at byte 124 begins "
                                                    "a character the text cuts short, in code page 932");
    // No language is passed and a DVSysMsg header carries none, so no text can be converted.
    FilePtr dv = openBytes(buildFile(Kind::DvSysMsg, {"ok"}), reason);
    ASSERT_TRUE(dv) << reason;
    EXPECT_EQ(MsgFileText(dv.get(), 0), nullptr);
    EXPECT_STREQ(MsgFileReason(dv.get(), 0),
                 "language: the file names no language (a DVSysMsg file is opened with one)");
    // The raw bytes stay readable when the text cannot be made.
    EXPECT_STREQ(MsgFileBytes(dv.get(), 0, nullptr), "ok");
    // Slot 1 is past the file's only slot, and asking for its reason still answers.
    EXPECT_STREQ(MsgFileReason(dv.get(), 1), "no slot: the file holds no message of this number");
}

/* A file whose slots all point to one long text reads each byte of it
   once when it is opened, and makes its text once. */
TEST(HostileFiles, ATextSharedByEverySlotIsMadeOnce)
{
    // A reorder block, 100000 filler bytes and one conversion, so making the text once per slot
    // would repeat a long conversion 20000 times.
    const std::string text = std::string("LDH!\x01\x01", 6) + std::string(100000, 'x') + "%s";
    // The 20000 empty texts are all equal, so buildFile gives them one shared offset and the table
    // takes 80000 bytes after the header.
    std::string bytes = buildFile(Kind::Tvm, std::vector<std::string>(20000, ""));
    // The long text and its zero follow the shared empty text, which no slot points to once the
    // table is rewritten.
    bytes += text + std::string(1, '\0');
    // Offsets count from the slot base 118. The stored value is the text's absolute start minus
    // 118, and the 1 subtracted is the terminator.
    const uint32_t at = static_cast<uint32_t>(bytes.size() - text.size() - 1 - 118);
    for (uint32_t k = 0; k < 20000; ++k)
        putLe32(bytes, 118 + 4 * k, at);
    std::string reason;
    FilePtr file = openBytes(bytes, reason);
    ASSERT_TRUE(file) << reason;
    const char *first = MsgFileText(file.get(), 0);
    ASSERT_NE(first, nullptr);
    for (int n = 1; n < 20000; ++n) {
        // Equal pointers show that the made text is kept per offset and handed out again, not made
        // per slot.
        ASSERT_EQ(MsgFileText(file.get(), n), first);
        ASSERT_EQ(MsgFileIsHole(file.get(), n), 0);
        size_t length = 0;
        // length gets the raw text's size, reorder block included and terminator excluded.
        ASSERT_NE(MsgFileBytes(file.get(), n, &length), nullptr);
        ASSERT_EQ(length, text.size());
    }
}

} // namespace
