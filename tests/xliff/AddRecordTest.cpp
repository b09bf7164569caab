/* AddRecordTest.cpp - numbering, runs by type, reuse of deleted numbers and refusals of AddRecord */
#include "LibraryFixture.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

// One AddRecord call: the type letter, the number asked for, and the number expected back in
// msgNum, or 0 when the call must be refused.
struct Add {
    char type;
    int number;   /* asked for; 0 = next free */
    int expected; /* written back; 0 = refused */
};

// before and after are listings in the form addListing takes and listing() returns: type letter
// plus number, "d" for deleted, separated by spaces, in list order.
struct NumberingCase {
    const char *name;
    const char *before;
    std::vector<Add> adds;
    const char *after;
};

// Example: "first gap" starts from S1 S2 S4, and number 0 walks S1, S2, finds 4 where 3 would
// follow, and inserts S3 before S4. In the last case, explicit -1 stops at the first same-type
// record not below it (S1), so it goes to the front of the run.
const NumberingCase numberingCases[] = {
    {"empty list, number 0", "", {{'S', 0, 1}}, "S1"},
    {"empty list, explicit", "", {{'S', 9, 9}}, "S9"},
    {"first gap", "S1 S2 S4", {{'S', 0, 3}}, "S1 S2 S3 S4"},
    {"all new", "", {{'S', 0, 1}, {'S', 0, 2}, {'S', 0, 3}}, "S1 S2 S3"},
    {"run not starting at 1", "S3 S4", {{'S', 0, 1}, {'S', 0, 2}, {'S', 0, 5}}, "S1 S2 S3 S4 S5"},
    {"deleted first record", "S1d S2", {{'S', 0, 1}}, "S1 S1d S2"},
    {"taken deleted number is passed over", "S1d S2", {{'S', 0, 1}, {'S', 0, 3}},
     "S1 S1d S2 S3"},
    {"deleted in the middle", "S1 S2 S3d S4", {{'S', 0, 3}, {'S', 0, 5}}, "S1 S2 S3 S3d S4 S5"},
    {"deleted before a gap", "S1 S2d S4", {{'S', 0, 2}, {'S', 0, 3}, {'S', 0, 5}},
     "S1 S2 S2d S3 S4 S5"},
    {"deleted at the end", "S1 S2d", {{'S', 0, 2}, {'S', 0, 3}}, "S1 S2 S2d S3"},
    {"new type goes to the end", "S1", {{'M', 7, 7}, {'M', 3, 3}}, "S1 M3 M7"},
    {"new type with number 0", "S1 S2", {{'M', 0, 1}, {'M', 0, 2}}, "S1 S2 M1 M2"},
    {"second run", "M1 M2 S1", {{'S', 0, 2}, {'M', 0, 3}}, "M1 M2 M3 S1 S2"},
    {"explicit before the run's first", "S5", {{'S', 2, 2}}, "S2 S5"},
    {"explicit at the end of a run", "S1 S2 M1", {{'S', 5, 5}}, "S1 S2 S5 M1"},
    {"explicit into a gap", "S1 S4 M1", {{'S', 3, 3}, {'M', 2, 2}}, "S1 S3 S4 M1 M2"},
    {"explicit replaces a deleted record", "S4 S5d S6", {{'S', 5, 5}}, "S4 S5 S6"},
    {"explicit duplicate is refused", "S4 S5 S6", {{'S', 5, 0}}, "S4 S5 S6"},
    {"explicit equal to a taken deleted number", "S1d", {{'S', 0, 1}, {'S', 1, 0}}, "S1 S1d"},
    {"numbers below 1 in order", "", {{'M', -5, -5}, {'M', 3, 3}, {'M', -1, -1}, {'M', -5, 0}},
     "M-5 M-1 M3"},
    {"number 0 goes before a run's numbers below 1", "S-2 S4", {{'S', 0, 1}, {'S', 0, 2}, {'S', -1, -1}},
     "S-1 S1 S2 S-2 S4"},
};

