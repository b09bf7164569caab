/* ExportSpecTest.cpp - the exporter's specification grammar, word sizes and spec lookups */
#include "ExportSpec.h"

#include <gtest/gtest.h>

using namespace exporter;

namespace {

// specLength gives the length of the specification starting at offset 0, or 0 if none starts
// there; isValidSpec holds only when the whole text is one specification.
TEST(ExportSpec, GrammarAcceptsWhatTheExporterCanSize)
{
    const struct {
        const char *text;
        size_t length; /* 0: no specification */
    } cases[] = {
        {"%d", 2},          {"%-+ #05.3ld", 11}, {"%*.*f", 5},  {"%.f", 3},   {"%10s", 4},
        {"%Lf", 3},         {"%Ld", 3},          {"%hn", 3},    {"%S", 2},    {"%U", 2},
        {"%p", 2},          {"%%d", 0},          {"%", 0},      {"%5", 0},    {"%y", 0},
        {"%5.2lf", 0} /* l only before diouxXn */, {"%hs", 0},  {"%LS", 0},   {"%lld", 0},
        {"%**d", 0},        {"%-", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(specLength(c.text, 0), c.length);
        EXPECT_EQ(isValidSpec(c.text), c.length == std::string_view(c.text).size());
    }
    // Trailing text after a valid specification makes the whole text invalid.
    EXPECT_FALSE(isValidSpec("%s and more"));
    EXPECT_FALSE(isValidSpec("s"));
}

TEST(ExportSpec, WordsComeFromTheConversionAndTheCharacterBeforeIt)
{
    const WordSizes sizes{2, 4, 5, 3}; /* long, double, long double, pointer */
    const struct {
        const char *spec;
        int words;
    } cases[] = {
        {"%c", 1},  {"%d", 1},  {"%ld", 2}, {"%hd", 1}, {"%Ld", 1}, {"%lx", 2}, {"%f", 4},
        {"%Lf", 5}, {"%G", 4},  {"%s", 3},  {"%S", 3},  {"%p", 3},  {"%ln", 3}, {"%U", 2},
        {"%*c", 2}, {"%*.*d", 3},
    };
    // Each star adds one word: %*c is 1 + 1, %*.*d is 1 + 2. %Ld stays at one word because L
    // changes only floating conversions.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spec);
        EXPECT_EQ(specWords(c.spec, sizes), c.words);
    }
}

TEST(ExportSpec, LookupsByPositionAndByPlaceholderId)
{
    // Only valid specifications count, from 1: %% and the invalid %5 and %y are skipped, so %-3s
    // is the second.
    const std::string_view native = "%d%% %5 %y %-3s";
    EXPECT_EQ(nthSpec(native, 1), "%d");
    EXPECT_EQ(nthSpec(native, 2), "%-3s");
    EXPECT_EQ(nthSpec(native, 3), std::nullopt);
    EXPECT_EQ(nthSpec(native, 0), std::nullopt);

    // Lookup matches the whole id, so 1 does not find 12, and a placeholder without ts, like id 3,
    // yields nothing.
    const std::string_view stored = R"(a <x id="1" ts="%s" /> b <x id="12" ts="%-3d" /> <x id="3" />)";
    EXPECT_EQ(placeholderSpec(stored, 1), "%s");
    EXPECT_EQ(placeholderSpec(stored, 12), "%-3d");
    EXPECT_EQ(placeholderSpec(stored, 2), std::nullopt);
    EXPECT_EQ(placeholderSpec(stored, 3), std::nullopt);
}

} // namespace
