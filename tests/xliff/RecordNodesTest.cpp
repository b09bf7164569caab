/* RecordNodesTest.cpp - a front end that knows only Pellora.h: records handed out as nodes, changed through them, written */
#include "XliffFileSupport.h"

#include <set>

using namespace xliff_file_tests;

namespace {

using RecordNodesTest = XliffFileTest;

std::string unit(int id, const std::string &source, const std::string &target)
{
    return "<trans-unit id=\"" + std::to_string(id) + "\" maxbytes=\"0\" translate=\"yes\">"
           "<source>" + source + "</source>" + (target.empty() ? "" : "<target>" + target + "</target>") +
           "<prop-group name=\"Dev\"><prop prop-type=\"Source file\">A.c</prop>"
           "<prop prop-type=\"Line number\">" + std::to_string(id) + "</prop></prop-group>"
           "<note from=\"Dev\">note " + std::to_string(id) + "</note></trans-unit>\n";
}

std::string document(const std::string &units)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xliff version=\"1.0\">\n"
           "<file source-language=\"en\" target-language=\"de\" datatype=\"CString\" "
           "category=\"TVM\" product-name=\"P\" product-version=\"1\" original=\"A.xlf\">\n"
           "<header><count-group name=\"Holvane\"><count count-type=\"CString\">5</count>"
           "</count-group></header>\n<body>\n<group datatype=\"CString\">\n" +
           units + "</group>\n</body>\n</file>\n</xliff>\n";
}

/* Loads a file, changes texts, flags and numbers through the nodes a walk
   and the chain hand out, adds records (one of them a copy of a handed-out
   node), writes the file, and finds every change in it. */
TEST_F(RecordNodesTest, ChangesMadeThroughNodesReachTheFile)
{
    std::string units;
    for (int id : {1, 2, 3, 5, 6})
        units += unit(id, "Text " + std::to_string(id), id == 2 ? "Text zwei" : "");
    const std::string file = dir.path("A.xlf");
    writeFile(file, document(units));
    ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();

    ASSERT_EQ(SetFirstRec(), 1);
    std::vector<Rec_Info *> walked;
    for (Rec_Info *rec = nullptr; GetNextRecInfo(&rec);)
        walked.push_back(rec);
    ASSERT_EQ(walked.size(), 5u);
    Rec_Info *again = nullptr;
    SetFirstRec();
    ASSERT_EQ(GetNextRecInfo(&again), 1);
    EXPECT_EQ(again, walked[0]) << "a record is handed out as the same node every time";

    strcpy(walked[0]->source, "Changed source");
    strcpy(walked[0]->target, "Neue \x9A" "bersetzung"); /* in the target's code page, 850 */
    walked[0]->flags |= RF_CHANGED;
    strcpy(walked[1]->note, "a new note");
    walked[1]->maxBytes = 40;
    walked[1]->lineNum = 99;
    walked[2]->translate = 0;
    walked[2]->internalOnly = 1;
    walked[3]->flags |= RF_DELETED; /* number 5 is free now */

    /* The chain reaches every record, the walked ones as the same nodes. */
    rec_Link *head = nullptr;
    ASSERT_EQ(GetFirstLink(&head), 1);
    std::vector<rec_Link *> chain;
    for (rec_Link *link = head; link; link = link->next)
        chain.push_back(link);
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(reinterpret_cast<Rec_Info *>(chain[1]), walked[1]);
    chain[4]->numParams = 3;
    strcpy(chain[4]->paramsNotes, "three of them");

    Rec_Info copy = *reinterpret_cast<Rec_Info *>(chain[4]); /* a node as a caller copies it */
    copy.msgNum = 0;
    strcpy(copy.source, "Copied");
    copy.flags = RF_CURRENT;
    ASSERT_EQ(AddRecord(&copy, msg.text), 1) << msg.str();
    EXPECT_EQ(copy.msgNum, 4) << "the lowest free number";
    ASSERT_EQ(AddRecord(reinterpret_cast<Rec_Info *>(chain[0]), msg.text), 0)
        << "a live number is refused";
    EXPECT_EQ(msg.str(), "Error: New record could not be added.\r\n       MsgNum #1 already exist.\r\n");
    msg.text[0] = '\0';
    Rec_Info fifth{};
    fifth.dataType = 'S';
    fifth.msgNum = 5;
    strcpy(fifth.source, "Takes the deleted number");
    strcpy(fifth.srcFile, "B.c");
    fifth.flags = RF_CURRENT;
    ASSERT_EQ(AddRecord(&fifth, msg.text), 1) << msg.str();

    int count = 0;
    for (rec_Link *link = head; link; link = link->next)
        ++count;
    EXPECT_EQ(count, 6) << "added records joined the chain, the replaced one left it";

    CheckUsage(1, nullptr);
    ASSERT_EQ(UpdateXliff(TOOL_KORTEL, 0, msg.text), 1) << msg.str();
    EXPECT_EQ(walked[0]->flags & RF_CURRENT, RF_CURRENT) << "the library's change shows in the node";

    CleanUp();
    Init();
    ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();
    const std::vector<Rec> read = heldRecords();
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].source, "Changed source");
    EXPECT_EQ(read[0].target, "Neue \x9A" "bersetzung");
    EXPECT_EQ(read[1].note, "a new note");
    EXPECT_EQ(read[1].target, "Text zwei");
    EXPECT_EQ(read[1].maxBytes, 40);
    EXPECT_EQ(read[1].lineNum, 99);
    EXPECT_EQ(read[2].translate, 0);
    EXPECT_EQ(read[2].internalOnly, 1);
    EXPECT_EQ(read[3].msgNum, 4);
    EXPECT_EQ(read[3].source, "Copied");
    EXPECT_EQ(read[3].paramsNotes, "three of them");
    EXPECT_EQ(read[4].msgNum, 5);
    EXPECT_EQ(read[4].source, "Takes the deleted number");
    EXPECT_EQ(read[4].srcFile, "B.c");
    EXPECT_EQ(read[5].msgNum, 6);
    EXPECT_EQ(read[5].numParams, 3);
}