TEST_F(LibraryTest, AddRecordNumbersAsTheWalkDoes)
{
    for (const NumberingCase &c : numberingCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty library.
        CleanUp();
        Init();
        addListing(c.before);
        for (const Add &a : c.adds) {
            auto rec = makeRecord(a.type, a.number);
            // msg is cleared before each call, so a success must leave it empty and a refusal must
            // write the exact line naming the number asked for.
            msg[0] = '\0';
            const int result = AddRecord(rec.get(), msg);
            EXPECT_EQ(result, a.expected != 0 ? 1 : 0) << msg;
            if (a.expected != 0) {
                EXPECT_EQ(rec->msgNum, a.expected);
                EXPECT_STREQ(msg, "");
            } else {
                EXPECT_EQ(std::string(msg), "Error: New record could not be added.\r\n"
                                            "       MsgNum #" +
                                                std::to_string(a.number) + " already exist.\r\n");
            }
        }
        EXPECT_EQ(listing(), c.after);
    }
}

TEST_F(LibraryTest, AddRecordCopiesEveryField)
{
    // Every field is set to a value of its own so that any field left uncopied shows up.
    auto rec = makeRecord('M', 0, RF_CURRENT | RF_CHANGED);
    rec->translate = 1;
    strcpy(rec->srcFile, "main.c");
    rec->lineNum = 42;
    rec->maxBytes = 80;
    rec->numParams = 2;
    strcpy(rec->paramsNotes, "pn");
    strcpy(rec->note, "note");
    strcpy(rec->source, "Disk %s is %d%% full");
    strcpy(rec->target, "cible");
    rec->lengthPreceded = 1;
    rec->internalOnly = 1;
    ASSERT_EQ(AddRecord(rec.get(), msg), 1);
    // Changing the caller's record after the call must not reach the stored one: the library keeps
    // its own copy.
    strcpy(rec->source, "changed after the copy");

    Rec_Info *stored = nullptr;
    ASSERT_EQ(SetFirstRec(), 1);
    ASSERT_EQ(GetNextRecInfo(&stored), 1);
    EXPECT_EQ(stored->dataType, 'M');
    EXPECT_EQ(stored->msgNum, 1);
    EXPECT_EQ(stored->translate, 1);
    EXPECT_STREQ(stored->srcFile, "main.c");
    EXPECT_EQ(stored->lineNum, 42);
    EXPECT_EQ(stored->maxBytes, 80);
    EXPECT_EQ(stored->numParams, 2);
    EXPECT_STREQ(stored->paramsNotes, "pn");
    EXPECT_STREQ(stored->note, "note");
    EXPECT_STREQ(stored->source, "Disk %s is %d%% full");
    EXPECT_STREQ(stored->target, "cible");
    EXPECT_EQ(stored->lengthPreceded, 1);
    EXPECT_EQ(stored->internalOnly, 1);
    EXPECT_EQ(stored->flags, RF_CURRENT | RF_CHANGED);
    // The same node read as a rec_Link: as the only record, its next is null.
    EXPECT_EQ(reinterpret_cast<rec_Link *>(stored)->next, nullptr);
}

/* Empty texts are not copied: a new record relies on its node being all
   zero. A node freed when an explicit number replaced a deleted record is
   handed out again; nothing of the old record may show through it, nor
   through the records made after the list was released. */
TEST_F(LibraryTest, NewRecordsHoldNothingOfFreedOnes)
{
    // A deleted S5 with every text and flag filled, so that leftovers are recognisable.
    auto full = makeRecord('S', 5, RF_DELETED);
    strcpy(full->srcFile, "old.c");
    strcpy(full->paramsNotes, "old pn");
    strcpy(full->note, "old note");
    strcpy(full->source, "old source");
    strcpy(full->target, "old target");
    full->lengthPreceded = 1;
    full->internalOnly = 1;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first list" : "after CleanUp");
        // Each round adds the deleted S5, then an explicit S5 that replaces it and frees its node,
        // then a number-0 record that may receive that node.
        ASSERT_EQ(AddRecord(full.get(), msg), 1);
        auto replacing = makeRecord('S', 5);
        ASSERT_EQ(AddRecord(replacing.get(), msg), 1) << msg; /* frees the deleted S5 */
        auto empty = makeRecord('S', 0);
        empty->flags = 0;
        ASSERT_EQ(AddRecord(empty.get(), msg), 1) << msg;

        rec_Link *link = nullptr;
        ASSERT_EQ(GetFirstLink(&link), 1);
        int seen = 0;
        // The list holds S1 and S5, both made with empty texts, so any text found here came from a
        // freed node.
        for (; link; link = link->next, ++seen) {
            EXPECT_STREQ(link->srcFile, "");
            EXPECT_STREQ(link->paramsNotes, "");
            EXPECT_STREQ(link->note, "");
            EXPECT_STREQ(link->source, "");
            EXPECT_STREQ(link->target, "");
            EXPECT_EQ(link->lengthPreceded, 0);
            EXPECT_EQ(link->internalOnly, 0);
        }
        EXPECT_EQ(seen, 2);
        // The second round repeats everything after the list has been released and set up again.
        CleanUp();
        Init();
    }
}

