/* LumbraDirectoryTest.cpp - generated entries added to, modified in and removed from a private slapd, counted with ldapsearch */
#include "TarnexRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tarnex_test::PrivateSlapd;
using tarnex_test::ldifValues;
using tarnex_test::runTarnex;
using test_files::ScratchDir;
using test_files::writeFile;

// Used for the number of generated entries and for every count checked against the directory.
constexpr int Entries = 1000; /* bench/tarnex.sh loads 100,000 */

// numbered("Given", 2) gives "Given1\nGiven2\n".
std::string numbered(const std::string &stem, int count)
{
    std::string out;
    for (int i = 1; i <= count; ++i)
        out += stem + std::to_string(i) + "\n";
    return out;
}

TEST(LumbraDirectory, GeneratedEntriesAreAddedModifiedAndRemoved)
{
    PrivateSlapd slapd;
    ScratchDir dir;
    // o=test and ou=people are created first, so the generated entries have a parent.
    const auto base = slapd.tool("ldapadd", {}, "dn: o=test\nobjectClass: organization\no: test\n\n"
                                                "dn: ou=people,o=test\nobjectClass: organizationalUnit\nou: people\n");
    ASSERT_EQ(base.exitCode, 0) << base.errors;
    writeFile(dir.path("given.txt"), numbered("Given", 20));
    writeFile(dir.path("family.txt"), numbered("Family", 50));
    // 20 given names times 50 family names make 1000 pairs, exactly Entries, so the unique cycle
    // can give each entry its own cn. $C(%06d) pads the counter to six digits in uid, while plain
    // $C in mail does not.
    writeFile(dir.path("add.tmp"), "!OBJECTCOUNT=" + std::to_string(Entries) +
                                       "\n!UNICYCLE=given.txt,family.txt\n"
                                       "objectClass: inetOrgPerson\ngivenName: $R(given.txt)\nsn: $R(family.txt)\n"
                                       "cn: $A(givenName) $A(sn)\nuid: user$C(%06d)\nmail: user$C@example.org\n"
                                       "telephoneNumber: +1 555 $N(1000-9999)\ndn: uid=$A(uid),ou=people,o=test\n");
    // Run with -m, this template sets description and removes telephoneNumber on every entry.
    writeFile(dir.path("modify.tmp"), "!OBJECTCOUNT=" + std::to_string(Entries) +
                                          "\ndn: uid=user$C(%06d),ou=people,o=test\n"
                                          "replace: -\ndescription: changed $C\ndelete: telephoneNumber\n");
    writeFile(dir.path("remove.tmp"),
              "!OBJECTCOUNT=" + std::to_string(Entries) + "\ndn: uid=user$C(%06d),ou=people,o=test\n");
    // Each run connects by host and port and binds as the server's administrator. An empty
    // switchText adds no argument.
    auto tarnex = [&](const std::string &file, const std::string &switchText) {
        std::vector<std::string> args = {"-S", "LOAD", "-f", file, "-D", "LDAP", "-s", "127.0.0.1", "-p",
                                         slapd.port(), "-d", slapd.adminDn(), "-w", slapd.password()};
        if (!switchText.empty())
            args.push_back(switchText);
        return runTarnex(args, dir.path());
    };
    // -LLL and ldif-wrap=no give plain, unwrapped LDIF. The search is limited to the direct
    // children of ou=people.
    auto search = [&](const std::vector<std::string> &args) {
        std::vector<std::string> all = {"-LLL", "-o", "ldif-wrap=no", "-b", "ou=people,o=test", "-s", "one"};
        all.insert(all.end(), args.begin(), args.end());
        return slapd.tool("ldapsearch", all).output;
    };

    auto run = tarnex("add.tmp", "");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string people = search({"(objectClass=inetOrgPerson)", "cn"});
    const std::vector<std::string> names = ldifValues(people, "cn");
    EXPECT_EQ(names.size(), static_cast<size_t>(Entries));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), static_cast<size_t>(Entries))
        << "the unique cycle gives every entry its own name";
    EXPECT_EQ(search({"(uid=user000002)", "cn", "mail"}),
              "dn: uid=user000002,ou=people,o=test\ncn: Given2 Family1\nmail: user2@example.org\n\n");

    run = tarnex("modify.tmp", "-m");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(search({"(uid=user000005)", "description", "telephoneNumber"}),
              "dn: uid=user000005,ou=people,o=test\ndescription: changed 5\n\n");
    // Asking for attribute 1.1 returns only DNs, so the count is the number of entries that match.
    EXPECT_EQ(ldifValues(search({"(description=changed*)", "1.1"}), "dn").size(), static_cast<size_t>(Entries));

    /* Added twice: the server refuses the first entry, and the run stops. */
    run = tarnex("add.tmp", "");
    EXPECT_EQ(run.exitCode, 1);
    // The server's result code 68 ends up in the message, and the run stops with status 1.
    EXPECT_EQ(run.errors, "tarnex: add \"uid=user000001,ou=people,o=test\": Already exists (68)\n");

    // Run with -r, the template removes every entry, so the one-level search returns nothing.
    run = tarnex("remove.tmp", "-r");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(search({"1.1"}), "");
}

} // namespace
