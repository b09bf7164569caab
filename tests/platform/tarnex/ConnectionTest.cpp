/* ConnectionTest.cpp - tarnex's connection to a private slapd: StartTLS and ldaps with a certificate authority of the test's own, passwords from a file and the terminal, SASL EXTERNAL over ldapi */
#include "TarnexRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using tarnex_test::PrivateSlapd;
using tarnex_test::runTarnex;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

const char orgRecord[] = "dn: o=test\nchangetype: add\nobjectClass: organization\no: test\n\n";
const char personRecord[] = "dn: cn=p,o=test\nchangetype: add\nobjectClass: person\ncn: p\nsn: s\n\n";

/* libldap's own settings of the test's environment taken away, so that a
   run checks certificates as the machine's /etc/ldap/ldap.conf says, or
   with the authority given here. */
std::vector<std::string> tlsEnvironment(const std::string &caCert = "")
{
    std::vector<std::string> env = {"-u", "LDAPTLS_CACERT", "-u", "LDAPTLS_CACERTDIR", "-u", "LDAPTLS_REQCERT"};
    if (!caCert.empty())
        env.push_back("LDAPTLS_CACERT=" + caCert);
    return env;
}

bool exists(const PrivateSlapd &slapd, const std::string &dn)
{
    return slapd.tool("ldapsearch", {"-b", dn, "-s", "base", "1.1"}).exitCode == 0;
}

/* tarnex started in the background in dir, its standard output and error
   going to files there; with terminal, in a session of its own whose
   controlling terminal is a pseudo-terminal the test holds the other side
   of. */
class Background {
public:
    Background(const std::vector<std::string> &args, const ScratchDir &dir, bool terminal) : m_dir(dir)
    {
        std::vector<std::string> all = {TOOLCHAIN_BIN_DIR "/tarnex"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (std::string &a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = dir.path("stdout"), err = dir.path("stderr");
        m_pid = terminal ? forkpty(&m_terminal, nullptr, nullptr, nullptr) : fork();
        if (m_pid < 0)
            throw std::runtime_error("cannot start tarnex");
        if (m_pid == 0) {
            /* The terminal stays open in the child (not only through
               /dev/tty), so that its other side sees no hang-up before the
               end. */
            if (terminal && dup(0) < 0)
                _exit(127);
            const int in = open("/dev/null", O_RDONLY);
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
                chdir(dir.path().c_str()) != 0)
                _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Background()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_terminal >= 0)
            close(m_terminal);
    }

    /* What the process list shows of it: /proc/PID/cmdline, its NULs as
       blanks. */
    std::string commandLine() const
    {
        std::string line = readFile("/proc/" + std::to_string(m_pid) + "/cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        return line;
    }

    /* Reads the terminal until text has come (or ten seconds passed, or it
       was closed) and answers all read so far. */
    std::string readTerminalUntil(const std::string &text)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_screen.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{m_terminal, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char chunk[256];
            const ssize_t n = read(m_terminal, chunk, sizeof chunk);
            if (n <= 0)
                break; /* the other side is gone */
            m_screen.append(chunk, static_cast<size_t>(n));
        }
        return m_screen;
    }

    void type(const std::string &keys) { ASSERT_EQ(write(m_terminal, keys.data(), keys.size()), ssize_t(keys.size())); }

    /* Waits for the end (the terminal read to its close) and answers the
       exit status. */
    int wait()
    {
        if (m_terminal >= 0)
            readTerminalUntil(std::string(1, '\0')); /* to the end */
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output() const { return readFile(m_dir.path("stdout")); }
    std::string errors() const { return readFile(m_dir.path("stderr")); }
    const std::string &screen() const { return m_screen; }

private:
    const ScratchDir &m_dir;
    pid_t m_pid = -1;
    int m_terminal = -1;
    std::string m_screen;
};

TEST(Connection, StartTlsAndLdapsCheckTheServersCertificate)
{
    PrivateSlapd slapd(true, false);
    ScratchDir dir;
    writeFile(dir.path("org.sch"), orgRecord);
    writeFile(dir.path("person.sch"), personRecord);
    auto args = [&](const std::string &file, const std::string &uri, const std::string &tls,
                    const PrivateSlapd &server) {
        std::vector<std::string> a = {"-S", "SCH", "-f", file, "-D", "LDAP", "-H", uri};
        if (!tls.empty())
            a.push_back(tls);
        a.insert(a.end(), {"-d", server.adminDn(), "-y", server.passwordFile()});
        return a;
    };

    /* -ZZ without the authority: one line, nothing sent. */
    auto run = runTarnex(args("org.sch", slapd.uri(), "-ZZ", slapd), dir.path(), tlsEnvironment());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("tarnex: cannot start TLS with " + slapd.uri() + ": Connect error (-11)", 0), 0u)
        << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(exists(slapd, "o=test"));

    /* -Z goes on without TLS, and says so. */
    run = runTarnex(args("org.sch", slapd.uri(), "-Z", slapd), dir.path(), tlsEnvironment());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.rfind("tarnex: " + slapd.uri() + " did not start TLS: Connect error (-11)", 0), 0u)
        << run.errors;
    EXPECT_NE(run.errors.find("; going on without TLS\n"), std::string::npos) << run.errors;
    EXPECT_TRUE(exists(slapd, "o=test"));