/* A text that fills its whole field has no terminator: it is refused, the
   line names the text and the message, and the list stays as it was. */
TEST_F(LibraryTest, AddRecordRefusesTextsThatDoNotFitTheirField)
{
    // One field at a time: spoil fills it to its full size with no terminator, and line is the
    // exact error line expected.
    struct Case {
        const char *name;
        void (*spoil)(Rec_Info &);
        const char *line;
    };
    const Case cases[] = {
        {"srcFile", [](Rec_Info &r) { memset(r.srcFile, 'a', sizeof r.srcFile); },
         "Error: The source file name of message #7 (line 12 in file "
         "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\") is longer than 51 "
         "bytes.\r\n"},
        {"note", [](Rec_Info &r) { memset(r.note, 'n', sizeof r.note); },
         "Error: The note of message #7 (line 12 in file \"main.c\") is longer than 1999 "
         "bytes.\r\n"},
        {"paramsNotes", [](Rec_Info &r) { memset(r.paramsNotes, 'p', sizeof r.paramsNotes); },
         "Error: The parameter notes of message #7 (line 12 in file \"main.c\") is longer "
         "than 1999 bytes.\r\n"},
        {"source", [](Rec_Info &r) { memset(r.source, 's', sizeof r.source); },
         "Error: The source text of message #7 (line 12 in file \"main.c\") is longer than "
         "3999 bytes.\r\n"},
        {"target", [](Rec_Info &r) { memset(r.target, 't', sizeof r.target); },
         "Error: The translation of message #7 (line 12 in file \"main.c\") is longer than "
         "3999 bytes.\r\n"},
    };
    // The list holds S1 before each refusal and must still hold only S1 after it; msg gets the
    // specific line followed by the general refusal line.
    addListing("S1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto rec = makeRecord('S', 7);
        strcpy(rec->srcFile, "main.c");
        rec->lineNum = 12;
        c.spoil(*rec);
        msg[0] = '\0';
        EXPECT_EQ(AddRecord(rec.get(), msg), 0);
        EXPECT_EQ(std::string(msg), std::string(c.line) + "Error: New record could not be added.\r\n");
        EXPECT_EQ(listing(), "S1");
    }

    // A number-0 record is named "a new message", with the line and file left unset by makeRecord.
    auto fresh = makeRecord('S', 0);
    memset(fresh->note, 'n', sizeof fresh->note);
    msg[0] = '\0';
    EXPECT_EQ(AddRecord(fresh.get(), msg), 0);
    EXPECT_NE(std::string(msg).find("The note of a new message (line 0 in file \"\")"),
              std::string::npos)
        << msg;

    /* A text of exactly the field's capacity is taken whole. */
    auto full = makeRecord('S', 0);
    // One byte less than the field leaves room for the terminator, and the text is accepted.
    memset(full->source, 's', sizeof full->source - 1);
    EXPECT_EQ(AddRecord(full.get(), msg), 1);
}

TEST_F(LibraryTest, NullArgumentsAreRefused)
{
    // A null record is refused with only the general line.
    EXPECT_EQ(AddRecord(nullptr, msg), 0);
    EXPECT_STREQ(msg, "Error: New record could not be added.\r\n");
    auto rec = makeRecord('S', 0);
    // A null message buffer does not stop a valid add.
    EXPECT_EQ(AddRecord(rec.get(), nullptr), 1);
    EXPECT_EQ(GetHeader(nullptr), 0);
    EXPECT_EQ(CopyHeader(nullptr), 0);
    EXPECT_EQ(GetFirstLink(nullptr), 0);
    EXPECT_EQ(GetNextRecInfo(nullptr), 0);
    // PutCountTypeInfo returns 1 even for null.
    EXPECT_EQ(PutCountTypeInfo(nullptr), 1);
}