/* Changes of a number or a deleted bit made right after a hand-out decide
   the next AddRecord's number; a node handed out by a walk links nowhere
   until the chain is handed out. */
TEST_F(RecordNodesTest, NumbersFollowChangesMadeThroughNodes)
{
    addRecords({{.msgNum = 1, .source = "a"}, {.msgNum = 2, .source = "b"}, {.msgNum = 3, .source = "c"}});
    Rec_Info *rec = nullptr;
    SetFirstRec();
    GetNextRecInfo(&rec);
    GetNextRecInfo(&rec);
    EXPECT_EQ(reinterpret_cast<rec_Link *>(rec)->next, nullptr);
    rec->flags |= RF_DELETED;
    Rec_Info added = toRecInfo({.msgNum = 0, .source = "new"});
    ASSERT_EQ(AddRecord(&added, msg.text), 1) << msg.str();
    EXPECT_EQ(added.msgNum, 2);

    SetFirstRec();
    GetNextRecInfo(&rec);
    rec->msgNum = 7; /* the list is out of order now: the walk decides */
    added = toRecInfo({.msgNum = 0, .source = "newer"});
    ASSERT_EQ(AddRecord(&added, msg.text), 1) << msg.str();
    EXPECT_EQ(added.msgNum, 1);
}

/* Every record of a large file handed out: each gets a node of its own. */
TEST_F(RecordNodesTest, AWalkHandsOutAHundredThousandRecords)
{
    constexpr int Records = 100000;
    std::string units;
    units.reserve(Records * 230);
    for (int id = 1; id <= Records; ++id)
        units += unit(id, "Message " + std::to_string(id), "");
    const std::string file = dir.path("big.xlf");
    writeFile(file, document(units));
    units.clear();
    ASSERT_EQ(LoadXliff(file.c_str(), msg.text), 1) << msg.str();

    std::set<Rec_Info *> nodes;
    int expected = 1;
    SetFirstRec();
    for (Rec_Info *rec = nullptr; GetNextRecInfo(&rec); ++expected) {
        ASSERT_EQ(rec->msgNum, expected);
        ASSERT_STREQ(rec->source, ("Message " + std::to_string(expected)).c_str());
        nodes.insert(rec);
    }
    EXPECT_EQ(expected - 1, Records);
    EXPECT_EQ(nodes.size(), static_cast<size_t>(Records));

    rec_Link *link = nullptr;
    ASSERT_EQ(GetFirstLink(&link), 1);
    int chained = 0;
    for (; link; link = link->next)
        chained += nodes.count(reinterpret_cast<Rec_Info *>(link)) ? 1 : 0;
    EXPECT_EQ(chained, Records);
}

} // namespace
