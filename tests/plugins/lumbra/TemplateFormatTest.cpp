/* TemplateFormatTest.cpp - formats read from templates: which are taken, and that they print as printf does */
#include "TemplateFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using lumbra::appendNumber;
using lumbra::appendText;
using lumbra::checkFormat;
using lumbra::CheckedFormat;
using lumbra::ValueKind;

// A format that checkFormat must refuse, the kind of value it is checked for, and the offset where
// the fault is expected.
struct Refused {
    const char *format;
    ValueKind kind;
    size_t faultOffset;
};

TEST(TemplateFormat, FormatsThatAreNotOneConversionOfTheRightKindAreRefused)
{
    // The offset is where the faulty conversion starts, as 7 for the second conversion in "%d and
    // %d", or the digit that takes a width or precision past 1023, as 5 in "%.1024d".
    const Refused refused[] = {
        {"", ValueKind::Number, 0},
        {"plain text", ValueKind::Number, 0},
        {"100%%", ValueKind::Number, 0},
        {"%n", ValueKind::Number, 0},
        {"%s", ValueKind::Number, 0},
        {"%d", ValueKind::Text, 0},
        {"%s%s", ValueKind::Text, 2},
        {"%d and %d", ValueKind::Number, 7},
        {"%999999d", ValueKind::Number, 4}, /* the digit that passes 1023 */
        {"%.1024d", ValueKind::Number, 5},
        {"%*d", ValueKind::Number, 0},
        {"%.*s", ValueKind::Text, 0},
        {"%1$d", ValueKind::Number, 0},
        {"%hd", ValueKind::Number, 0},
        {"%llld", ValueKind::Number, 0},
        {"%ls", ValueKind::Text, 0},
        {"%#d", ValueKind::Number, 0},  /* '#' means nothing for d */
        {"%#u", ValueKind::Number, 0},
        {"%05s", ValueKind::Text, 0},   /* '0', '+', ' ', '#' mean nothing for s */
        {"%+s", ValueKind::Text, 0},
        {"% s", ValueKind::Text, 0},
        {"%#s", ValueKind::Text, 0},
        {"%f", ValueKind::Number, 0},
        {"%c", ValueKind::Number, 0},
        {"%p", ValueKind::Text, 0},
        {"abc%", ValueKind::Number, 3},
        {"%5", ValueKind::Text, 0},
        {"0123456789012345678901234567890%d", ValueKind::Number, 31}, /* 33 bytes */
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.format);
        CheckedFormat format;
        // offset starts at 99, so a reported 0 shows that checkFormat wrote it.
        size_t offset = 99;
        EXPECT_FALSE(checkFormat(r.format, r.kind, format, offset));
        EXPECT_EQ(offset, r.faultOffset);
    }
}

/* printf's own answer for a format that has been checked, with the value
   passed as the length modifier asks. */
std::string printfNumber(const std::string &format, long long value)
{
    // 2,048 bytes hold the widest output here: a width of 1,023 plus the surrounding text.
    char out[2048];
    // "ll" is tested before 'l' because "llx" holds both. The value is passed at the width its
    // length modifier reads, as printf requires.
    if (format.find("ll") != std::string::npos)
        std::snprintf(out, sizeof out, format.c_str(), value);
    else if (format.find('l') != std::string::npos)
        std::snprintf(out, sizeof out, format.c_str(), static_cast<long>(value));
    else
        std::snprintf(out, sizeof out, format.c_str(), static_cast<int>(value));
    return out;
}

std::string printfText(const std::string &format, const std::string &value)
{
    char out[2048];
    std::snprintf(out, sizeof out, format.c_str(), value.c_str());
    return out;
}

/* Every combination of flags, widths, precisions and conversions: the
   formats C gives a meaning are taken and print as printf prints them;
   the others are refused. */
