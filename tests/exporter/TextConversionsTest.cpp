/* TextConversionsTest.cpp - stored texts to native and numbered texts */
#include "TextConversions.h"

#include <gtest/gtest.h>

using namespace exporter;

namespace {

// Marks a case whose conversion must return false; the output of that conversion is then not
// compared.
constexpr const char *Fails = nullptr;

TEST(TextConversions, NativeAndNumberedTexts)
{
    // In the line-break case, "\r\n \t" between a and b folds to one blank, yet "\r\r" between c
    // and d gives two. Unknown or cut-short escapes such as \q and \x4 keep their backslash.
    const struct {
        const char *name;
        std::string_view stored;
        const char *native;
        const char *numbered;
    } cases[] = {
        {"plain", "abc", "abc", "abc"},
        {"placeholders", R"(Copy <x id="1" ts="%s" /> to <x id="12" ts="%-8s" />)", "Copy %s to %-8s",
         "Copy <1> to <12>"},
        {"line breaks fold with what follows them", "a\r\n \tb\n\nc\r\rd", "a b c  d", "a b c  d"},
        {"escapes", R"(\x41\X7a\\ \a\b\f\n\r\t\v \q \x4)", "Az\\ \a\b\f\n\r\t\v \\q \\x4",
         "Az\\ \a\b\f\n\r\t\v \\q \\x4"},
        {"an escaped line feed is not folded", "a\\n b", "a\n b", "a\n b"},
        {"0x14 becomes a line feed where the text holds escapes", "a\x14" "b\\t", "a\nb\t", "a\nb\t"},
        {"and stays without them", "a\x14" "b", "a\x14" "b", "a\x14" "b"},
        {"a decoded zero byte ends the text", "ab\\x00cd", "ab", "ab"},
        {"no % after a placeholder", R"(<x id="1" ts="s" />)", Fails, "<1>"},
        {"no quote after the %", R"(a <x id="1" ts="%s />)", Fails, "a <1>"},
        {"no closing >", R"(a <x id="1" ts="%s")", Fails, Fails},
    };
    // Both conversions write into the same out string, so each result is checked before the next
    // call overwrites it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string out, scratch;
        // The native text keeps each placeholder's ts value, so "%-8s" stays "%-8s". The numbered
        // text puts "<id>" in its place, so id 12 gives "<12>". A ts without % or without its
        // closing quote fails only the native text; a missing closing > fails both.
        const bool native = toNativeText(c.stored, out, scratch);
        EXPECT_EQ(native, c.native != Fails);
        if (native && c.native) {
            EXPECT_EQ(out, c.native);
        }
        const bool numbered = toNumberedText(c.stored, out, scratch);
        EXPECT_EQ(numbered, c.numbered != Fails);
        if (numbered && c.numbered) {
            EXPECT_EQ(out, c.numbered);
        }
    }
}

} // namespace
