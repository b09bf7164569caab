/* WriterFilesTest.cpp - whole TVM, DVSysMsg and ZUVAve files compared byte for byte */
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

using namespace exporttest;

namespace {

// Indexes into MsgFileFormats, the values FindMsgFileFormat gives for TVM, dvsysmsg and ZuvAve.
constexpr int Tvm = 0, Dv = 1, Zuv = 2;
// Written for a missing or withheld message unless -e asks for numbered texts. It is 19 bytes, and
// 20 with the terminating zero, which is how the offsets below step over it.
const std::string Bad = "<<< BAD MESSAGE >>>";

// One whole-file case: the records to load, the format index, the flag letters, the message type
// and count to write, the expected bytes, and the duplicate and bad counts the writer must leave
// behind.
struct FileCase {
    const char *name;
    std::vector<Msg> msgs;
    int format;
    const char *flags;
    char type;
    int count;
    std::string expected;
    int dupCount = 0;
    int badCount = 0;
    // Stays 1 unless a case needs the source not taken as the reference; the German case sets 0
    // and so goes down the numbered path.
    int sourceIsReference = 1;
    // Name, language, version and the value after "Tran". In a ZUVAve header the version becomes
    // its leading digits: 4 for "4.11", 0 for "beta", and 2147483647 for digits too long for an
    // int.
    Product product = {};
};

/* Stored texts: what a loaded XLIFF file leaves in the records. */
const char *CopiedBy = R"(<x id="1" ts="%s" /> copied by <x id="2" ts="%s" />)";
const char *KopiertVon = R"(<x id="2" ts="%s" /> wurde von <x id="1" ts="%s" /> kopiert)";
const char *FilesIn = R"(<x id="1" ts="%ld" /> files in <x id="2" ts="%s" />)";
const char *DateienIn = R"(In <x id="2" ts="%s" />: <x id="1" ts="%ld" /> Dateien)";
const char *PercentDone = R"(<x id="1" ts="%d" />%% done)";
const char *PercentFertig = R"(<x id="1" ts="%d" />% fertig)";
/* A German source, "Datei %s ist zu groß (%ld%)", in code page 850. */
const char *GermanSource = "Datei <x id=\"1\" ts=\"%s\" /> ist zu gro\xe1 (<x id=\"2\" ts=\"%ld\" />%)";

// Offsets count from the start of the slot table. For TVM type M with count 4 the table is 4 × 4 =
// 16 bytes, so "One" is at 16, "Two" at 20, the bad text at 24 and "Four" at 24 + 20 = 44. Type S
// adds slot 0, so count 3 also takes 4 slots. ZUVAve adds an end slot, giving 5 slots and a first
// offset of 20 for count 4.
const FileCase fileCases[] = {
    {"TVM type M with a hole: message 3 points at the bad text written before message 4",
     {{'M', 1, "One"}, {'M', 2, "Two"}, {'M', 4, "Four"}}, Tvm, "", 'M', 4,
     tvmHeader(4) + le32({16, 20, 24, 44}) + texts({"One", "Two", Bad, "Four"}), 0, 1},
    {"TVM type S: slot 0 holds the bad text and is no hole",
     {{'S', 1, "A"}, {'S', 2, "B"}, {'S', 3, "C"}}, Tvm, "", 'S', 3,
     tvmHeader(4) + le32({16, 36, 38, 40}) + texts({Bad, "A", "B", "C"}), 0, 0},
    {"TVM repeated holes share one bad text",
     {{'M', 1, "One"}, {'M', 4, "Four"}}, Tvm, "", 'M', 4,
     tvmHeader(4) + le32({16, 20, 20, 40}) + texts({"One", Bad, "Four"}), 0, 2},
    {"TVM -e gives every hole its numbered text",
     {{'M', 1, "One"}, {'M', 4, "Four"}}, Tvm, "e", 'M', 4,
     tvmHeader(4) + le32({16, 20, 42, 64}) +
         texts({"One", "<<< BAD MESSAGE 2 >>>", "<<< BAD MESSAGE 3 >>>", "Four"}), 0, 2},
    {"TVM -e numbers slot 0 as 0 without counting it",
     {{'S', 1, "A"}}, Tvm, "E", 'S', 1,
     tvmHeader(2) + le32({8, 30}) + texts({"<<< BAD MESSAGE 0 >>>", "A"}), 0, 0},
    {"TVM identical texts share one offset",
     {{'S', 1, "Same"}, {'S', 2, "Other"}, {'S', 3, "Same"}}, Tvm, "", 'S', 3,
     tvmHeader(4) + le32({16, 36, 41, 36}) + texts({Bad, "Same", "Other"}), 1, 0},
    {"TVM -t in source order: no reorder block",
     {{'M', 1, "Copy <x id=\"1\" ts=\"%s\" /> to <x id=\"2\" ts=\"%s\" />",
       "Kopiere <x id=\"1\" ts=\"%s\" /> nach <x id=\"2\" ts=\"%s\" />", 2}},
     Tvm, "t", 'M', 1, tvmHeader(1) + le32({4}) + texts({"Kopiere %s nach %s"})},
    {"TVM -t reordered: LDH! block, 2 words, places 2 and 1",
     {{'M', 1, CopiedBy, KopiertVon, 2}}, Tvm, "t", 'M', 1,
     tvmHeader(1) + le32({4}) + texts({"LDH!\x02\x02\x01%s wurde von %s kopiert"})},
    {"DVSysMsg -t reordered: %ld and %s take 2 words each",
     {{'M', 1, FilesIn, DateienIn, 2}}, Dv, "t", 'M', 1,
     dvHeader() + le32({4}) + texts({"LDH!\x04\x03\x04\x01\x02In %s: %ld Dateien"})},
    {"-t doubles a literal percent sign of a translation",
     {{'M', 1, PercentDone, PercentFertig, 1}}, Tvm, "t", 'M', 1,
     tvmHeader(1) + le32({4}) + texts({"%d%% fertig"})},
    {"-t -% keeps it single",
     {{'M', 1, PercentDone, PercentFertig, 1}}, Tvm, "t%", 'M', 1,
     tvmHeader(1) + le32({4}) + texts({"%d% fertig"})},
    {"without -t the native source is written as it stands",
     {{'M', 1, PercentDone, PercentFertig, 1}}, Tvm, "", 'M', 1,
     tvmHeader(1) + le32({4}) + texts({"%d%% done"})},
    {"-i withholds internal messages as bad messages",
     {{'M', 1, "One"}, {'M', 2, "Internal", "", 0, 1, 1}, {'M', 3, "Three"}}, Tvm, "i", 'M', 3,
     tvmHeader(3) + le32({12, 16, 36}) + texts({"One", Bad, "Three"}), 0, 1},
    {"-t: code page 850 translations byte for byte; untranslated, not-to-translate and "
     "parameterless texts",
     {{'M', 1, "Open", "\x99" "ffnen"},
      {'M', 2, "Close", ""},
      {'M', 3, "Exit", "Ende", 0, 0},
      {'M', 4, "Size", "Gr\x94\xe1" "e 100%"}},
     Tvm, "t", 'M', 4,
     tvmHeader(4) + le32({16, 23, 29, 34}) +
         texts({"\x99" "ffnen", "Close", "Exit", "Gr\x94\xe1" "e 100%"})},
    {"a German source goes through the numbered path, even under -t",
     {{'M', 1, GermanSource, "File <x id=\"1\" ts=\"%s\" /> too big", 2}, {'M', 2, "Fertig 100%"}},
     Tvm, "t", 'M', 2,
     tvmHeader(2) + le32({8, 37}) + texts({"Datei %s ist zu gro\xe1 (%ld%%)", "Fertig 100%"}), 0, 0, 0},
    {"line breaks fold to one blank, escapes are undone afterwards",
     {{'M', 1, "Line one\\nLine\r\n\t two\\x41\\q"}, {'M', 2, "a\\x14b\\\\"}}, Tvm, "", 'M', 2,
     tvmHeader(2) + le32({8, 29}) + texts({"Line one\nLine twoA\\q", "a\nb\\"})},
    {"DVSysMsg type M with count 3: banner, 12 bytes of slots, texts",
     {{'M', 1, "A"}, {'M', 2, "B"}, {'M', 3, "C"}}, Dv, "", 'M', 3,
     dvHeader() + le32({12, 14, 16}) + texts({"A", "B", "C"})},
    {"DVSysMsg shares identical and bad texts as TVM does",
     {{'M', 1, "A"}, {'M', 3, "A"}}, Dv, "", 'M', 3,
     dvHeader() + le32({12, 14, 12}) + texts({"A", Bad}), 1, 1},
    {"ZUVAve type M with a hole: an empty text and an end slot",
     {{'M', 1, "One"}, {'M', 2, "Two"}, {'M', 4, "Four"}}, Zuv, "", 'M', 4,
     zuvHeader(4) + le32({20, 24, 28, 29, 34}) + texts({"One", "Two", "", "Four"}), 0, 1},
    {"ZUVAve writes duplicates again and still counts them; two holes, two empty texts",
     {{'M', 1, "Same"}, {'M', 4, "Same"}}, Zuv, "", 'M', 4,
     zuvHeader(4) + le32({20, 25, 26, 27, 32}) + texts({"Same", "", "", "Same"}), 1, 2},
    {"ZUVAve -e writes the numbered bad text",
     {{'M', 1, "One"}, {'M', 3, "Three"}}, Zuv, "e", 'M', 3,
     zuvHeader(3) + le32({16, 20, 42, 48}) + texts({"One", "<<< BAD MESSAGE 2 >>>", "Three"}), 0, 1},
    {"ZUVAve type S with version 4.11",
     {{'S', 1, "A"}}, Zuv, "", 'S', 1,
     zuvHeader(2, 4, "SERVER 4.11, Tran 1.0") + le32({12, 13, 15}) + texts({"", "A"}), 0, 0, 1,
     {"SERVER", 4, "4.11", "1.0"}},
    {"ZUVAve version beta is 0; language 7 in the header",
     {{'M', 1, "A"}}, Zuv, "", 'M', 1,
     zuvHeader(1, 0, "SERVER beta, Tran L2", 7) + le32({8, 10}) + texts({"A"}), 0, 0, 1,
     {"SERVER", 7, "beta", "L2"}},
    {"ZUVAve version digits beyond an int are held at the largest int",
     {{'M', 1, "A"}}, Zuv, "", 'M', 1,
     zuvHeader(1, 2147483647, "SERVER 99999999999x, Tran 1.0") + le32({8, 10}) + texts({"A"}), 0, 0, 1,
     {"SERVER", 4, "99999999999x", "1.0"}},
};

// A numbered bad text is 21 bytes plus its zero, so under -e each hole moves the next offset on by
// 22: 20, 42, 64. A text identical to an earlier one takes the earlier offset, as 36 does for the
// second "Same", and counts as one duplicate.
TEST(WriterFiles, WholeFilesMatchByteForByte)
{
    // In the German case the literal % after %ld is doubled, so the first text is 28 bytes plus
    // its zero and the second starts at 8 + 29 = 37. "Fertig 100%", which holds no placeholder,
    // keeps its single %.
    for (const FileCase &c : fileCases) {
        SCOPED_TRACE(c.name);
        loadRecords(c.msgs);
        // A new Exporter for every case, so the flags of one case do not carry over to the next.
        Exporter e;
        setUp(e.exp, c.format, c.flags);
        // Set after setUp, so the case's own value is the one in force while writing.
        e.exp.sourceIsReference = c.sourceIsReference;
        int result = 0;
        // Returns the bytes written and reports the writer's own result through result, which must
        // be 1 for every case.
        const std::string bytes = writeFile(e.exp, c.format, c.count, c.type, result, c.product);
        EXPECT_EQ(result, 1);
        // An empty buffer shows that no warning or error was printed while writing.
        EXPECT_STREQ(e.buf, "");
        EXPECT_EQ(bytes, c.expected);
        EXPECT_EQ(e.exp.dupCount, c.dupCount);
        EXPECT_EQ(e.exp.badCount, c.badCount);
        // Writing leaves the cache setting as it was, whatever the flags.
        EXPECT_EQ(e.exp.cacheEnabled, 1);
    }
}

/* One record whose translation uses its parameters in reverse order, so
   the block shows the word size of every parameter. */
struct SizeCase {
    const char *name;
    int format;
    const char *flags;
    std::string block;
};

// Each block follows "LDH!" and depends on how many words each parameter type takes. The format's
// defaults and the flags d, w, n, b and f set these sizes; where two flags set the same sizes, the
// flag given last decides.
const SizeCase sizeCases[] = {
    {"TVM defaults: long 1, long double 2, pointer 1", Tvm, "", "\x04\x04\x02\x03\x01"},
    {"-d: 2, 4, 2", Tvm, "d", "\x08\x07\x08\x03\x04\x05\x06\x01\x02"},
    {"-d -w: the later flag wins", Tvm, "dw", "\x04\x04\x02\x03\x01"},
    {"-w -d", Tvm, "wd", "\x08\x07\x08\x03\x04\x05\x06\x01\x02"},
    {"-d -n: near pointers", Tvm, "dn", "\x07\x06\x07\x02\x03\x04\x05\x01"},
    {"-b: Borland long double of 5 words", Tvm, "b", "\x07\x07\x02\x03\x04\x05\x06\x01"},
    {"-f: far pointers", Tvm, "f", "\x05\x05\x03\x04\x01\x02"},
    {"DVSysMsg defaults", Dv, "", "\x08\x07\x08\x03\x04\x05\x06\x01\x02"},
    {"ZUVAve defaults: long 2, long double 1, pointer 2", Zuv, "", "\x05\x04\x05\x03\x01\x02"},
};

// The expected file for a single message. TVM and DVSysMsg need one 4-byte slot. ZUVAve needs a
// second, end slot at 8 + text length + 1, past the text's zero byte.
std::string fileWithText(int format, std::string_view text)
{
    if (format == Tvm)
        return tvmHeader(1) + le32({4}) + texts({text});
    if (format == Dv)
        return dvHeader() + le32({4}) + texts({text});
    return zuvHeader(1) + le32({8, 8 + static_cast<uint32_t>(text.size()) + 1}) + texts({text});
}

TEST(WriterFiles, ReorderBlocksCountWordsInFlagOrder)
{
    for (const SizeCase &c : sizeCases) {
        SCOPED_TRACE(c.name);
        // The translation reverses %ld, %Lf and %s, so the block must record a word size for every
        // parameter. The text written keeps the translation's order.
        loadRecords({{'M', 1, R"(<x id="1" ts="%ld" /> <x id="2" ts="%Lf" /> <x id="3" ts="%s" />)",
                      R"(<x id="3" ts="%s" /> <x id="2" ts="%Lf" /> <x id="1" ts="%ld" />)", 3}});
        Exporter e;
        setUp(e.exp, c.format, std::string("t") + c.flags);
        int result = 0;
        const std::string bytes = writeFile(e.exp, c.format, 1, 'M', result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(bytes, fileWithText(c.format, "LDH!" + c.block + "%s %Lf %ld"));
    }
}

TEST(WriterFiles, CharStarredWidthUpperUAndDoubleWords)
{
    /* %c one word, %*d one more for the star, %U counted as a long,
       %e a double. */
    const struct {
        const char *flags;
        std::string block;
    } cases[] = {
        {"", "\x06\x06\x04\x05\x03\x01\x02"},
        {"d", "\x09\x09\x07\x08\x05\x06\x01\x02\x03\x04"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        // The translation reverses the four placeholders, so the word count of each one, star
        // included, appears in the block.
        loadRecords({{'M', 1,
                      R"(<x id="1" ts="%c" /><x id="2" ts="%*d" /><x id="3" ts="%U" /><x id="4" ts="%e" />)",
                      R"(<x id="4" ts="%e" /><x id="3" ts="%U" /><x id="2" ts="%*d" /><x id="1" ts="%c" />)",
                      4}});
        Exporter e;
        setUp(e.exp, Tvm, std::string("t") + c.flags);
        int result = 0;
        EXPECT_EQ(writeFile(e.exp, Tvm, 1, 'M', result), fileWithText(Tvm, "LDH!" + c.block + "%e%U%*d%c"));
    }
}

/* The description keeps its line feed, 0x1A and a zero byte: 76 bytes of
   text fit a TVM header, 73 a ZUVAve header. */
TEST(WriterFiles, LongDescriptionsAreCutToTheirField)
{
    // With 14 bytes of tail, a 62-byte name gives exactly 76 bytes and is kept whole, while a
    // 63-byte name gives 77 and is cut to 76 with a warning. For ZUVAve the names are 59 and 60
    // against a limit of 73.
    const std::string tail = " 5.0, Tran 1.0"; /* 14 bytes after the name */
    const struct {
        int format;
        size_t nameLength;
        size_t limit;
    } cases[] = {{Tvm, 62, 76}, {Tvm, 63, 76}, {Zuv, 59, 73}, {Zuv, 60, 73}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nameLength);
        const std::string name(c.nameLength, 'N');
        // The first limit bytes of name and tail; for a description that fits, this is the whole
        // of it.
        const std::string kept = (name + tail).substr(0, c.limit);
        // Expected only when the description is longer than the limit; at exactly the limit
        // nothing is printed.
        const std::string warning =
            name.size() + tail.size() > c.limit
                ? "Warning: The product description is longer than " + std::to_string(c.limit) +
                      " bytes and was cut to \"" + kept + "\".\r\n"
                : "";
        loadRecords({{'M', 1, "A"}});
        Exporter e;
        setUp(e.exp, c.format, "");
        int result = 0;
        const Product product{name.c_str(), 4, "5.0", "1.0"};
        const std::string bytes = writeFile(e.exp, c.format, 1, 'M', result, product);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(e.buf, warning);
        // A ZUVAve header also carries the version's leading digits, here 5 from "5.0".
        const std::string expected = c.format == Tvm
                                         ? tvmHeader(1, kept) + le32({4}) + texts({"A"})
                                         : zuvHeader(1, 5, kept) + le32({8, 10}) + texts({"A"});
        EXPECT_EQ(bytes, expected);
    }
}

// Two writes with one exporter must give the same bytes and leave both counts at 1, not 2. So the
// duplicate count (message 2 repeats message 1) and the bad count (the hole at 3) start from zero
// on each call.
TEST(WriterFiles, AWriterStartsAfreshOnEveryCall)
{
    loadRecords({{'M', 1, "Same"}, {'M', 2, "Same"}, {'M', 4, "Four"}});
    Exporter e;
    setUp(e.exp, Tvm, "");
    int first = 0, second = 0;
    const std::string once = writeFile(e.exp, Tvm, 4, 'M', first);
    const std::string again = writeFile(e.exp, Tvm, 4, 'M', second);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(again, once);
    EXPECT_EQ(e.exp.dupCount, 1);
    EXPECT_EQ(e.exp.badCount, 1);
}

} // namespace
