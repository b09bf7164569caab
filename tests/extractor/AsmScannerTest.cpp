/* AsmScannerTest.cpp - the assembler scanner: tagged copies, data lists and numbers, every located error */
#include "ScannerSupport.h"

namespace {

using testsupport::CopyCase;
using testsupport::ErrorCase;

class AsmScannerTest : public testsupport::ScannerTest {};

TEST_F(AsmScannerTest, TaggedCopiesAndMessages)
{
    // The copy gets ", n" after the closing > with the next message number, replacing any number
    // already there, so ", 7" becomes ", 1". Quoted strings and byte values are concatenated into
    // one text. A value ending in H is hexadecimal, so 0DH,0aH give "\r\n". A byte of 0 ends the
    // text, so 'b' after 100H never reaches the message.
    const CopyCase cases[] = {
        {"number after the data is the table's", "MSG <'Disk full',13,10>, 7",
         "MSG <'Disk full',13,10>, 1", {{1, "Disk full\r\n"}}},
        {"number appended", "MSG <'Disk full'>", "MSG <'Disk full'>, 1", {{1, "Disk full"}}},
        {"both quotes, items concatenated", "MSG <\"Error \",'!',13,10>",
         "MSG <\"Error \",'!',13,10>, 1", {{1, "Error !\r\n"}}},
        {"other quote inside an item", "MSG <\"it's\">", "MSG <\"it's\">, 1", {{1, "it's"}}},
        {"hexadecimal with H", "MSG <'a',0DH,0aH>", "MSG <'a',0DH,0aH>, 1", {{1, "a\r\n"}}},
        {"12H is 18, 0FFH is 255", "MSG <12H,0FFH>", "MSG <12H,0FFH>, 1", {{1, "\x12\xff"}}},
        {"letter digit reinterprets the decimal part", "MSG <'a',1BH,3fh>",
         "MSG <'a',1BH,3fh>, 1", {{1, "a\x1b\x3f"}}},
        {"100H keeps its low byte 0, which ends the text", "MSG <'a',100H,'b'>",
         "MSG <'a',100H,'b'>, 1", {{1, "a"}}},
        {"101H keeps its low byte 1", "MSG <'a',101H>", "MSG <'a',101H>, 1", {{1, "a\x01"}}},
        {"comma before the closing bracket", "MSG <'a',>", "MSG <'a',>, 1", {{1, "a"}}},
        {"number as the last item", "MSG <'a',255>", "MSG <'a',255>, 1", {{1, "a\xff"}}},
        {"tag ending a longer word", "XMSG <'a'>", "XMSG <'a'>, 1", {{1, "a"}}},
        {"tag begun twice", "MSMSG <'a'>", "MSMSG <'a'>, 1", {{1, "a"}}},
        {"white space after the data moves behind the number", "MSG <'a'>\n  mov ax,1\n",
         "MSG <'a'>, 1\n  mov ax,1\n", {{1, "a"}}},
        {"white space before the comma stays", "MSG <'a'> , 5 ; n", "MSG <'a'> , 1 ; n",
         {{1, "a"}}},
        {"data list over two lines", "MSG < 'a',\n  'b' >", "MSG < 'a',\n  'b' >, 1",
         {{1, "ab"}}},
        {"numbers in order", "MSG <'a'>, 5\nMSG <'b'>\nMSG <'a'>",
         "MSG <'a'>, 1\nMSG <'b'>, 2\nMSG <'a'>, 3", {{1, "a"}, {2, "b"}, {3, "a"}}},
        {"tag without data", "MSG  foo\nMSGS <'a'>", "MSG  foo\nMSGS <'a'>", {}},
        {"comment holds no message", "; MSG <'x'>\nMSG <'y'>", "; MSG <'x'>\nMSG <'y'>, 1",
         {{1, "y"}}},
        {"comment on the last line without a line feed", "MSG <'y'> ; MSG <'x'>",
         "MSG <'y'>, 1 ; MSG <'x'>", {{1, "y"}}},
        {"COMMENT block", "COMMENT ^ text with MSG <'x'> ^ MSG <'z'>\nMSG <'y'>",
         "COMMENT ^ text with MSG <'x'> ^ MSG <'z'>\nMSG <'y'>, 1", {{1, "y"}}},
        {"comment block over lines, any case, after a colon", "l:comment *\nMSG <'x'>\n*\nMSG <'y'>",
         "l:comment *\nMSG <'x'>\n*\nMSG <'y'>, 1", {{1, "y"}}},
        {"COMMENT at the end of the file", "COMMENT ! MSG <'x'> !", "COMMENT ! MSG <'x'> !", {}},
        {"COMMENT inside a word is no comment", "xCOMMENT ^ MSG <'x'> ^",
         "xCOMMENT ^ MSG <'x'>, 1 ^", {{1, "x"}}},
        {"word that only begins like COMMENT", "COMMON MSG <'x'>", "COMMON MSG <'x'>, 1",
         {{1, "x"}}},
        {"quoted strings outside data make no message", "db 'MSG <x>', \"MSG <'y'>\"",
         "db 'MSG <x>', \"MSG <'y'>\"", {}},
        {"empty data: no message, number 0", "MSG <>", "MSG <>, 0", {}},
        {"NUL byte in code is copied", std::string_view("a\0MSG <'b'>", 11),
         std::string_view("a\0MSG <'b'>, 1", 14), {{1, "b"}}},
    };
    // In the NUL case the source is 11 bytes and the copy 14: the NUL outside data is copied
    // through and only ", 1" is added. Empty data makes no message, yet still gets ", 0".
    expectCopies(ScanAssembler, cases);
}

TEST_F(AsmScannerTest, RecordOfAMessage)
{
    std::string copy;
    ASSERT_EQ(scan(ScanAssembler, "\n\n  MSG <'%d files',0>\n", copy), 1) << msg.text();
    const auto recs = records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].dataType, 'S');
    EXPECT_STREQ(recs[0].srcFile, "PROG.ASM");
    EXPECT_EQ(recs[0].lineNum, 3);
    EXPECT_EQ(recs[0].numParams, 1);
    EXPECT_EQ(extr.newMessageInFile, 1);
}

