/* VantorRunTest.cpp - the handler's run with its host: verbose and check-only runs, the host's answers, bad input */
#include "TestFiles.h"
#include "Vantor.h"
#include "VantorHost.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using vantor_test::HostOptions;
using vantor_test::runVantor;

// Five records in order: an add with a value that is not ASCII, a modrdn, a delete, a modify whose
// replace group has no closing "-", and an unknown changetype that always fails before anything
// reaches the host.
const std::string fiveRecords = "dn: cn=a,o=b\nchangetype: add\ncn: a\nphoto:: /w==\n\n"
                                "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\ndeleteoldrdn: 1\n\n"
                                "dn: cn=c,o=b\nchangetype: delete\n\n"
                                "dn: cn=c,o=b\nchangetype: modify\nreplace: sn\nsn: X\n\n"
                                "dn: cn=x,o=b\nchangetype: frob\n";

TEST(VantorRun, VerboseMessagesCarryTheirCodes)
{
    HostOptions options;
    options.switches = {"v", "c"};
    // Record 6 has a cn with "::" and no value: it sends code 101, yet it is still added, with an
    // empty value.
    const auto run = runVantor(fiveRecords + "\ndn: cn=y,o=b\nchangetype: add\ncn::\n", options);
    // "processing entry" lines carry -2. Each value line follows its operation line, indented by a
    // tab, and a value that is not ASCII shows only its length. A failed record sends two
    // messages: the reason, then the process_sch_rec failure with the same code.
    EXPECT_EQ(run.messages, "[-2] processing entry: cn=a,o=b\n"
                            "[0] Record: 1, modify operation: add: cn, dn: cn=a,o=b\n"
                            "[0] \ta\n"
                            "[0] Record: 1, modify operation: add: photo, dn: cn=a,o=b\n"
                            "[0] \tNOT ASCII (1 bytes)\n"
                            "[0] adding entry: cn=a,o=b\n"
                            "[0] add completed successfully\n"
                            "[-2] processing entry: cn=a,o=b\n"
                            "[0] modifying rdn of entry: cn=a,o=b\n"
                            "[0] \tnew RDN: cn=c new superior: none do not keep existing rdn\n"
                            "[0] modify RDN completed successfully\n"
                            "[-2] processing entry: cn=c,o=b\n"
                            "[0] deleting entry cn=c,o=b\n"
                            "[0] delete completed successfully\n"
                            "[-2] processing entry: cn=c,o=b\n"
                            "[0] Record: 4, modify operation: replace: sn, dn: cn=c,o=b\n"
                            "[0] \tX\n"
                            "[0] modify entry: cn=c,o=b\n"
                            "[0] modify completed successfully\n"
                            "[-2] processing entry: cn=x,o=b\n"
                            "[89] Record: 5, unknown changetype: frob on line: 2, dn: cn=x,o=b\n"
                            "[89] Record: 5, process_sch_rec failed: 89, dn: cn=x,o=b\n"
                            "[-2] processing entry: cn=y,o=b\n"
                            "[101] Record: 6, cn missing base64  value\n"
                            "[0] Record: 6, modify operation: add: cn, dn: cn=y,o=b\n"
                            "[0] \t\n"
                            "[0] adding entry: cn=y,o=b\n"
                            "[0] add completed successfully\n");
    // Five entries: the four good records and record 6; record 5 fails before reaching the host,
    // and c lets the run go on to record 6.
    EXPECT_EQ(run.entries, 5);
}

