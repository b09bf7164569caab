/* TMsgExpSettingsTest.cpp - the exporter's defaults, flag letters and format table */
#include "TMsgExp.h"

#include <gtest/gtest.h>

namespace {

TEST(TMsgExpSettings, DefaultsAndFlagLetters)
{
    TMsgExp exp;
    EXPECT_EQ(exp.cacheEnabled, 1);
    EXPECT_EQ(exp.includeInternal, 1);
    EXPECT_EQ(exp.doublePercent, 1);
    EXPECT_EQ(exp.useTranslation, 0);
    EXPECT_EQ(exp.numberBadMessages, 0);
    EXPECT_EQ(exp.errorFlag, 0);

    for (char letter : {'x', 'a', '-', '/', 's', '\0', '\xe1'})
        EXPECT_EQ(exp.ApplyFlag(letter), 0) << letter;
    EXPECT_EQ(exp.ApplyFlag('T'), 1);
    EXPECT_EQ(exp.ApplyFlag('I'), 1);
    EXPECT_EQ(exp.ApplyFlag('E'), 1);
    EXPECT_EQ(exp.ApplyFlag('%'), 1);
    EXPECT_EQ(exp.useTranslation, 1);
    EXPECT_EQ(exp.includeInternal, 0);
    EXPECT_EQ(exp.numberBadMessages, 1);
    EXPECT_EQ(exp.doublePercent, 0);
}

TEST(TMsgExpSettings, FormatTable)
{
    const struct {
        const char *name;
        int index;
        int sizes[4];
    } cases[] = {
        {"TVM", 0, {1, 2, 2, 1}},
        {"dvsysmsg", 1, {2, 4, 4, 2}},
        {"ZuvAve", 2, {2, 1, 1, 2}},
        {"DVSys", -1, {}},
        {"", -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(FindMsgFileFormat(c.name), c.index);
        if (c.index < 0)
            continue;
        TMsgExp exp;
        exp.SetWordSizes(MsgFileFormats[c.index]);
        EXPECT_EQ(exp.longWords, c.sizes[0]);
        EXPECT_EQ(exp.doubleWords, c.sizes[1]);
        EXPECT_EQ(exp.longDoubleWords, c.sizes[2]);
        EXPECT_EQ(exp.pointerWords, c.sizes[3]);
    }
    EXPECT_EQ(FindMsgFileFormat(nullptr), -1);
    EXPECT_STREQ(MsgFileFormats[1].caption, "Dravik");
    EXPECT_TRUE(MsgFileFormats[0].write == &TMsgExp::TVM);
    EXPECT_TRUE(MsgFileFormats[1].write == &TMsgExp::DVSysMsg);
    EXPECT_TRUE(MsgFileFormats[2].write == &TMsgExp::ZUVAve);
}

} // namespace