    /* -ZZ with the authority that signed the server's certificate. */
    run = runTarnex(args("person.sch", slapd.uri(), "-ZZ", slapd), dir.path(), tlsEnvironment(slapd.caCert()));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(exists(slapd, "cn=p,o=test"));

    /* ldaps://: the same check at the connection. */
    writeFile(dir.path("delete.sch"), "dn: cn=p,o=test\nchangetype: delete\n");
    run = runTarnex(args("delete.sch", slapd.ldapsUri(), "", slapd), dir.path(), tlsEnvironment());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("tarnex: cannot connect to " + slapd.ldapsUri() + ": Can't contact LDAP server (-1)",
                               0),
              0u)
        << run.errors;
    EXPECT_TRUE(exists(slapd, "cn=p,o=test"));
    run = runTarnex(args("delete.sch", slapd.ldapsUri(), "-ZZ", slapd), dir.path(), tlsEnvironment(slapd.caCert()));
    EXPECT_EQ(run.exitCode, 0) << run.errors; /* already TLS: -ZZ asks nothing more */
    EXPECT_FALSE(exists(slapd, "cn=p,o=test"));

    /* A server without TLS refuses StartTLS: -Z goes on, -ZZ stops. */
    PrivateSlapd plain;
    run = runTarnex(args("org.sch", plain.uri(), "-ZZ", plain), dir.path(), tlsEnvironment());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "tarnex: cannot start TLS with " + plain.uri() +
                              ": Protocol error (2): unsupported extended operation\n");
    run = runTarnex(args("org.sch", plain.uri(), "-Z", plain), dir.path(), tlsEnvironment());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "tarnex: " + plain.uri() +
                              " did not start TLS: Protocol error (2): unsupported extended operation; going on "
                              "without TLS\n");
    EXPECT_TRUE(exists(plain, "o=test"));
}