TEST_F(LibraryTest, WalkAtTheEnds)
{
    // The test's own address serves as a non-null marker, showing whether a failing call sets the
    // pointer to null or leaves it alone.
    Rec_Info *rec = reinterpret_cast<Rec_Info *>(this);
    rec_Link *link = reinterpret_cast<rec_Link *>(this);
    EXPECT_EQ(SetFirstRec(), 0);
    EXPECT_EQ(GetNextRecInfo(&rec), 0);
    EXPECT_EQ(rec, nullptr);
    EXPECT_EQ(GetFirstLink(&link), 0);
    EXPECT_EQ(link, reinterpret_cast<rec_Link *>(this)) << "left alone on an empty list";

    addListing("S1 S2");
    ASSERT_EQ(SetFirstRec(), 1);
    ASSERT_EQ(GetNextRecInfo(&rec), 1);
    EXPECT_EQ(rec->msgNum, 1);
    ASSERT_EQ(GetFirstLink(&link), 1);
    EXPECT_EQ(link->msgNum, 1);
    // GetFirstLink does not move the walk cursor, so the walk resumes at S2.
    ASSERT_EQ(GetNextRecInfo(&rec), 1) << "GetFirstLink does not move the cursor";
    EXPECT_EQ(rec->msgNum, 2);
    EXPECT_EQ(GetNextRecInfo(&rec), 0);
    EXPECT_EQ(rec, nullptr);
    // Calling again past the end keeps returning 0 and null.
    EXPECT_EQ(GetNextRecInfo(&rec), 0);
    EXPECT_EQ(rec, nullptr);
}

/* Front ends change records in place; the numbers AddRecord hands out
   follow those changes. */
TEST_F(LibraryTest, AddRecordFollowsChangesMadeThroughTheWalk)
{
    addListing("S1 S2 S3 S4");
    Rec_Info *rec = nullptr;
    SetFirstRec();
    GetNextRecInfo(&rec);
    GetNextRecInfo(&rec);
    // The flag is set through the pointer the walk returned, and the next number-0 add already
    // treats S2 as deleted, placing a new S2 before it.
    rec->flags |= RF_DELETED; /* S2 */
    auto add = makeRecord('S', 0);
    ASSERT_EQ(AddRecord(add.get(), msg), 1);
    EXPECT_EQ(add->msgNum, 2);

    rec_Link *link = nullptr;
    ASSERT_EQ(GetFirstLink(&link), 1);
    // Three steps from the first link pass S1, S2 and S2d to reach S3.
    link->next->next->next->flags |= RF_DELETED; /* S3, behind S1, S2 and S2d */
    add = makeRecord('S', 0);
    ASSERT_EQ(AddRecord(add.get(), msg), 1);
    EXPECT_EQ(add->msgNum, 3);
    EXPECT_EQ(listing(), "S1 S2 S2d S3 S3d S4");

    /* A number changed in place leaves the ascending order: numbers are
       then found by walking, with the same results as ever. */
    SetFirstRec();
    GetNextRecInfo(&rec);
    // Renumbering the first record to 9 breaks the ascending order; a number-0 add then gives 1,
    // since the run no longer starts with 1, and inserts it at the front.
    rec->msgNum = 9;
    add = makeRecord('S', 0);
    ASSERT_EQ(AddRecord(add.get(), msg), 1);
    EXPECT_EQ(add->msgNum, 1);
    EXPECT_EQ(listing(), "S1 S9 S2 S2d S3 S3d S4");
}

/* The walk in its plainest form, over a copy of the list: every sequence
   of adds and in-place changes must leave the library's list equal to it. */
struct ModelRecord {
    char type;
    int number;
    bool deleted;
};

