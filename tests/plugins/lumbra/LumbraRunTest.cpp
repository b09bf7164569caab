/* LumbraRunTest.cpp - the handler's exports called by the tests' host: message codes, the host's answers, switches, the password */
#include "HandlerHost.h"
#include "Lumbra.h"
#include "TarnexRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using handler_test::HostOptions;
using handler_test::HostRun;
using test_files::ScratchDir;
using test_files::writeFile;

// The handler's four exports in the order HandlerExports takes them. Every test hands this table
// to the test host.
const handler_test::HandlerExports exports = {lumbraLangManInit, lumbraGetArguments, lumbraValidateArguments,
                                              lumbraSourceHandler};

/* Runs the handler on the template text (written to t.tmp in dir). */
HostRun runLumbra(const ScratchDir &dir, const std::string &text, const HostOptions &options = {})
{
    writeFile(dir.path("t.tmp"), text);
    // a.txt holds three lines with a1 twice. The unique-cycle case below counts them as three and
    // reports one duplicate.
    writeFile(dir.path("a.txt"), "a1\na2\na1\n");
    // The path is kept in a local so the pointer stored in context.fileName stays valid for the
    // whole runHandler call.
    const std::string name = dir.path("t.tmp");
    // Value-initialized so every field but fileName starts at zero.
    HandlerContext context{};
    context.fileName = name.c_str();
    return handler_test::runHandler(exports, context, options);
}

TEST(LumbraRun, ErrorsGoToTheHostWithCodeMinusOneAndEverythingElseWithZero)
{
    ScratchDir dir;
    auto run = runLumbra(dir, "!OBJECTCOUNT=1\ncn:x\nsn: $Q\ndn: cn=a,o=test\n");
    // Each message arrives with its code in brackets. The fault and its status come with -1, while
    // the padding spaces and the caret are sent as separate messages with 0, so position 2 gives
    // one blank and then the caret.
    EXPECT_EQ(run.messages, "[-1] Error on line 2, Col 0: [-1] Missing space.\ncn:x\n[0] ^\n"
                            "[-1] Error expanding \"sn\" at pos 2: [-1] Invalid operator.\n$Q\n[0]  [0] ^\n");

    run = runLumbra(dir, "!OBJECTCOUNT=1\n!X=1\n!CYCLE=nope\ndn: cn=a,o=test\n");
    EXPECT_EQ(run.messages, "[-1] line 2: Unrecognized setting \"X\"\n"
                            "[-1] Error in settings: Value list not found for \"nope\"");

    // OBJECTCOUNT 5 is set against three lines in a.txt, so the count is cut to 3. Both the
    // warning and the duplicate notice come with code 0.
    run = runLumbra(dir, "!OBJECTCOUNT=5\n!UNICYCLE=a.txt\ndn: cn=$R(a.txt),o=test\n");
    EXPECT_EQ(run.entries, 3);
    EXPECT_EQ(run.codes, (std::vector<int>{0, 0}));
    EXPECT_TRUE(run.messages.starts_with("[0] WARNING:  The Object Count (5) is more than the Unique Count (3)"));
    EXPECT_TRUE(run.messages.ends_with("Unique Count.\n\n[0] a1: \"a1\" is duplicate\n")) << run.messages;

    run = runLumbra(dir, "sn: $R(nope.txt)\n");
    EXPECT_EQ(run.messages, "[-1] No values in list: nope.txt\n");
    run = runLumbra(dir, "sn: x\n");
    EXPECT_EQ(run.messages, "[-1] Error in template file: No dn attribute supplied.");
    // A dn that reads sn from a later line is an expansion fault: its status messages take -1 and
    // everything after them takes 0.
    run = runLumbra(dir, "!OBJECTCOUNT=1\ndn: $A(sn)\nsn: $C\n");
    EXPECT_EQ(run.codes, (std::vector<int>{-1, -1, 0, 0, 0, 0}));
}

TEST(LumbraRun, TheHostsAnswersStopTheRunUnlessC)
{
    ScratchDir dir;
    const std::string text = "!OBJECTCOUNT=4\ndn: cn=$C,o=test\n";
    HostOptions options;
    // The host refuses the second entry with 68. Without c the run ends there, having handed over
    // two entries.
    options.answer = [](const ChangeEntry &entry, RunStatus &) { return std::string(entry.dn) == "cn=2,o=test" ? 68 : 0; };
    EXPECT_EQ(runLumbra(dir, text, options).entries, 2);

    options.switches = {"c", "v"};
    // With c the refusal is reported with the host's own code, 68, and the run goes on to all four
    // entries. v adds a success line for each accepted entry.
    auto run = runLumbra(dir, text, options);
    EXPECT_EQ(run.entries, 4);
    EXPECT_EQ(run.messages, "[0] add completed successfully\n"
                            "[68] ProcessEntry() failed with 68 continuing with the next entry\n"
                            "[0] add completed successfully\n[0] add completed successfully\n");

    /* -1 is an order to stop, c or not. */
    options.answer = [](const ChangeEntry &, RunStatus &) { return -1; };
    // Only the first entry is handed over, even though c is still set.
    EXPECT_EQ(runLumbra(dir, text, options).entries, 1);

    /* Entries the host keeps are its own (the sanitizers watch the frees). */
    options = HostOptions();
    // keepEntries has the host hold each entry. The LDIF shows the two sn lines kept in template
    // order.
    options.keepEntries = true;
    run = runLumbra(dir, text + "sn: x\nsn: y\n", options);
    EXPECT_EQ(run.entries, 4);
    EXPECT_EQ(run.ldif.substr(0, 50), "dn: cn=1,o=test\nchangetype: add\nsn: x\nsn: y\n\ndn: c");
}

