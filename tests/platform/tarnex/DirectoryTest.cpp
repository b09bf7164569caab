/* DirectoryTest.cpp - schema files applied to a private slapd through tarnex -D LDAP, checked with ldapsearch */
#include "TarnexRun.h"

#include <gtest/gtest.h>

namespace {

using tarnex_test::PrivateSlapd;
using tarnex_test::runTarnex;
using test_files::ScratchDir;
using test_files::writeFile;

/* Change records of every kind (no switch needed). */
const char changeRecords[] = R"(version: 1

dn: o=test
changetype: add
objectClass: organization
o: test

dn: ou=people,o=test
changetype: add
objectClass: organizationalUnit
ou: people

dn: ou=staff,o=test
changetype: add
objectClass: organizationalUnit
ou: staff

# Ann, with a base64 value, two phones and a photo from a file
dn: cn=Ann Lee,ou=people,o=test
changetype: add
objectClass: inetOrgPerson
cn: Ann Lee
sn: Lee
description:: w6l0w6k=
telephoneNumber: 1
telephoneNumber: 2
jpegPhoto:< file://{DIR}/photo.jpg

dn: cn=Ann Lee,ou=people,o=test
changetype: modify
replace: sn
sn: Lee-Smith
-
delete: telephoneNumber
telephoneNumber: 1
-
add: mail
mail: ann@example.org

dn: cn=Ann Lee,ou=people,o=test
replace: title
title: Engineer

cn=Ann Lee,ou=people,o=test
+mail=lee@example.org
-description

dn: cn=Bob,ou=people,o=test
changetype: add
objectClass: person
cn: Bob
sn: B

dn: cn=Bob,ou=people,o=test
changetype: modrdn
newrdn: cn=Robert
deleteoldrdn: 0
newsuperior: ou=staff,o=test

dn: cn=Gone,ou=people,o=test
changetype: add
objectClass: person
cn: Gone
sn: G

dn: cn=Gone,ou=people,o=test
changetype: delete
)";

/* Records that add entries with "a": one without changetype, one attribute record. */
const char addRecords[] = R"(dn: cn=Carl,ou=people,o=test
objectClass: person
cn: Carl
sn: C

cn=Dora,ou=people,o=test
objectClass=person
cn=Dora
sn=D
)";

// Scratch files for the directory tests: the change records, the add records and the photo they
// refer to.
struct Files {
    ScratchDir dir;
    // dir is declared first, so it is built before these initializers call its path().
    std::string changes = dir.path("changes.sch");
    std::string adds = dir.path("adds.sch");
    Files()
    {
        std::string text = changeRecords;
        // changeRecords has one {DIR}, in the jpegPhoto URL, so the photo is read from this
        // scratch directory.
        text.replace(text.find("{DIR}"), 5, dir.path());
        writeFile(changes, text);
        writeFile(adds, addRecords);
        // The length is given explicitly because the bytes contain a NUL, which would cut a C
        // string short at four bytes.
        writeFile(dir.path("photo.jpg"), std::string("\xff\xd8\xff\0photo", 9));
    }
};