// Returns the number a record gets, or 0 when it is refused. A type not yet in the list is
// appended at the end, as 1 when number 0 is asked; an explicit number goes before the first
// same-type record not below it, or replaces a deleted record with that number.
int modelAdd(std::vector<ModelRecord> &list, char type, int number, bool deleted)
{
    size_t at = 0;
    while (at < list.size() && list[at].type != type)
        ++at;
    if (at == list.size()) {
        list.push_back({type, number != 0 ? number : 1, deleted});
        return list.back().number;
    }
    if (number != 0) {
        while (at < list.size() && list[at].type == type && list[at].number < number)
            ++at;
        if (at < list.size() && list[at].type == type && list[at].number == number) {
            if (!list[at].deleted)
                return 0;
            list[at] = {type, number, deleted};
            return number;
        }
        list.insert(list.begin() + static_cast<long>(at), {type, number, deleted});
        return number;
    }
    // Number 0 when the run does not start with a live 1: 1 is inserted at the front of the run.
    if (list[at].number != 1 || list[at].deleted) {
        list.insert(list.begin() + static_cast<long>(at), {type, 1, deleted});
        return 1;
    }
    // Otherwise the chain is followed: a deleted record with the last number, or a live one with
    // the next number, continues it. Example: S1 S2 S2d S4 goes 1, 2, 2 and stops at 4, so 3 goes
    // after S2d.
    int last = 1;
    while (at + 1 < list.size() && list[at + 1].type == type &&
           (list[at + 1].deleted ? list[at + 1].number == last : list[at + 1].number == last + 1)) {
        ++at;
        last = list[at].number;
    }
    list.insert(list.begin() + static_cast<long>(at) + 1, {type, last + 1, deleted});
    return last + 1;
}

// Builds the same text as listing(), so the two lists can be compared as strings.
std::string modelListing(const std::vector<ModelRecord> &list)
{
    std::string out;
    for (const ModelRecord &r : list) {
        if (!out.empty())
            out += ' ';
        out += r.type + std::to_string(r.number) + (r.deleted ? "d" : "");
    }
    return out;
}

TEST_F(LibraryTest, AddRecordMatchesThePlainWalkOverRandomSequences)
{
    // A fixed seed makes every round repeat the same steps, so a failure can be reproduced.
    std::mt19937 random(20240611);
    // pick(n) gives a value from 0 to n-1.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char types[] = {'S', 'M', 'X'};
    for (int round = 0; round < 60; ++round) {
        CleanUp();
        Init();
        std::vector<ModelRecord> model;
        /* Even rounds only delete, which keeps the list in the shape the
           number index follows; odd ones also revive and renumber, which
           leaves it and makes the library walk. Every fourth round also
           asks for numbers below 1, as message numbers stored as negative
           ones are. */
        const bool onlyDelete = round % 2 == 0;
        // Renumbering happens in rounds 9, 19, 29 and so on, all odd, and only when what is 9.
        const bool shuffleNumbers = round % 10 == 9;
        const bool belowOne = round % 4 == 3;
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
            const int what = pick(10);
            if (what < 7 || model.empty()) {
                // round % 3 + 1 types: round 0 uses only S, round 1 uses S and M, round 2 all
                // three.
                const char type = types[pick(round % 3 + 1)];
                // Half the adds ask for number 0; the others ask for -10 to 40 in below-one
                // rounds, and 1 to 40 otherwise.
                const int number = pick(2) ? 0 : belowOne ? pick(51) - 10 : 1 + pick(40);
                const bool deleted = pick(20) == 0;
                auto rec = makeRecord(type, number, deleted ? RF_DELETED : RF_CURRENT);
                char buf[512] = "";
                // The model is updated first; its answer predicts AddRecord's result and the
                // msgNum written back.
                const int expected = modelAdd(model, type, number, deleted);
                ASSERT_EQ(AddRecord(rec.get(), buf), expected != 0 ? 1 : 0) << buf;
                if (expected != 0) {
                    ASSERT_EQ(rec->msgNum, expected);
                }
            } else {
                /* Change one record in place, as a front end may. */
                const size_t at = static_cast<size_t>(pick(static_cast<int>(model.size())));
                Rec_Info *rec = nullptr;
                SetFirstRec();
                // The walk takes at + 1 steps to reach model[at], since both lists keep the same
                // order.
                for (size_t i = 0; i <= at; ++i)
                    GetNextRecInfo(&rec);
                if (shuffleNumbers && what == 9) {
                    rec->msgNum = model[at].number = 1 + pick(40);
                } else if (!onlyDelete || !model[at].deleted) {
                    model[at].deleted = !model[at].deleted;
                    rec->flags ^= RF_DELETED;
                }
            }
            // After every step the library's whole list must read the same as the model's.
            ASSERT_EQ(listing(), modelListing(model));
        }
    }
}

} // namespace
