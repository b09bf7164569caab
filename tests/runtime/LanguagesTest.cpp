/* LanguagesTest.cpp - the language table as kortel's, and the user's language from the environment */
#include "Languages.h"
#include "LanguageTable.h"
#include "MsgFileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace msgfiletest;

namespace {

TEST(Languages, TheTableIsTheOneKortelWritesFilesWith)
{
    // The loop runs from -2 to LanguageCount + 1, so IDs outside the table are tried as well.
    for (int id = -2; id <= msgfile::LanguageCount + 1; ++id) {
        SCOPED_TRACE(id);
        const char *ours = MsgFileLanguageCode(id);
        const char *kortels = pellora::languageCode(id);
        // Both tables must agree on which IDs exist before their codes are compared.
        ASSERT_EQ(ours == nullptr, kortels == nullptr);
        // Code pages are compared for every ID, including those with no code.
        EXPECT_EQ(MsgFileCodePage(id), pellora::codePageOf(id));
        if (!ours)
            continue;
        EXPECT_STREQ(ours, kortels);
        // Each code must lead back to its own ID, which fails if two IDs share a code.
        EXPECT_EQ(MsgFileLanguageId(ours), id);
    }
    EXPECT_EQ(msgfile::LanguageCount, pellora::LanguageCount);
    // Codes are matched as written: the upper-case "DE" is not one.
    EXPECT_EQ(MsgFileLanguageId("DE"), -1);
    EXPECT_EQ(MsgFileLanguageId(nullptr), -1);
}

// Values for LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in the order userLanguages takes them (null
// for unset), and the table codes expected, in order.
struct EnvCase {
    const char *name;
    const char *language, *lcAll, *lcMessages, *lang;
    std::vector<std::string> codes;
};

// Region and encoding drop away when the table has only the language (de_DE.UTF-8 gives de). A
// region the table holds is tried before the bare language (fr_CA, then fr), and some regions map
// to a table code (pt_BR to pt, zh_HK to zh_TW). An empty LC_ALL counts as unset.
const EnvCase envCases[] = {
    {"de_DE.UTF-8", nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de"}},
    {"fr_CA, then French", nullptr, nullptr, nullptr, "fr_CA", {"fr_CA", "fr"}},
    {"pt_BR is the table's Portuguese", nullptr, nullptr, nullptr, "pt_BR.UTF-8", {"pt"}},
    {"pt_PT", nullptr, nullptr, nullptr, "pt_PT", {"pt_PT", "pt"}},
    {"zh_TW, never zh_CN", nullptr, nullptr, nullptr, "zh_TW.Big5", {"zh_TW"}},
    {"zh_HK reads traditional", nullptr, nullptr, nullptr, "zh_HK", {"zh_TW"}},
    {"he_IL is iw", nullptr, nullptr, nullptr, "he_IL.UTF-8", {"iw"}},
    {"el_GR is gr", nullptr, nullptr, nullptr, "el_GR", {"gr"}},
    {"nb_NO is no", nullptr, nullptr, nullptr, "nb_NO.UTF-8", {"no"}},
    {"uk_UA", nullptr, nullptr, nullptr, "uk_UA.UTF-8", {"uk_UA"}},
    {"a modifier", nullptr, nullptr, nullptr, "de_DE@euro", {"de"}},
    {"C", nullptr, nullptr, nullptr, "C", {}},
    {"POSIX", nullptr, nullptr, nullptr, "POSIX", {}},
    {"nothing set", nullptr, nullptr, nullptr, nullptr, {}},
    {"a language the table lacks", nullptr, nullptr, nullptr, "eo", {}},
    {"LC_ALL before LC_MESSAGES before LANG", nullptr, "ru_RU", "de_DE", "fr_FR", {"ru"}},
    {"LC_MESSAGES before LANG", nullptr, "", "de_DE", "fr_FR", {"de"}},
    {"LANGUAGE lists, in order", "sv:uk:pt_BR", nullptr, nullptr, "de_DE.UTF-8", {"sv", "uk_UA", "pt"}},
    {"LANGUAGE is ignored in the C locale", "de", nullptr, nullptr, "C", {}},
    {"C in LANGUAGE ends the list", "fr:C:de", nullptr, nullptr, "it_IT", {"fr"}},
    {"C.UTF-8 itself names no language", nullptr, nullptr, nullptr, "C.UTF-8", {}},
    {"LANGUAGE in C.UTF-8", "de", nullptr, nullptr, "C.UTF-8", {"de"}},
};

TEST(Languages, TheUsersLanguagesAsGettextReadsTheEnvironment)
{
    for (const EnvCase &c : envCases) {
        SCOPED_TRACE(c.name);
        // The variables are passed directly, so the process environment is left alone.
        EXPECT_EQ(msgfile::userLanguages(c.language, c.lcAll, c.lcMessages, c.lang), c.codes);
    }
}

TEST(Languages, MessageOpenFindsTheFileOfTheUsersLanguage)
{
    test_files::ScratchDir dir;
    // Header language 23 marks the iw file the Hebrew locale must pick.
    test_files::writeFile(dir.path() + "/prog_iw.msg", buildFile(Kind::Tvm, {"\x99\x8c\x85\x8d %s"}, 23));
    // A de file with bytes that are no message file, for the refused cases.
    test_files::writeFile(dir.path() + "/prog_de.msg", "not a message file");
    {
        Environment env("he_IL.UTF-8");
        // 1 means a file was opened, and message 0 comes back converted from it.
        EXPECT_EQ(message_open(dir.path().c_str(), "prog"), 1);
        EXPECT_STREQ(message_text(0, "Hello %s"), "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d %s");
        // A number the file lacks gives back the fallback.
        EXPECT_STREQ(message_text(1, "Bye"), "Bye"); /* no such message */
    }
    {
        Environment env("C", "iw");
        // 0: in the C locale LANGUAGE is ignored, so no language is looked for.
        EXPECT_EQ(message_open(dir.path().c_str(), "prog"), 0);
        EXPECT_STREQ(message_text(0, "Hello %s"), "Hello %s");
    }
    {
        Environment env("de_DE.UTF-8");
        // -1: the only file for the user's language was refused, and the fallbacks are used.
        EXPECT_EQ(message_open(dir.path().c_str(), "prog"), -1); /* refused */
        EXPECT_STREQ(message_text(0, "Hello %s"), "Hello %s");
    }
    {
        Environment env("de_DE.UTF-8", "de:iw");
        EXPECT_EQ(message_open(dir.path().c_str(), "prog"), 1); /* the refused file is passed over */
        EXPECT_STREQ(message_text(0, "Hello %s"), "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d %s");
    }
    {
        Environment env("fr_FR.UTF-8");
        EXPECT_EQ(message_open(dir.path().c_str(), "prog"), 0);
        // A null directory opens nothing and returns 0.
        EXPECT_EQ(message_open(nullptr, "prog"), 0);
        EXPECT_STREQ(message_text(0, "Hello %s"), "Hello %s");
    }
    // Each Environment closed what message_open opened, so the fallback comes back.
    EXPECT_STREQ(message_text(0, "without message_open"), "without message_open");
}

} // namespace