TEST_F(AsmScannerTest, LocatedErrors)
{
    const ErrorCase cases[] = {
        {"items without a comma", "MSG <'a' 'b'>", "Error: Commas must separate data in line 1"},
        {"number after an item", "MSG <'a' 13>", "Error: Commas must separate data in line 1"},
        {"item after H", "MSG <0DH 'a'>", "Error: Commas must separate data in line 1"},
        {"leading comma", "MSG <,'a'>", "Error: Unexpected comma in line 1"},
        {"two commas", "\nMSG <'a',,'b'>", "Error: Unexpected comma in line 2"},
        {"number after the data", "MSG <'a'>, x", "Error: Expected message number in line 1"},
        {"number on a later line", "MSG <'a'>,\n\n x", "Error: Expected message number in line 3"},
        {"number too large for the table", "MSG <'a'>, 99999999999",
         "Error: Message number too large in line 1"},
        {"value over 255", "MSG <300>", "Error: Number greater than 255 in line 1"},
        {"hexadecimal value over 255", "MSG <0FFFH>", "Error: Number greater than 255 in line 1"},
        {"blank after a number", "\nMSG <13 ,10>", "Error: Illegal number in line2"},
        {"line ends in a number", "MSG <'a',13\n>", "Error: End of line in mid message in line 1"},
        {"illegal data", "MSG <'a', x>", "Error: Illegal message data in line 1"},
        {"string outside data over a line end", "db 'abc\n'", "Error: End of line in string in line 1"},
        {"string outside data at the end of the file", "x\ndb \"abc",
         "Error: End of file in string in line 2"},
        {"file ends in a number", "MSG <'a',1", "Error: Illegal number in line1"},
        {"file ends in a quoted item", "\nMSG <'abc\n\n", "Error: End of file in message data starting in line 2"},
        {"file ends in the data", "MSG <'a'", "Error: Illegal message data in line 1"},
        {"file ends in a COMMENT block", "x\nCOMMENT ^ abc\n MSG <'a'>\n",
         "Error: End of file in COMMENT block starting in line 2"},
        {"file ends before the delimiter", "COMMENT  \n", "Error: End of file in COMMENT block starting in line 1"},
    };
    expectErrors(ScanAssembler, cases);
}

TEST_F(AsmScannerTest, DataHoldsAtMost1999Bytes)
{
    // 1,999 bytes split over two items fit. One byte more fails the scan, whether it is the 13
    // after a full 1,999-byte string or the 2,000th 'a', and the error names the line.
    const std::string longest(1999, 'a');
    std::string copy;
    EXPECT_EQ(scan(ScanAssembler, "MSG <'" + longest.substr(0, 1000) + "','" + longest.substr(1000) + "'>", copy), 1)
        << msg.text();
    EXPECT_EQ(messages(), (testsupport::Messages{{1, longest}}));

    fresh();
    EXPECT_EQ(scan(ScanAssembler, "\nMSG <'" + longest + "',13>", copy), 0);
    EXPECT_EQ(msg.text(), located("Error: String in line 2 in file \"PROG.ASM\" is too long\r\n"));
    fresh();
    EXPECT_EQ(scan(ScanAssembler, "MSG <'" + longest + "a'>", copy), 0);
    EXPECT_EQ(msg.text(), located("Error: String in line 1 in file \"PROG.ASM\" is too long\r\n"));
    // The failed scans leave no record behind.
    EXPECT_TRUE(records().empty());
}

TEST_F(AsmScannerTest, OtherTagAndDisregardedText)
{
    // With TXT as the tag, MSG is an ordinary word. The TXT text matching the disregarded "skip"
    // keeps its number 9 and makes no message, so only "a" is numbered.
    ASSERT_EQ(extr.SetTag("TXT"), 1);
    ASSERT_EQ(extr.AddDisregardText("skip"), 1);
    msg.clear();
    std::string copy;
    EXPECT_EQ(scan(ScanAssembler, "TXT <'a'> MSG <'b'> TXT <'skip'>, 9", copy), 1);
    EXPECT_EQ(copy, "TXT <'a'>, 1 MSG <'b'> TXT <'skip'>, 9");
    EXPECT_EQ(messages(), (testsupport::Messages{{1, "a"}}));
}

} // namespace
