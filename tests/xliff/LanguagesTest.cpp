/* LanguagesTest.cpp - language identifiers from the header's codes and back */
#include "LibraryFixture.h"

#include <string>

namespace {

void setLanguages(const char *source, const char *target)
{
    xlfHeader h{};
    h.sourceLanguage = source;
    h.targetLanguage = target;
    ASSERT_EQ(CopyHeader(&h), 1);
}

/* Each language of the table, with its code and code page, is in
   internal/CodePagesTest.cpp (EveryLanguage). */
TEST_F(LibraryTest, UnknownAndMissingLanguages)
{
    struct Case {
        const char *code;
        int targetId;
        int sourceId;
    };
    const Case cases[] = {
        {"", LANG_NONE, LANG_UNKNOWN}, /* no target; an empty source is unknown */
        {"EN", LANG_UNKNOWN, LANG_UNKNOWN},
        {"es", 14, 14},
        {"es_ES", 19, 19},
        {"es_", LANG_UNKNOWN, LANG_UNKNOWN},
        {"xx", LANG_UNKNOWN, LANG_UNKNOWN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        setLanguages(c.code, c.code);
        EXPECT_EQ(GetLangID(), c.targetId);
        EXPECT_EQ(GetSrcLangID(), c.sourceId);
    }
    for (int id : {LANG_NONE, LANG_UNKNOWN, 28, -2, 1000})
        EXPECT_STREQ(GetLangName(id), "BAD") << id;
}

} // namespace