TEST(TemplateFormat, TakenFormatsPrintAsPrintfDoes)
{
    // 11 flag sets × 5 widths × 5 precisions × 8 number conversions make 2,200 number formats. '#'
    // with d, i, u or ld is refused, which removes 3 flag sets × 4 conversions × 25, leaving 1,900
    // taken.
    const std::vector<std::string> flagSets = {"", "-", "+", " ", "#", "0", "-0", "+0", "- ", "#0", "-+ #0"};
    const std::vector<std::string> widths = {"", "1", "7", "12", "1023"};
    const std::vector<std::string> precisions = {"", ".", ".0", ".3", ".9"};
    const std::vector<std::string> numberConversions = {"d", "i", "u", "o", "x", "X", "ld", "llx"};
    const long long numbers[] = {0, 7, -42, 123456, INT_MAX, INT_MIN};
    const std::string texts[] = {"", "abc", "M\xc3\xbcller and more"};
    int taken = 0;
    for (const std::string &flags : flagSets) {
        for (const std::string &width : widths) {
            for (const std::string &precision : precisions) {
                for (const std::string &conversion : numberConversions) {
                    // The conversion sits between "n=" and a literal %%, so the text around it
                    // must also print as printf prints it.
                    const std::string text = "n=%" + flags + width + precision + conversion + "%%";
                    SCOPED_TRACE(text);
                    CheckedFormat format;
                    size_t offset = 0;
                    const char c = conversion.back();
                    // back() makes ld count as d.
                    const bool meaningful = flags.find('#') == std::string::npos || (c != 'd' && c != 'i' && c != 'u');
                    ASSERT_EQ(checkFormat(text, ValueKind::Number, format, offset), meaningful);
                    if (!meaningful)
                        continue;
                    ++taken;
                    for (long long n : numbers) {
                        // out starts with "<", so appendNumber must append after what is already
                        // there.
                        std::string out = "<";
                        // 4,096 is above any output of this grid, so no value is refused here.
                        ASSERT_TRUE(appendNumber(format, n, out, 4096));
                        EXPECT_EQ(out, "<" + printfNumber(text, n)) << n;
                    }
                }
                const std::string text = "%" + flags + width + precision + "s|";
                SCOPED_TRACE(text);
                CheckedFormat format;
                size_t offset = 0;
                // For s only no flag or '-' is taken; every width and precision is taken.
                const bool meaningful = flags == "" || flags == "-";
                ASSERT_EQ(checkFormat(text, ValueKind::Text, format, offset), meaningful);
                if (!meaningful)
                    continue;
                // The texts include an empty one and multi-byte text, which a precision cuts by
                // bytes just as printf does.
                for (const std::string &t : texts) {
                    std::string out;
                    ASSERT_TRUE(appendText(format, t, out, 4096));
                    EXPECT_EQ(out, printfText(text, t)) << t;
                }
            }
        }
    }
    EXPECT_GT(taken, 1000);
}

TEST(TemplateFormat, AValueThatWouldPassTheLimitLeavesTheTextAsItWas)
{
    CheckedFormat format;
    size_t offset = 0;
    // "[%1000d]" prints 1,002 bytes for 5: the two brackets plus the number padded to 1,000.
    ASSERT_TRUE(checkFormat("[%1000d]", ValueKind::Number, format, offset));
    std::string shorter(21, 'x'); /* 21 + 1,002 bytes: just fits */
    EXPECT_TRUE(appendNumber(format, 5, shorter, 1023));
    EXPECT_EQ(shorter.size(), 1023u);
    std::string full(22, 'x');
    // 22 + 1,002 would be 1,024, one past the limit, so the append is refused and the string keeps
    // its 22 characters.
    EXPECT_FALSE(appendNumber(format, 5, full, 1023));
    EXPECT_EQ(full, std::string(22, 'x'));

    ASSERT_TRUE(checkFormat("%-5.2s", ValueKind::Text, format, offset));
    std::string text = "ab";
    // The view holds five bytes with a NUL inside. Precision 2 takes "xy", width 5 pads it
    // left-justified with three blanks, and "ab" plus those five bytes is exactly the limit of 7.
    EXPECT_TRUE(appendText(format, std::string_view("xyz\0q", 5), text, 7));
    EXPECT_EQ(text, "abxy   ");
    // Another five bytes would make 12 against a limit of 11, so nothing is appended.
    EXPECT_FALSE(appendText(format, "xyz", text, 11));
    EXPECT_EQ(text, "abxy   ");
}

} // namespace