// Arguments for applying file to slapd by host and port. The bind DN is the admin's unless bindDn
// is given, and the password is the admin's in every case. extra is added at the end.
std::vector<std::string> ldapArgs(const PrivateSlapd &slapd, const std::string &file, std::vector<std::string> extra,
                                  const std::string &bindDn = "")
{
    std::vector<std::string> args = {"-S", "SCH", "-f", file, "-D", "LDAP", "-s", "127.0.0.1", "-p", slapd.port(),
                                     "-d", bindDn.empty() ? slapd.adminDn() : bindDn, "-w", slapd.password()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(Directory, SchemaFilesGiveTheDirectoryTheirLdifDescribes)
{
    PrivateSlapd slapd;
    Files files;

    /* Straight to the server. */
    auto run = runTarnex(ldapArgs(slapd, files.changes, {}));
    // The change records need no switch; the add records below need -a, since they have no
    // changetype.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    run = runTarnex(ldapArgs(slapd, files.adds, {"-a"}));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The dump taken after tarnex applied the records directly is the result that the LDIF route
    // must reproduce.
    const std::string applied = slapd.dump();

    /* The same files as LDIF, applied by OpenLDAP's own ldapmodify. */
    slapd.clear();
    // Each file is run again without -D, which makes tarnex write LDIF to its output; ldapmodify
    // then applies that LDIF to the cleared server.
    for (const auto &[file, switches] : {std::pair<std::string, std::vector<std::string>>{files.changes, {}},
                                         {files.adds, {"-a"}}}) {
        std::vector<std::string> args = {"-S", "SCH", "-f", file};
        args.insert(args.end(), switches.begin(), switches.end());
        const auto ldif = runTarnex(args);
        ASSERT_EQ(ldif.exitCode, 0) << ldif.errors;
        const auto modified = slapd.tool("ldapmodify", {}, ldif.output);
        ASSERT_EQ(modified.exitCode, 0) << modified.errors << ldif.output;
    }
    // Equal dumps show that tarnex sends the server the same changes that its own LDIF describes
    // to ldapmodify.
    EXPECT_EQ(slapd.dump(), applied);

    // -o ldif-wrap=no keeps each value on one line, so the expected text can be compared exactly.
    const auto ann = slapd.tool("ldapsearch", {"-LLL", "-o", "ldif-wrap=no", "-b", "cn=Ann Lee,ou=people,o=test",
                                               "-s", "base", "sn", "telephoneNumber", "mail", "title",
                                               "description", "jpegPhoto"});
    /* A replaced attribute comes after the others in the server's order. */
    EXPECT_EQ(ann.output, "dn: cn=Ann Lee,ou=people,o=test\ntelephoneNumber: 2\njpegPhoto:: /9j/AHBob3Rv\n"
                       "sn: Lee-Smith\nmail: ann@example.org\nmail: lee@example.org\ntitle: Engineer\n\n");
    // Bob became Robert under ou=staff through the modrdn, and Gone was added then deleted. Carl
    // and Dora come from the -a run.
    const auto names = slapd.tool("ldapsearch", {"-LLL", "-b", "o=test", "(objectClass=person)", "1.1"});
    EXPECT_EQ(names.output, "dn: cn=Ann Lee,ou=people,o=test\n\ndn: cn=Robert,ou=staff,o=test\n\n"
                         "dn: cn=Carl,ou=people,o=test\n\ndn: cn=Dora,ou=people,o=test\n\n");
}

/* One entry to change, put back before every record. */
const char groupsBase[] = "dn: o=test\nobjectClass: organization\no: test\n\n"
                          "dn: cn=a,o=test\nobjectClass: inetOrgPerson\ncn: a\nsn: s\nmail: a@x\n";

struct GroupsCase {
    const char *name;
    std::string record;    /* the groups after "dn: cn=a,o=test\nchangetype: modify\n" */
    bool applies;          /* false: the server refuses the record as a whole */
    std::string ldif = ""; /* what -D LDIF writes, when not the record itself */
    std::string mail = ""; /* the values of mail it leaves, when the record applies */
};

TEST(Directory, ModifyGroupsAreAppliedInTheOrderWrittenAsLdapmodifyAppliesThem)
{
    // Each case writes one modify record on cn=a, whose mail starts as a@x, and compares tarnex
    // with ldapmodify.
    const GroupsCase cases[] = {
        {"add, delete, add of one attribute",
         "add: mail\nmail: b@x\n-\ndelete: mail\n-\nadd: mail\nmail: z@x\n-\n", true, "", "z@x"},
        {"delete one value, then add it back with another",
         "delete: mail\nmail: a@x\n-\nadd: mail\nmail: c@x\nmail: a@x\n-\n", true, "", "c@x a@x"},
        {"add, delete one value, add it again",
         "add: mail\nmail: c@x\n-\ndelete: mail\nmail: a@x\n-\nadd: mail\nmail: a@x\n-\n", true, "", "c@x a@x"},
        {"add, replace, add", "add: mail\nmail: m1@x\n-\nreplace: mail\nmail: r@x\n-\nadd: mail\nmail: m2@x\n-\n",
         true, "", "r@x m2@x"},
        {"add then replace", "add: mail\nmail: n@x\n-\nreplace: mail\nmail: r@x\n-\n", true, "", "r@x"},
        {"a group that names two attributes: a modification for each",
         "add: mail\nmail: c@x\ntitle: t\nMAIL: d@x\n-\n", true,
         "add: mail\nmail: c@x\nmail: d@x\n-\nadd: title\ntitle: t\n-\n", "a@x c@x d@x"},
        {"a later group the server refuses: nothing of the record is applied",
         "add: mail\nmail: c@x\n-\nadd: mail\nmail: a@x\n-\n", false},
    };
    PrivateSlapd slapd;
    ScratchDir dir;
    const std::string file = dir.path("record.sch");
    // reset gives every run the same starting state: a cleared server with o=test and cn=a added
    // back.
    auto reset = [&] {
        slapd.clear();
        const auto added = slapd.tool("ldapadd", {}, groupsBase);
        ASSERT_EQ(added.exitCode, 0) << added.errors;
    };
    const std::string head = "dn: cn=a,o=test\nchangetype: modify\n";
    for (const GroupsCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string record = head + c.record;
        writeFile(file, record);

        /* As LDIF: the groups in the order written. */
        const auto ldif = runTarnex({"-S", "SCH", "-f", file});
        ASSERT_EQ(ldif.exitCode, 0) << ldif.errors;
        // When c.ldif is empty, tarnex writes the record unchanged, followed by the blank line
        // that ends it. Otherwise it writes the normalised groups: "MAIL: d@x" joins mail's group,
        // and title gets a group of its own.
        EXPECT_EQ(ldif.output, (c.ldif.empty() ? record : head + c.ldif) + "\n");

        /* Through tarnex, and through ldapmodify: the same directory. A
           group naming two attributes is not LDIF, and ldapmodify refuses
           it; it takes the record as tarnex writes it. */
        reset();
        // Whether the record applies is taken from tarnex's exit code, 0 or 1.
        const auto applied = runTarnex(ldapArgs(slapd, file, {}));
        EXPECT_EQ(applied.exitCode, c.applies ? 0 : 1) << applied.errors;
        const std::string byTarnex = slapd.dump();
        reset();
        // isLdif means the record as written is already LDIF, so ldapmodify can take it as it is.
        const bool isLdif = c.ldif.empty();
        const auto modified = slapd.tool("ldapmodify", {}, isLdif ? record : ldif.output);
        EXPECT_EQ(modified.exitCode == 0, c.applies) << modified.errors;
        // Whether the record applies or is refused, both routes must leave identical dumps.
        EXPECT_EQ(slapd.dump(), byTarnex);
        if (c.applies) {
            const auto mail = slapd.tool("ldapsearch", {"-LLL", "-b", "cn=a,o=test", "-s", "base", "mail"});
            std::string values;
            // Values are joined with single blanks in server order, so "delete a@x, add c@x and
            // a@x" gives "c@x a@x".
            for (const std::string &v : tarnex_test::ldifValues(mail.output, "mail"))
                values += (values.empty() ? "" : " ") + v;
            EXPECT_EQ(values, c.mail);
        } else {
            // The second group adds a@x, which cn=a already has. The server refuses the whole
            // modify, so the c@x added by the first group must not remain.
            EXPECT_EQ(applied.errors, "tarnex: modify \"cn=a,o=test\": Type or value exists (20): modify/add: "
                                      "mail: value #0 already exists\n");
            EXPECT_EQ(byTarnex.find("c@x"), std::string::npos);
        }
        if (!isLdif) {
            reset();
            // A group naming two attributes is not valid LDIF, so ldapmodify must reject the
            // record when it is given as written.
            EXPECT_NE(slapd.tool("ldapmodify", {}, record).exitCode, 0);
        }
    }
}

TEST(Directory, ARefusedEntryStopsTheRunUnlessC)
{
    PrivateSlapd slapd;
    ScratchDir dir;
    const std::string file = dir.path("twice.sch");
    // The second record adds o=test again. The third record's entry is added only if the run keeps
    // going.
    writeFile(file, "dn: o=test\nchangetype: add\nobjectClass: organization\no: test\n\n"
                    "dn: o=test\nchangetype: add\nobjectClass: organization\no: test\n\n"
                    "dn: cn=Two,o=test\nchangetype: add\nobjectClass: person\ncn: Two\nsn: 2\n");
    auto run = runTarnex(ldapArgs(slapd, file, {}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "tarnex: add \"o=test\": Already exists (68)\n");
    // Without -c, the run stops at the second record, and only o=test exists.
    EXPECT_EQ(slapd.tool("ldapsearch", {"-LLL", "-b", "o=test", "1.1"}).output, "dn: o=test\n\n");

    // On this second run o=test already exists, so record 1 fails as well. -c carries on to
    // cn=Two, but the exit code stays 1 because a record failed.
    run = runTarnex(ldapArgs(slapd, file, {"-c", "-v"}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("tarnex: add \"o=test\": Already exists (68)\nProcessEntry failed: 68 continuing with "
                           "the next entry\nRecord: 1, process_sch_rec failed: 68, dn: o=test\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(slapd.tool("ldapsearch", {"-LLL", "-b", "o=test", "1.1"}).output, "dn: o=test\n\ndn: cn=Two,o=test\n\n");

    /* A bind that fails shows no password. */
    run = runTarnex({"-S", "SCH", "-f", file, "-D", "LDAP", "-s", "127.0.0.1", "-p", slapd.port(), "-d",
                     slapd.adminDn(), "-w", "wrong-" + slapd.password()});
    EXPECT_EQ(run.exitCode, 1);
    // The message names the URI built from host and port and the bind DN, and nothing of the
    // password.
    EXPECT_EQ(run.errors, "tarnex: cannot bind to ldap://127.0.0.1:" + slapd.port() +
                           " as cn=admin,o=test: Invalid credentials (49)\n");
}

TEST(Directory, SchemaDefinitionsGoInThroughTheConfiguration)
{
    PrivateSlapd slapd;
    ScratchDir dir;
    const std::string schema = dir.path("schema.sch");
    writeFile(schema, "dn: cn=tarnextest,cn=schema,cn=config\nchangetype: add\nobjectClass: olcSchemaConfig\n"
                      "cn: tarnextest\nolcAttributeTypes: ( 1.3.6.1.4.1.99999.1.1 NAME 'tarnexTestAttr'\n"
                      "  DESC 'a test attribute' EQUALITY caseIgnoreMatch\n"
                      "  SYNTAX 1.3.6.1.4.1.1466.115.121.1.15 )\n"
                      "olcObjectClasses: ( 1.3.6.1.4.1.99999.2.1 NAME 'tarnexTestObject' SUP top AUXILIARY\n"
                      "  MAY tarnexTestAttr )\n");
    // The bind DN is cn=config, with the admin's password, because the new schema entry goes under
    // cn=schema,cn=config.
    auto run = runTarnex(ldapArgs(slapd, schema, {}, "cn=config"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    const std::string entries = dir.path("entries.sch");
    writeFile(entries, "dn: o=test\nchangetype: add\nobjectClass: organization\nobjectClass: tarnexTestObject\n"
                       "o: test\ntarnexTestAttr: Hello\n");
    run = runTarnex(ldapArgs(slapd, entries, {}));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The filter value "hello" matches the stored "Hello" because the attribute's EQUALITY rule is
    // caseIgnoreMatch.
    EXPECT_EQ(slapd.tool("ldapsearch", {"-LLL", "-b", "o=test", "(tarnexTestAttr=hello)", "tarnexTestAttr"}).output,
              "dn: o=test\ntarnexTestAttr: Hello\n\n");
}

} // namespace