TEST(VantorRun, ARefusedEntryStopsTheRunUnlessC)
{
    HostOptions options;
    // Refuses only deletes; EntryOperationMask picks the operation bits out of the entry's flags.
    options.answer = [](const ChangeEntry &entry, RunStatus &) {
        return (entry.flags & EntryOperationMask) == EntryDelete ? 68 : 0;
    };
    auto run = runVantor(fiveRecords, options);
    // Without c the refused delete is the third and last entry handed over, and without v nothing
    // is printed.
    EXPECT_EQ(run.entries, 3);
    EXPECT_EQ(run.messages, "");

    options.switches = {"c", "v"};
    run = runVantor(fiveRecords, options);
    // With c the modify still reaches the host after the refusal, making 4; the frob record fails
    // before the host in every run.
    EXPECT_EQ(run.entries, 4);
    EXPECT_NE(run.messages.find("[68] ProcessEntry failed: 68 continuing with the next entry\n"
                                "[68] Record: 3, process_sch_rec failed: 68, dn: cn=c,o=b\n"),
              std::string::npos)
        << run.messages;

    /* -1 stops the run even with c; so does the host's abort flag. */
    options.switches = {"c"};
    // An answer of -1 ends the run after the first entry, whether or not c is given.
    options.answer = [](const ChangeEntry &, RunStatus &) { return -1; };
    EXPECT_EQ(runVantor(fiveRecords, options).entries, 1);
    options.answer = [](const ChangeEntry &, RunStatus &status) {
        status.abort = 1;
        return 0;
    };
    EXPECT_EQ(runVantor(fiveRecords, options).entries, 1);

    /* An entry the host kept counts as done. */
    options.switches = {};
    // An answer of -64 counts as success, so every good record is handed over and the count is 4.
    options.answer = [](const ChangeEntry &, RunStatus &) { return -64; };
    EXPECT_EQ(runVantor(fiveRecords, options).entries, 4);
}

TEST(VantorRun, EntriesTheHostKeepsAreItsOwn)
{
    HostOptions options;
    // A kept entry is owned by the host from then on; if the handler also freed it, the sanitizers
    // would report the double free.
    options.keepEntries = true; /* the host frees them at the end; the sanitizers watch */
    const auto run = runVantor(fiveRecords, options);
    // Four entries: the fifth record fails before the host, and without c the run ends there.
    EXPECT_EQ(run.entries, 4);
}

TEST(VantorRun, CheckOnlyCountsWithProgressAndCallsTheHostNever)
{
    std::string input;
    // 1000 deletes, enough for the progress marks and the count line to appear.
    for (int i = 0; i < 1000; ++i)
        input += "dn: cn=" + std::to_string(i) + ",o=b\nchangetype: delete\n\n";
    input += "cn=attr,o=b\n+mail=m\n\n"; /* an attribute record: counted as a modify, not in the run status */
    // Only the first four records of fiveRecords, cut before the frob record, so the check-only
    // run has no failure.
    input += fiveRecords.substr(0, fiveRecords.find("dn: cn=x"));
    HostOptions options;
    options.switches = {"n"};
    const auto run = runVantor(input, options);
    std::string expected = "[0] SCH syntax checking only . . .\n";
    // Nine marks come before the count line that is printed at the thousandth record.
    for (int i = 1; i <= 9; ++i)
        expected += "[0] . ";
    // Totals: 1 add; 2 modifies (the attribute record and record 4); 1001 deletes (the 1000 plus
    // record 3); 1 modify RDN.
    expected += "[0]  1000 Records Processed\n"
                "[0] \nSCH syntax checking complete for:\n  1 add operations\n  2 modify operations\n"
                "  1001 delete operations\n  1 modify RDN operations\n\n";
    EXPECT_EQ(run.messages, expected);
    // With n the handler only checks syntax and never calls the host.
    EXPECT_EQ(run.entries, 0);
    // 1004 is 1000 plus the four records of fiveRecords; the attribute record is missing from the
    // count, as the comment above says.
    EXPECT_EQ(run.status.recordCount, 1004);
    EXPECT_EQ(run.status.progress, 1);
    EXPECT_EQ(run.status.errorCount, 0);

    /* A failed record is an error of the run status, which stops the run
       without c. */
    const auto failed = runVantor("dn: cn=x,o=b\nchangetype: frob\n\n" + fiveRecords, options);
    EXPECT_EQ(failed.status.errorCount, 1);
    // The failed first record still counts as read, and the summary is printed even though the run
    // stopped, which is why the search for "0 add operations" finds it.
    EXPECT_EQ(failed.status.recordCount, 1);
    EXPECT_NE(failed.messages.find("0 add operations"), std::string::npos);
    options.switches = {"n", "c"};
    // With c both frob records fail, the first one and the last record of fiveRecords, so the
    // count is 2.
    EXPECT_EQ(runVantor("dn: cn=x,o=b\nchangetype: frob\n\n" + fiveRecords, options).status.errorCount, 2);
}

