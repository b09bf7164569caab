/* TextsTest.cpp - the converter's text rewrites: escapes, placeholders, markers, and records unpacked */
#include "MdbFiles.h"
#include "Placeholders.h"
#include "TMdb.h"
#include "TUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(TextsTest, Escapes)
{
    struct Case {
        const char *name;
        void (*rewrite)(std::string &);
        std::string in;
        std::string out;
    };
    // These lambdas give each rewrite one signature. The two that take a limit also check that the
    // whole result fitted within 2000 bytes.
    const auto xml = [](std::string &t) { TUtil::EscapeXml(t); };
    const auto c = [](std::string &t) { EXPECT_TRUE(TUtil::EscapeC(t, 2000)); };
    const auto controls = [](std::string &t) { TUtil::EscapeControls(t); };
    const auto quotes = [](std::string &t) { EXPECT_TRUE(TUtil::DoubleApostrophes(t, 2000)); };
    // The XML escape keeps one- and two-digit markers and whole placeholder tags, but escapes
    // "<123>". Text that opens a placeholder without ending it is left untouched, even its "&".
    // The C escape writes bytes below 0x20, and 0xFF, as upper-case hex, while 0x7F and 0x80 pass
    // through. The control escape handles only tab, newline and carriage return.
    const Case cases[] = {
        {"xml specials", xml, "a < b & c > 'd' \"e\"", "a &lt; b &amp; c &gt; &apos;d&apos; &quot;e&quot;"},
        {"xml keeps markers and placeholders", xml, "<1> <12> <123> <x id=\"1\" ts=\"%d\" /> <a>",
         "<1> <12> &lt;123&gt; <x id=\"1\" ts=\"%d\" /> &lt;a&gt;"},
        {"xml placeholder without its end", xml, "<x id=\"1\" & more", "<x id=\"1\" & more"},
        {"c escapes", c, "\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
        {"c backslashes", c, "\\h stays, \\ doubles", "\\h stays, \\\\ doubles"},
        {"c hex", c, "\x01\x1f\xff\x7f\x80", "\\x01\\x1F\\xFF\x7f\x80"},
        {"controls", controls, "a\tb\nc\rd\x01", "a\\tb\\nc\\rd\x01"},
        {"apostrophes", quotes, "it's 'quoted'", "it''s ''quoted''"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Each case rewrites a fresh copy of its input.
        std::string text = k.in;
        k.rewrite(text);
        EXPECT_EQ(text, k.out);
    }
}

TEST(TextsTest, EscapesThatDoNotFitAreCutAndSaidSo)
{
    std::string text = std::string(1990, 'a') + "\t\t\t\t\t\t";
    EXPECT_FALSE(TUtil::EscapeC(text, 2000));
    // Worked example: each tab becomes two bytes. 1990 + 4 × 2 = 1998, and a fifth escape would
    // reach 2000. In a room of 2000 at most 1999 bytes fit, so two tabs are dropped and false is
    // returned.
    EXPECT_EQ(text, std::string(1990, 'a') + "\\t\\t\\t\\t");
    std::string fits = std::string(1997, 'a') + "\t";
    // 1997 + 2 = 1999 bytes, which exactly fits.
    EXPECT_TRUE(TUtil::EscapeC(fits, 2000));
    EXPECT_EQ(fits.size(), 1999u);
    std::string quoted = std::string(1998, 'a') + "'";
    // Doubling the apostrophe would make 2000 bytes, so it is dropped whole rather than half kept.
    EXPECT_FALSE(TUtil::DoubleApostrophes(quoted, 2000));
    EXPECT_EQ(quoted, std::string(1998, 'a')) << "never one of a pair";
}

TEST(TextsTest, ParamSpecs)
{
    struct Case {
        std::string text;
        ParamSpec kind;
        std::string spec;
    };
    const Case cases[] = {
        {"%d", ParamSpec::Valid, "%d"},       {"%-5.2f!", ParamSpec::Valid, "%-5.2f"},
        {"%ld", ParamSpec::Valid, "%ld"},     {"%Fs", ParamSpec::Valid, "%Fs"},
        {"%%d", ParamSpec::LiteralPercent, "%%"}, {"%", ParamSpec::Unrecognised, "%"},
        {"%5", ParamSpec::Unrecognised, "%5"}, {"%q", ParamSpec::Unrecognised, "%q"},
        {"%lld", ParamSpec::Unrecognised, "%ll"}, {"%l", ParamSpec::Unrecognised, "%l"},
        {"% 08#*X", ParamSpec::Valid, "% 08#*X"},
    };
    // The length returned always equals the size of the spec text. "%lld" is read only as far as
    // "%ll", which is unrecognised.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string spec;
        size_t length = 0;
        EXPECT_EQ(ParseParamSpec(c.text, 0, spec, length), c.kind);
        EXPECT_EQ(spec, c.spec);
        EXPECT_EQ(length, c.spec.size());
    }
}

TEST(TextsTest, Placeholders)
{
    struct Case {
        std::string text;
        std::string out;
        std::string unrecognised;
        std::string notMade;
    };
    std::string many;
    for (int i = 1; i <= 100; ++i)
        many += "%d";
    std::string tooLong = std::string(1980, 'a') + "%d";
    // Placeholder ids count the valid specs from 1, and "%%" stays literal. Each unrecognised spec
    // is quoted and followed by ", ". Worked example for tooLong: 1980 + 20 = 2000 bytes, over
    // 1999, so the text is left as it was.
    const Case cases[] = {
        {"Value %d of %s", "Value <x id=\"1\" ts=\"%d\" /> of <x id=\"2\" ts=\"%s\" />", "", ""},
        {"100%%", "100%%", "", ""},
        {"%q then %5.2f and 100%", "%q then <x id=\"1\" ts=\"%5.2f\" /> and 100%",
         "Unrecognized Parameter Specs:  \"%q\", \"%\", ", ""},
        {many, many, "", "More than 99 parameter specs;  no placeholders made"},
        {tooLong, tooLong, "", "Placeholders would make the text longer than 1999 bytes;  no placeholders made"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string text = c.text, unrecognised, notMade;
        MakePlaceholders(text, unrecognised, notMade);
        EXPECT_EQ(text, c.out);
        EXPECT_EQ(unrecognised, c.unrecognised);
        EXPECT_EQ(notMade, c.notMade);
    }
    std::string tenth;
    for (int i = 1; i <= 10; ++i)
        tenth += "%d";
    std::string unrecognised, notMade;
    MakePlaceholders(tenth, unrecognised, notMade);
    // Ten specs check that ids reach two digits.
    EXPECT_TRUE(tenth.ends_with("<x id=\"10\" ts=\"%d\" />"));
}

TEST(TextsTest, TranslationMarkers)
{
    const std::string source = "Value <x id=\"1\" ts=\"%d\" /> of <x id=\"12\" ts=\"%-5s\" />";
    struct Case {
        std::string translation;
        bool matched;
        std::string out;
    };
    // Each "<n>" is replaced by the source placeholder with that id, and "<01>" matches id 1. At
    // "<2>", which has no placeholder, matching stops and false is returned, so the later "<1>" is
    // left as typed. Three-digit and spaced forms are not markers and leave the result true.
    const Case cases[] = {
        {"<12> von <1>", true, "<x id=\"12\" ts=\"%-5s\" /> von <x id=\"1\" ts=\"%d\" />"},
        {"<01>", true, "<x id=\"1\" ts=\"%d\" />"},
        {"<1>, <2> and <1>", false, "<x id=\"1\" ts=\"%d\" />, <2> and <1>"},
        {"<123> <a> < 1> no markers", true, "<123> <a> < 1> no markers"},
        {"", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.translation);
        std::string t = c.translation;
        EXPECT_EQ(MatchTranslationParams(source, t), c.matched);
        EXPECT_EQ(t, c.out);
    }
}

TEST(TextsTest, RecordsUnpackedInEachTextMode)
{
    mdb_files::Message m;
    m.number = 42;
    m.line = 7;
    m.maxLength = 80;
    m.params = 1;
    m.flags = 0x0401; /* a bit above the ten handed out */
    m.text = "short";
    m.translation = "court";
    m.shortText = true;
    const std::string withShortText = mdb_files::messageRecord(m);
    const auto *bytes = reinterpret_cast<const unsigned char *>(withShortText.data());

    char text[MdbTextSize], translation[MdbTextSize], note[MdbNoteSize], params[MdbNoteSize];
    // The buffers are filled with "stale" so the test can show that texts absent from the record
    // are emptied.
    std::strcpy(note, "stale");
    std::strcpy(params, "stale");
    MdbMessage msg;
    msg.text = text;
    msg.translation = translation;
    msg.devNote = note;
    msg.paramNotes = params;
    std::string damage;
    // MdbCopyTexts copies into the caller's buffers of MdbTextSize and MdbNoteSize bytes.
    ASSERT_EQ(UnpackMdbRecord(bytes, withShortText.size(), msg, MdbCopyTexts, damage), 0);
    EXPECT_EQ(msg.number, 42);
    EXPECT_EQ(msg.lineNumber, 7);
    EXPECT_EQ(msg.maxLength, 80);
    EXPECT_EQ(msg.paramCount, 1);
    EXPECT_EQ(msg.flags, 0x0011);
    EXPECT_STREQ(msg.srcFile, "MAIN.C");
    EXPECT_STREQ(text, "short");
    EXPECT_STREQ(translation, "court") << "the first string of the variable part";
    EXPECT_STREQ(note, "") << "absent texts are emptied";
    EXPECT_STREQ(params, "");

    MdbMessage fixedOnly;
    fixedOnly.text = text;
    // MdbFixedPartOnly fills the numbers only; the text pointers keep their values.
    ASSERT_EQ(UnpackMdbRecord(bytes, withShortText.size(), fixedOnly, MdbFixedPartOnly, damage), 0);
    EXPECT_EQ(fixedOnly.number, 42);
    EXPECT_EQ(fixedOnly.text, text) << "the pointers are left alone";

    MdbMessage allocated;
    // MdbAllocateTexts allocates only the texts that are present; the caller frees them with
    // std::free. Absent texts stay null.
    ASSERT_EQ(UnpackMdbRecord(bytes, withShortText.size(), allocated, MdbAllocateTexts, damage), 0);
    EXPECT_STREQ(allocated.text, "short");
    EXPECT_STREQ(allocated.translation, "court");
    EXPECT_EQ(allocated.devNote, nullptr);
    EXPECT_EQ(allocated.paramNotes, nullptr);
    std::free(allocated.text);
    std::free(allocated.translation);

    struct Case {
        const char *name;
        std::string record;
        std::string damage;
    };
    mdb_files::Message plain;
    plain.text = "text";
    plain.note = std::string(400, 'n');
    std::string noZero = mdb_files::messageRecord(plain);
    // Dropping the last byte removes the note's terminating zero, because the note ends this
    // record.
    noZero.pop_back();
    // 400 'n' bytes are one more than the 399 a note may hold, so the whole record is reported as
    // too long.
    const Case damaged[] = {
        {"short record", withShortText.substr(0, 40), "the record holds 40 bytes, fewer than the 67 of its fixed part"},
        {"no terminator", noZero, "its developer note has no terminating zero"},
        {"too long", mdb_files::messageRecord(plain), "its developer note is longer than 399 bytes"},
    };
    for (const Case &c : damaged) {
        SCOPED_TRACE(c.name);
        // Each damaged case gets a fresh message pointing at the same buffers; the damage text is
        // overwritten by each call.
        MdbMessage out;
        out.text = text;
        out.translation = translation;
        out.devNote = note;
        out.paramNotes = params;
        EXPECT_EQ(UnpackMdbRecord(reinterpret_cast<const unsigned char *>(c.record.data()), c.record.size(),
                                  out, MdbCopyTexts, damage),
                  MdbDamaged);
        EXPECT_EQ(damage, c.damage);
    }
}

} // namespace