TEST(Connection, APasswordFromAFileIsNeitherInTheProcessListNorInAnyOutput)
{
    PrivateSlapd slapd;
    ScratchDir dir;
    /* The input is a pipe, so that tarnex waits, bound, for its second
       record while the test looks at it. */
    ASSERT_EQ(mkfifo(dir.path("in.sch").c_str(), 0600), 0);
    Background tarnex({"-S", "SCH", "-f", "in.sch", "-v", "-D", "LDAP", "-H", slapd.uri(), "-d", slapd.adminDn(),
                       "-y", slapd.passwordFile()},
                      dir, false);
    const int input = open(dir.path("in.sch").c_str(), O_WRONLY);
    ASSERT_GE(input, 0);
    ASSERT_EQ(write(input, orgRecord, std::strlen(orgRecord)), ssize_t(std::strlen(orgRecord)));
    for (int i = 0; i < 200 && !exists(slapd, "o=test"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(exists(slapd, "o=test"));
    const std::string shown = tarnex.commandLine();
    EXPECT_NE(shown.find(slapd.passwordFile()), std::string::npos) << shown;
    EXPECT_EQ(shown.find(slapd.password()), std::string::npos) << shown;
    ASSERT_EQ(write(input, personRecord, std::strlen(personRecord)), ssize_t(std::strlen(personRecord)));
    close(input);
    EXPECT_EQ(tarnex.wait(), 0) << tarnex.errors();
    EXPECT_TRUE(exists(slapd, "cn=p,o=test"));
    for (const std::string &text : {tarnex.output(), tarnex.errors(), slapd.log()})
        EXPECT_EQ(text.find(slapd.password()), std::string::npos) << text;

    /* The file's whole content is the password, a line end included, as
       OpenLDAP's tools take it. */
    writeFile(dir.path("password"), slapd.password() + "\n");
    writeFile(dir.path("delete.sch"), "dn: cn=p,o=test\nchangetype: delete\n");
    const auto run = runTarnex({"-S", "SCH", "-f", "delete.sch", "-D", "LDAP", "-H", slapd.uri(), "-d",
                                slapd.adminDn(), "-y", "password"},
                               dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "tarnex: cannot bind to " + slapd.uri() + " as cn=admin,o=test: Invalid credentials (49)\n");
    EXPECT_TRUE(exists(slapd, "cn=p,o=test"));
}

TEST(Connection, APasswordAskedOnTheTerminalIsNotEchoed)
{
    PrivateSlapd slapd;
    ScratchDir dir;
    writeFile(dir.path("org.sch"), orgRecord);
    const std::vector<std::string> args = {"-S", "SCH", "-f", "org.sch", "-D", "LDAP", "-H", slapd.uri(),
                                           "-d", slapd.adminDn(), "-W"};
    {
        Background tarnex(args, dir, true);
        const std::string asked = tarnex.readTerminalUntil("Enter LDAP Password: ");
        ASSERT_EQ(asked, "Enter LDAP Password: ") << tarnex.errors();
        EXPECT_EQ(tarnex.commandLine().find(slapd.password()), std::string::npos);
        tarnex.type(slapd.password() + "\n");
        EXPECT_EQ(tarnex.wait(), 0) << tarnex.errors();
        /* Only the line end tarnex writes itself follows the question. */
        EXPECT_EQ(tarnex.screen(), "Enter LDAP Password: \r\n");
        EXPECT_EQ(tarnex.output(), "");
        EXPECT_EQ(tarnex.errors(), "");
        EXPECT_TRUE(exists(slapd, "o=test"));
    }
    {
        Background tarnex(args, dir, true);
        tarnex.readTerminalUntil("Enter LDAP Password: ");
        tarnex.type("wrong-" + slapd.password() + "\n");
        EXPECT_EQ(tarnex.wait(), 1);
        EXPECT_EQ(tarnex.screen(), "Enter LDAP Password: \r\n");
        EXPECT_EQ(tarnex.errors(),
                  "tarnex: cannot bind to " + slapd.uri() + " as cn=admin,o=test: Invalid credentials (49)\n");
    }
    EXPECT_EQ(slapd.log().find(slapd.password()), std::string::npos);

    /* Without a terminal -W cannot ask. */
    const auto run = runTarnex(args, dir.path(), {"setsid", "-w"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("tarnex: -W asks for the password on the terminal, and there is none: ", 0), 0u)
        << run.errors;
}

TEST(Connection, SaslExternalOverLdapiBindsAsTheUserWhoRunsTarnex)
{
    PrivateSlapd slapd(false, true);
    ScratchDir dir;
    writeFile(dir.path("org.sch"), orgRecord);
    auto run = runTarnex({"-S", "SCH", "-f", "org.sch", "-D", "LDAP", "-H", slapd.ldapiUri(), "-Y", "EXTERNAL"},
                         dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string user =
        "gidNumber=" + std::to_string(getgid()) + "+uidNumber=" + std::to_string(getuid()) +
        ",cn=peercred,cn=external,cn=auth";
    const auto made = slapd.tool("ldapsearch", {"-LLL", "-b", "o=test", "-s", "base", "creatorsName"});
    EXPECT_EQ(made.output, "dn: o=test\ncreatorsName: " + user + "\n\n");

    /* Over TCP the connection carries no identity: one line, nothing sent. */
    writeFile(dir.path("person.sch"), personRecord);
    run = runTarnex({"-S", "SCH", "-f", "person.sch", "-D", "LDAP", "-H", slapd.uri(), "-Y", "EXTERNAL"},
                    dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("tarnex: cannot bind to " + slapd.uri() + " with SASL EXTERNAL: ", 0), 0u)
        << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(exists(slapd, "cn=p,o=test"));
}

} // namespace