TEST(VantorRun, AFileUrlReadsTheFileWhole)
{
    test_files::ScratchDir dir;
    // The length is given because the bytes contain a NUL, and a constructor that takes only a C
    // string would stop at it.
    const std::string photo("\x89PNG\0\x01", 6);
    test_files::writeFile(dir.path("p q.jpg"), photo);
    // The file name has a blank, so the URL writes it as %20. A blank after '<' is allowed; one
    // before '<' only gives a warning (see SchRecordsTest). A URL with host localhost reads the
    // same file.
    const auto run = runVantor("dn: cn=a,o=b\nchangetype: add\njpegPhoto:< file://" + dir.path("p%20q.jpg") +
                               "\ndescription:<file://localhost" + dir.path("p%20q.jpg") + "\n");
    EXPECT_EQ(run.messages, "");
    EXPECT_EQ(run.ldif, "dn: cn=a,o=b\nchangetype: add\njpegPhoto:: iVBORwAB\ndescription:: iVBORwAB\n\n");
}

TEST(VantorExports, DescribeTheHandler)
{
    ASSERT_EQ(vantorLangManInit(nullptr, 0), 0);
    OptionDescriptor *list[HandlerDescriptorSlots] = {};
    // Any level or role other than HandlerLevel with HandlerRoleSource leaves the list empty, so
    // slot 0 stays null.
    vantorGetArguments(list, 2, 1);
    EXPECT_EQ(list[0], nullptr);
    vantorGetArguments(list, HandlerLevel, HandlerRoleSource);
    // Four descriptors, title, c, v and usage, fill slots 0 to 3; slot 4 stays null and ends the
    // list.
    ASSERT_NE(list[3], nullptr);
    EXPECT_EQ(list[4], nullptr);
    EXPECT_STREQ(list[0]->description, "Vantor SCH Source Handler for LDAP Directories (version: 20112.62 )");
    EXPECT_EQ(list[0]->kind, OptionTitle);
    EXPECT_STREQ(list[0]->option, "");
    EXPECT_STREQ(list[1]->option, "c");
    EXPECT_STREQ(list[1]->description, "         prevent the SCH handler from stopping on errors");
    EXPECT_STREQ(list[2]->option, "v");
    EXPECT_STREQ(list[2]->description, "         run in verbose mode");
    EXPECT_EQ(list[2]->kind, OptionSwitch);
    EXPECT_EQ(list[3]->kind, OptionUsage);
    // An rfind that starts at position 0 can only match at the start, so this checks that the
    // usage text begins with this sentence.
    EXPECT_EQ(std::string(list[3]->description).rfind("To apply schema modifications from an SCH file", 0), 0u);
}

// Shared by every test that passes collect, so each of them clears it before checking.
std::vector<std::string> sent;
// Stands in for the host's message callback: it keeps each message as its code, a blank and its
// text, and always returns 0.
int collect(int code, const char *text)
{
    sent.push_back(std::to_string(code) + " " + text);
    return 0;
}

