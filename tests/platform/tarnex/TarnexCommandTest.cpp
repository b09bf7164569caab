/* TarnexCommandTest.cpp - the host's command line: help, switches, LDIF output, exit status, messages */
#include "TarnexRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tarnex_test::runTarnex;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

// Every command-line refusal prints this usage after its own message, and plain -h starts its
// output with it.
const char usage[] =
    "usage: tarnex -S SCH|LOAD -f FILE [switches] [-D LDIF] [-o OUT]\n"
    "       tarnex -S SCH|LOAD -f FILE [switches] -D LDAP -H URI [-Z|-ZZ] [-d BINDDN] [-W|-y FILE|-w PASSWORD]\n"
    "       tarnex -S SCH|LOAD -f FILE [switches] -D LDAP -H ldapi://SOCKET -Y EXTERNAL\n"
    "       tarnex -S SCH|LOAD -h\n"
    "       tarnex -h\n";

TEST(TarnexCommand, HelpWithoutAHandlerListsEveryOption)
{
    // With no -S, -h exits 0 and writes only to standard output.
    const auto run = runTarnex({"-h"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.rfind(usage, 0), 0u) << run.output;
    for (const char *option : {"-S SCH|LOAD", "-f FILE", "-D LDIF", "-o OUT", "-D LDAP", "-H URI", "-s HOST",
                               "-p PORT", "-Z ", "-ZZ", "-d BINDDN", "-W ", "-y FILE", "-w PASSWORD", "-Y EXTERNAL",
                               "LDAPTLS_CACERT"}) {
        SCOPED_TRACE(option);
        // The search starts after the usage, so each option must also appear in the descriptions
        // below it. The trailing blank in "-Z " and "-W " keeps them from matching "-ZZ" or
        // another spelling.
        EXPECT_NE(run.output.find(option, std::string(usage).size()), std::string::npos);
    }
}

TEST(TarnexCommand, HelpShowsTheHandlersTitleSwitchesAndExample)
{
    // With a handler named, -h prints the handler's own title, switches and example in place of
    // the host's usage.
    const auto run = runTarnex({"-S", "SCH", "-h"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, "Vantor SCH Source Handler for LDAP Directories (version: 20112.62 )\n\n"
                       "  -c         prevent the SCH handler from stopping on errors\n"
                       "  -v         run in verbose mode\n\n"
                       "To apply schema modifications from an SCH file to an LDAP server:\n"
                       "    tarnex -S SCH -f input.sch -D LDAP -s <server> -d \"cn=admin,o=example\" -w "
                       "<password>\n\n");
}

TEST(TarnexCommand, LdifGoesToStandardOutputAndMessagesToStandardError)
{
    ScratchDir dir;
    writeFile(dir.path("in.sch"), "dn: cn=a,o=b\nchangetype: delete\n\ndn: cn=x,o=b\nchangetype: frob\n\n"
                                  "dn: cn=c,o=b\nchangetype: delete\n");
    auto run = runTarnex({"-SSCH", "-fin.sch", "-D", "LDIF"}, dir.path());
    EXPECT_EQ(run.exitCode, 1); /* a failed record (code 89) */
    EXPECT_EQ(run.output, "dn: cn=a,o=b\nchangetype: delete\n\n");
    EXPECT_EQ(run.errors, "Record: 2, unknown changetype: frob on line: 2, dn: cn=x,o=b\n");

    // Lower-case "sch" is accepted, and output goes to standard output with no -D given. With -c
    // the bad record is skipped and record 3 is still written, yet the exit status stays 1.
    run = runTarnex({"-S", "sch", "-f", "in.sch", "-c"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "dn: cn=a,o=b\nchangetype: delete\n\ndn: cn=c,o=b\nchangetype: delete\n\n");

    writeFile(dir.path("ok.sch"), "dn: cn=a,o=b\nchangetype: delete\n");
    // Verbose lines go to standard error and leave the exit status at 0.
    run = runTarnex({"-S", "SCH", "-f", "ok.sch", "-v"}, dir.path());
    EXPECT_EQ(run.exitCode, 0); /* verbose lines are no errors */
    EXPECT_EQ(run.errors, "processing entry: cn=a,o=b\ndeleting entry cn=a,o=b\ndelete completed successfully\n");

    // With -n the run exits 0 and writes no LDIF.
    run = runTarnex({"-S", "SCH", "-f", "ok.sch", "-n"}, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
}

TEST(TarnexCommand, TheOutputFileIsReplacedByARunThatWentWellOrWentOnWithC)
{
    ScratchDir dir;
    writeFile(dir.path("ok.sch"), "dn: cn=a,o=b\nchangetype: delete\n");
    writeFile(dir.path("bad.sch"), "dn: cn=a,o=b\nchangetype: delete\n\ndn: cn=x,o=b\nchangetype: frob\n\n"
                                   "dn: cn=c,o=b\nchangetype: delete\n");
    writeFile(dir.path("out.ldif"), "old\n");
    // The link lets the test check that writing through link.ldif replaces the contents of
    // out.ldif while link.ldif stays a symlink.
    std::filesystem::create_symlink("out.ldif", dir.path("link.ldif"));

    /* Without -c the failed run stops and the file stays as it was. */
    auto run = runTarnex({"-S", "SCH", "-f", "bad.sch", "-o", "out.ldif"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    // Besides the record's error, the host says why the output file was not replaced.
    EXPECT_EQ(run.errors, "Record: 2, unknown changetype: frob on line: 2, dn: cn=x,o=b\n"
                          "tarnex: out.ldif is left as it was, as the run failed\n");
    EXPECT_EQ(readFile(dir.path("out.ldif")), "old\n");

    /* With -c the run goes on, and the file holds every entry handed on,
       as standard output would; the exit status still shows the failure. */
    run = runTarnex({"-S", "SCH", "-f", "bad.sch", "-c", "-o", "link.ldif"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "Record: 2, unknown changetype: frob on line: 2, dn: cn=x,o=b\n");
    EXPECT_EQ(readFile(dir.path("out.ldif")),
              "dn: cn=a,o=b\nchangetype: delete\n\ndn: cn=c,o=b\nchangetype: delete\n\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.ldif")));

    run = runTarnex({"-S", "SCH", "-f", "ok.sch", "-o", "link.ldif"}, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(readFile(dir.path("out.ldif")), "dn: cn=a,o=b\nchangetype: delete\n\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.ldif")));
    // Only the four files written by the test remain, so no temporary output file is left behind
    // in the directory.
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"bad.sch", "link.ldif", "ok.sch", "out.ldif"}));

    // Only the prefix is checked, since the rest of the message is the system's error text.
    run = runTarnex({"-S", "SCH", "-f", "ok.sch", "-o", "nodir/out.ldif"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("tarnex: cannot write nodir/out.ldif: ", 0), 0u) << run.errors;
}

TEST(TarnexCommand, RefusalsOfTheHandlerAndOfTheCommandLine)
{
    ScratchDir dir;
    writeFile(dir.path("in.sch"), "dn: cn=a,o=b\nchangetype: delete\n");
    /* The handler knows no -r: it says nothing, so the host says why it stops. */
    auto run = runTarnex({"-S", "SCH", "-f", "in.sch", "-c", "-r"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "tarnex: the SCH handler does not accept the switches -c -r (see tarnex -S SCH -h)\n");

    // A missing -f is reported by the handler in its own words with exit status 1. Refusals by the
    // command line itself below exit with 2.
    run = runTarnex({"-S", "SCH"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "A file containing the SCH data must be specified \nThe commandline option -f<filename> "
                       "after the -SSCH option is needed\n");

    const struct {
        std::vector<std::string> args;
        const char *why;
    } refused[] = {
        {{}, "-S SCH or -S LOAD is needed"},
        {{"-S", "XYZ"}, "-S takes SCH or LOAD, not \"XYZ\""},
        {{"-S", "SCH", "-f"}, "-f needs a value"},
        {{"-S", "SCH", "in.sch"}, "unexpected argument \"in.sch\""},
        {{"-S", "SCH", "-D", "XML"}, "-D takes LDIF or LDAP, not \"XML\""},
        {{"-S", "SCH", "-D", "LDAP"}, "-D LDAP needs -H URI or -s HOST"},
        {{"-S", "SCH", "-D", "LDAP", "-s", "h", "-p", "0"}, "-p takes a port number from 1 to 65535, not \"0\""},
        {{"-S", "SCH", "-D", "LDAP", "-s", "h", "-o", "x"}, "-o writes LDIF: it goes with -D LDIF, not -D LDAP"},
        {{"-S", "SCH", "-w", "secret"}, "-H, -s, -p, -Z, -d, -w, -W, -y and -Y go with -D LDAP"},
        {{"-S", "SCH", "-ZZ"}, "-H, -s, -p, -Z, -d, -w, -W, -y and -Y go with -D LDAP"},
        {{"-S", "SCH", "-D", "LDAP", "-H", "ldap://h", "-p", "389"}, "-H names the server: it goes without -s and -p"},
        {{"-S", "SCH", "-D", "LDAP", "-H", "http://h"}, "-H takes an ldap://, ldaps:// or ldapi:// URI, not \"http://h\""},
        {{"-S", "SCH", "-D", "LDAP", "-H", "ldap://h", "-W", "-y", "pw"},
         "-w, -W and -y each give the password: give one of them"},
        {{"-S", "SCH", "-D", "LDAP", "-H", "ldap://h", "-w", "secret", "-W"},
         "-w, -W and -y each give the password: give one of them"},
        {{"-S", "SCH", "-D", "LDAP", "-H", "ldap://h", "-Z", "-ZZ"},
         "-Z asks for StartTLS, -ZZ requires it: give one of them"},
        {{"-S", "SCH", "-D", "LDAP", "-H", "ldapi://x", "-Y", "PLAIN"}, "-Y takes EXTERNAL, not \"PLAIN\""},
        {{"-S", "SCH", "-D", "LDAP", "-H", "ldapi://x", "-Y", "EXTERNAL", "-d", "cn=a"},
         "-Y EXTERNAL binds without -d and a password"},
    };
    // Each refusal exits with 2 and prints "tarnex: ", the reason, a newline and then the usage.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.why);
        run = runTarnex(r.args, dir.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, std::string("tarnex: ") + r.why + "\n" + usage);
    }
}

TEST(TarnexCommand, AHandlerMissingFromTheLibraryDirectoryIsNamed)
{
    /* A copy of the program beside a library directory without handlers. */
    ScratchDir dir;
    std::filesystem::create_directories(dir.path("bin"));
    std::filesystem::create_directories(dir.path("lib"));
    // The handler is looked for in the lib directory beside the copied program. Here that
    // directory is empty, so even -h fails with status 1, and the message names the missing
    // library file.
    std::filesystem::copy_file(TOOLCHAIN_BIN_DIR "/tarnex", dir.path("bin/tarnex"));
    const auto run = test_files::runProgram(dir.path("bin/tarnex"), dir.path(), {"-S", "LOAD", "-h"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("tarnex: the LOAD handler cannot be loaded: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("/liblumbra.so"), std::string::npos) << run.errors;
}

} // namespace