TEST(LumbraRun, ValidationTakesTheFourSwitchesAndNeedsAFile)
{
    ScratchDir dir;
    HostOptions options;
    options.switches = {"c", "v", "r", "m"};
    auto run = runLumbra(dir, "!OBJECTCOUNT=1\ndn: cn=a,o=test\n", options);
    // Validation accepts all four switches, and with both r and m given the entry becomes a
    // delete.
    EXPECT_EQ(run.validated, 0);
    EXPECT_EQ(run.ldif, "dn: cn=a,o=test\nchangetype: delete\n\n"); /* r wins over m */

    options.switches = {"c", "x"};
    run = runLumbra(dir, "", options);
    // An unknown switch fails validation with -1.
    EXPECT_EQ(run.validated, -1);
    EXPECT_EQ(run.messages, ""); /* an unknown switch is the host's to report */

    const std::string noFile = "[-1] Receiving data from stdin is not supported so a file containing the Lumbra data "
                               "must be specified - the commandline option -f<filename> after the -S LOAD option is "
                               "needed.\n";
    HandlerContext context{};
    // With no fileName, validation fails, sets sourceType to SourceFromFile and reports that a
    // file is needed.
    run = handler_test::runHandler(exports, context, {});
    EXPECT_EQ(run.validated, -1);
    EXPECT_EQ(context.sourceType, SourceFromFile);
    EXPECT_EQ(run.messages, noFile);

    // Called directly with null arguments, both exports return -1; with no message callback the
    // fault has nowhere to go.
    EXPECT_EQ(lumbraValidateArguments(nullptr, &context, 2, nullptr), -1);
    HandlerBlock block{&context, nullptr, nullptr};
    EXPECT_EQ(lumbraSourceHandler(&block, nullptr, nullptr, nullptr, nullptr), -1);
    // Static so the captureless collect lambda can append to it.
    static std::string sent;
    const auto collect = [](int code, const char *text) {
        sent += "[" + std::to_string(code) + "] " + text;
        return 0;
    };
    // Given a message callback, the handler sends the same message through it.
    EXPECT_EQ(lumbraSourceHandler(&block, nullptr, [](ChangeEntry *) { return 0; }, nullptr, collect), -1);
    EXPECT_EQ(sent, noFile);
}

TEST(LumbraRun, ThePasswordSettingIsNeverShown)
{
    const std::string secret = "Sesame-4711";
    // The password is set both as name=value and with a blank. The three runs cover a good
    // template, a bad count with a faulty line, and a later password line that uses a colon.
    const std::string settings = "!HOST=ldap.example.org\n!PORT=389\n!IDENTITY=cn=admin,o=test\n!PASSWORD=" + secret +
                                 "\n!PASSWORD " + secret + "\n";
    ScratchDir dir;
    HostOptions options;
    options.switches = {"v"};
    /* A run that goes well, and runs whose settings or lines are faulty. */
    for (const std::string &rest : {std::string("!OBJECTCOUNT=2\ndn: cn=$C,o=test\n"),
                                    std::string("!OBJECTCOUNT=x\ndn: cn=a,o=test\nsn: $Q\n"),
                                    std::string("!OBJECTCOUNT=1\ndn: cn=a,o=test\n!PASSWORD:" + secret + "\n")}) {
        SCOPED_TRACE(rest);
        const auto run = runLumbra(dir, settings + rest, options);
        EXPECT_EQ(run.messages.find(secret), std::string::npos) << "the messages show the password";
        EXPECT_EQ(run.ldif.find(secret), std::string::npos) << "the LDIF holds the password";
        // The t.tmp that runLumbra just wrote also goes through tarnex in verbose mode, so the
        // program's own output and messages are checked as well.
        const auto tarnex = tarnex_test::runTarnex({"-S", "LOAD", "-f", "t.tmp", "-v"}, dir.path());
        EXPECT_EQ(tarnex.output.find(secret), std::string::npos) << "tarnex's output holds the password";
        EXPECT_EQ(tarnex.errors.find(secret), std::string::npos) << "tarnex's messages show the password";
    }
}

} // namespace