TEST(VantorExports, ValidateTakesKnownSwitchesAndAFile)
{
    test_files::ScratchDir dir;
    ASSERT_EQ(vantorLangManInit(nullptr, 0), 0);
    // "r" is an unknown switch and "cv" is two switches joined into one option; both are refused.
    // "v" is the only one accepted.
    OptionDescriptor r{0, "", "r", OptionSwitch}, cv{0, "", "cv", OptionSwitch}, v{0, "", "v", OptionSwitch};
    OptionDescriptor *unknown[] = {&v, &r, nullptr}, *joined[] = {&cv, nullptr}, *verbose[] = {&v, nullptr};
    HandlerContext context{};
    context.fileName = "/dev/null";
    sent.clear();
    // Refused switches and a wrong level return -1 without sending any message; the source type is
    // still set to SourceFromFile, as the check below shows.
    EXPECT_EQ(vantorValidateArguments(unknown, &context, HandlerLevel, collect), -1);
    EXPECT_EQ(vantorValidateArguments(joined, &context, HandlerLevel, collect), -1);
    EXPECT_EQ(vantorValidateArguments(verbose, &context, 2, collect), -1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(context.sourceType, SourceFromFile);

    ASSERT_EQ(vantorValidateArguments(verbose, &context, HandlerLevel, collect), 0);
    // A valid v sets verbose and opens the named file, here /dev/null.
    EXPECT_EQ(context.verbose, 1);
    ASSERT_NE(context.input, nullptr);
    /* Validated again, the stream it opened is closed first. */
    ASSERT_EQ(vantorValidateArguments(nullptr, &context, HandlerLevel, collect), 0);
    // Validating again with no options resets verbose to 0.
    EXPECT_EQ(context.verbose, 0);

    HandlerContext other{};
    // A context with no file name gets the message that a file must be given; a missing file and a
    // directory both get "can not be opened".
    EXPECT_EQ(vantorValidateArguments(nullptr, &other, HandlerLevel, collect), -1);
    const std::string missing = dir.path("missing.sch");
    other.fileName = missing.c_str();
    EXPECT_EQ(vantorValidateArguments(nullptr, &other, HandlerLevel, collect), -1);
    other.fileName = dir.path().c_str();
    EXPECT_EQ(vantorValidateArguments(nullptr, &other, HandlerLevel, collect), -1);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "-1 A file containing the SCH data must be specified \nThe commandline option -f<filename> "
                        "after the -SSCH option is needed\n",
                        "-1 " + missing + " can not be opened\n", "-1 " + dir.path() + " can not be opened\n"}));

    /* A run on a context that was not validated as a file source. */
    sent.clear();
    HandlerContext wrong{};
    RunStatus status{};
    HandlerBlock block{&wrong, nullptr, &status};
    // A context that was never validated and a null block are refused in the same way, so two
    // equal messages arrive.
    vantorSourceHandler(&block, nullptr, nullptr, nullptr, collect);
    vantorSourceHandler(nullptr, nullptr, nullptr, nullptr, collect);
    EXPECT_EQ(sent, (std::vector<std::string>(
                        2, "-1 wrong source type - only From File is supported for the SCH source handler\n")));
    block.context = &context;
    vantorSourceHandler(&block, nullptr, nullptr, nullptr, collect); /* closes the stream it opened */
    // After a run, the handler has closed its stream and cleared the pointer; VantorHost relies on
    // this.
    EXPECT_EQ(context.input, nullptr);
}

TEST(VantorBadInput, GarbageGivesMessagesNotCrashes)
{
    // A fixed seed, so every run sees the same 200000 bytes and a failure can be repeated.
    std::mt19937 random(14);
    std::string garbage(200000, '\0');
    for (char &c : garbage)
        c = static_cast<char>(random() % 256);
    for (const std::vector<std::string> &switches :
         {std::vector<std::string>{"c"}, {"c", "a", "v"}, {"c", "n"}, {"c", "m", "x"}}) {
        HostOptions options;
        options.switches = switches;
        /* Read to its end: a record fails with its message, or it is an
           attribute record of odd lines that goes to the host. */
        const auto run = runVantor(garbage, options);
        // Each run must either send a message or hand an entry to the host; silence with no
        // entries would mean the input was never read.
        EXPECT_TRUE(!run.messages.empty() || run.entries > 0);
    }
}

TEST(VantorBadInput, ATenMegabyteLineIsReadWhole)
{
    // 10 MiB with no newline inside, longer than any fixed line buffer, so reading it whole shows
    // that lines have no length limit.
    const std::string huge(10 * 1024 * 1024, 'x');
    auto run = runVantor("dn: cn=a,o=b\nchangetype: add\ncn: " + huge + "\n");
    EXPECT_EQ(run.ldif, "dn: cn=a,o=b\nchangetype: add\ncn: " + huge + "\n\n");
    /* The message quotes the line whole. */
    run = runVantor("dn: cn=a,o=b\nchangetype: add\n" + huge + "\n");
    // The line has no ':', and the message quotes all of it, not a cut-off part.
    EXPECT_EQ(run.messages, "[-1] Record: 1, missing ':' after " + huge +
                                "\n[89] Record: 1, invalid format was detected on line 3, dn: cn=a,o=b\n");
}

} // namespace
