/* SchRecordsTest.cpp - SCH files to entries, compared as LDIF, with every message and its code */
#include "VantorHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vantor_test::HostOptions;
using vantor_test::runVantor;

// One row of the table below: name labels the row in failure output through SCOPED_TRACE, switches
// go to the host as the handler's options, input is the SCH text read from memory, ldif is what
// the host must have collected, and messages is every message joined in order, each line prefixed
// with its bracketed code.
struct Case {
    const char *name;
    // Each switch is given without a dash, such as "a", "c", "m", "x" or "v".
    std::vector<std::string> switches;
    std::string input;
    // An empty ldif means that no entry reached the host, as in each case where the first record
    // fails.
    std::string ldif;
    // An empty string means the run sends no message at all, so a stray warning fails the case.
    std::string messages;
};

// The last modify group has no closing "-" and the record no closing empty line; the expected LDIF
// shows that the end of the input closes both.
const std::string modifyGroups = "dn: cn=a,o=b\nchangetype: modify\nreplace: sn\nsn: X\n-\ndelete: phone\n";
// The LDIF form closes every group with "-" and the record with an empty line, so expected outputs
// can be joined by plain concatenation.
const std::string modifyGroupsLdif = "dn: cn=a,o=b\nchangetype: modify\nreplace: sn\nsn: X\n-\ndelete: phone\n-\n\n";
// A one-line record that cases append to show that the run goes on, or that it stops before
// reaching this record.
const std::string deleteA = "dn: cn=a,o=b\nchangetype: delete\n";
const std::string deleteALdif = "dn: cn=a,o=b\nchangetype: delete\n\n";

// Turns each "\n" into "\r\n" and copies every other character as it is, so "a\nb" becomes
// "a\r\nb"; the CR LF case then must give the same LDIF as the LF input.
std::string crlf(const std::string &text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Each row runs in a fresh host, so rows do not depend on their order. Together they fix these
// rules: a record without changetype is a modify, or an add with a; only a version line in the
// first record that holds anything is read; a failed record stops the run unless c is given; an
// attribute record is one that begins with a bare dn and has "+", "-" or "=" lines; m turns adds
// into modifies; x turns adds and modifies into deletes, unless m is also given.
const Case cases[] = {
    {"modify groups with replace and delete", {}, modifyGroups, modifyGroupsLdif, ""},
    {"the same in CR LF form", {}, crlf(modifyGroups + "\n\n" + deleteA), modifyGroupsLdif + deleteALdif, ""},
    {"no changetype: a modify", {}, "dn: cn=a,o=b\nreplace: sn\nsn: X\n-\ndelete: phone\n", modifyGroupsLdif, ""},
    {"no changetype with a: an add, an absent value empty",
     {"a"},
     "dn: cn=a,o=b\nobjectClass: person\nsn: X\ndescription:\n",
     "dn: cn=a,o=b\nchangetype: add\nobjectClass: person\nsn: X\ndescription:\n\n",
     ""},
    {"no changetype without a: attribute lines add values",
     {},
     "dn: cn=a,o=b\nobjectClass: person\nsn: X\ndescription:\n",
     "dn: cn=a,o=b\nchangetype: modify\nadd: objectClass\nobjectClass: person\n-\nadd: sn\nsn: X\n-\n"
     "add: description\n-\n\n",
     ""},
    {"each group is its own modification in the order written; values join within their group, without regard "
     "to case",
     {},
     "dn: cn=a,o=b\nchangetype: modify\nadd: mail\nmail: m1\nMail: m2\ncn: c\n-\ndelete: mail\n-\nreplace: SN\n"
     "sn: s\n-\nadd: Mail\nMAIL: m3\n-\nadd: mail\nmail: m4\n",
     "dn: cn=a,o=b\nchangetype: modify\nadd: mail\nmail: m1\nmail: m2\n-\nadd: cn\ncn: c\n-\ndelete: mail\n-\n"
     "replace: SN\nSN: s\n-\nadd: MAIL\nMAIL: m3\n-\nadd: mail\nmail: m4\n-\n\n",
     ""},
    {"a new entry and an attribute record list each attribute once",
     {},
     "dn: cn=a,o=b\nchangetype: add\ncn: a\nsn: s\nCN: b\n\ncn=a,o=b\n+mail=m1\n-phone\n+Mail=m2\n",
     "dn: cn=a,o=b\nchangetype: add\ncn: a\ncn: b\nsn: s\n\n"
     "dn: cn=a,o=b\nchangetype: modify\nadd: mail\nmail: m1\nmail: m2\n-\ndelete: phone\n-\n\n",
     ""},
    {"a second dn line is warned about once and stays in the record",
     {},
     deleteA + "\ndn: cn=a,o=b\nchangetype: add\ncn: a\ndn: cn=c,o=b\nsn: s\ndn: cn=d,o=b\n",
     deleteALdif + "dn: cn=a,o=b\nchangetype: add\ncn: a\ndn: cn=c,o=b\ndn: cn=d,o=b\nsn: s\n\n",
     "[0] Record: 1, WARNING a dn (distinguished name) was found in the middle of this record, dn: cn=a,o=b, file "
     "line number: 7, line: dn: cn=c,o=b - SCH records must be delimited by an empty line.  An empty line is one "
     "that has only \"\\n\" or \"\\r\\n\".\n"},
    {"version 1 first, in its own record", {}, "version: 1\n\n" + deleteA, deleteALdif, ""},
    {"version 1 first, in the first record", {}, "version: 1\n" + deleteA, deleteALdif, ""},
    {"version 1 after a record of comments", {}, "# schema\n# more\n\nversion: 1\n\n" + deleteA, deleteALdif, ""},
    {"version 2 first stops the run", {}, "version: 2\n\n" + deleteA, "", "[-1] invalid version 2, line 1 \n"},
    {"version without a value stops the run", {}, "version:\n" + deleteA, "",
     "[-1] invalid version (null), line 1 \n"},
    {"version in a later record is ignored",
     {},
     deleteA + "\nversion: 2\n\nversion: 1\n" + deleteA,
     deleteALdif + deleteALdif,
     ""},
    {"base64 values",
     {},
     "dn: cn=a,o=b\nchangetype: add\ncn:: QUJD\nsn::QQ==\ngivenName:: QUI=\ndescription:: IGI=\n",
     "dn: cn=a,o=b\nchangetype: add\ncn: ABC\nsn: A\ngivenName: AB\ndescription:: IGI=\n\n",
     ""},
    {"a blank before '<' makes a plain value and a warning",
     {},
     "dn: cn=a,o=b\nchangetype: add\nsn: <file:///x\n",
     "dn: cn=a,o=b\nchangetype: add\nsn:: PGZpbGU6Ly8veA==\n\n",
     "[0] Record: 1, WARNING the line: sn: <file:///x, may contain a URL value, however, the '<' needs to be "
     "right after the ':' otherwise it will be treated as a non URL value.\n"},
    {"invalid base64 character",
     {},
     "dn: cn=a,o=b\nchangetype: add\ncn:: QU*D\n",
     "",
     "[102] Record: 1, cn: invalid base64 encoding char (*) 0x2a\n"
     "[89] Record: 1, invalid format was detected on line 3, dn: cn=a,o=b\n"},
    {"base64 ending inside a group",
     {},
     "dn: cn=a,o=b\nchangetype: add\ncn:: QUJ\n",
     "",
     "[102] Record: 1, cn: invalid base64 encoding char () 0x0\n"
     "[89] Record: 1, invalid format was detected on line 3, dn: cn=a,o=b\n"},
    {"a URL that is no file URL",
     {},
     "dn: cn=a,o=b\nchangetype: add\nphoto:< http://example.org/p.jpg\n",
     "",
     "[103] Record: 1, photo: URL http://example.org/p.jpg fetch failed\n"
     "[89] Record: 1, invalid format was detected on line 3, dn: cn=a,o=b\n"},
    {"a file URL whose file is missing",
     {},
     "dn: cn=a,o=b\nchangetype: add\nphoto:<FILE:///nonexistent/p%20q.jpg\n",
     "",
     "[103] Record: 1, photo: URL FILE:///nonexistent/p%20q.jpg fetch failed\n"
     "[89] Record: 1, invalid format was detected on line 3, dn: cn=a,o=b\n"},
    {"a file URL naming no regular file",
     {},
     "dn: cn=a,o=b\nchangetype: add\nphoto:< file:///dev/zero\n",
     "",
     "[103] Record: 1, photo: URL file:///dev/zero fetch failed\n"
     "[89] Record: 1, invalid format was detected on line 3, dn: cn=a,o=b\n"},
    {"rename without a new superior",
     {},
     "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\ndeleteoldrdn: 0\n",
     "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\ndeleteoldrdn: 0\n\n",
     ""},
    {"rename with a new superior",
     {},
     "dn: cn=a,o=b\nchangetype: moddn\nnewrdn: cn=c\ndeleteoldrdn: 1\nnewsuperior: o=d\n",
     "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\ndeleteoldrdn: 1\nnewsuperior: o=d\n\n",
     ""},
    {"rename lines out of order",
     {},
     "dn: cn=a,o=b\nchangetype: rename\ndeleteoldrdn: 1\n",
     "",
     "[89] Record: 1, expecting newrdn, but saw deleteoldrdn on line 3, dn: cn=a,o=b\n"},
    {"rename without deleteoldrdn",
     {},
     "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\n",
     "",
     "[89] Record: 1, expecting deleteoldrdn, but saw end of record on line 4, dn: cn=a,o=b\n"},
    {"a line after newsuperior",
     {},
     "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\ndeleteoldrdn: 1\nnewsuperior: o=d\ncn: x\n",
     "",
     "[89] Record: 1, extra lines at end on line 6, dn: cn=a,o=b\n"},
    {"a line after a delete", {}, deleteA + "cn: x\n", "", "[89] Record: 1, extra lines at end on line 3, dn: cn=a,o=b\n"},
    {"replica lines skip the record",
     {},
     "replica: host:389\n" + deleteA + "\n" + deleteA,
     deleteALdif,
     "[0] Record: 1, skiped, dn: cn=a,o=b - the LDAP host/port does not match replica - lines\n"},
    {"unknown changetype",
     {},
     "dn: cn=a,o=b\nchangetype: frob\n",
     "",
     "[89] Record: 1, unknown changetype: frob on line: 2, dn: cn=a,o=b\n"},
    {"a line without ':'",
     {},
     "dn: cn=a,o=b\nchangetype: add\ncn x\n",
     "",
     "[-1] Record: 1, missing ':' after cn x\n[89] Record: 1, invalid format was detected on line 3, dn: cn=a,o=b\n"},
    {"a '-' outside a modify group is no line",
     {},
     "dn: cn=a,o=b\nchangetype: add\ncn: a\n-\n",
     "",
     "[-1] Record: 1, missing ':' after -\n[89] Record: 1, invalid format was detected on line 4, dn: cn=a,o=b\n"},
    {"a line failing before the dn", {}, "# note\noops\ndn: cn=a,o=b\n", "",
     "[-1] Record: 1, missing ':' after oops\n[89] Record: 1, invalid format was detected on line 1, dn: \n"},
    {"nothing to change", {}, "dn: cn=a,o=b\nchangetype: modify\n", "",
     "[89] Record: 1, no attributes to change/add, dn: cn=a,o=b\n"},
    {"comments and continuation lines",
     {},
     "# head\ndn: cn=a,\n o=b\nchangetype: add\n# note\n continued note\ncn: x\n  y\n",
     "dn: cn=a,o=b\nchangetype: add\ncn: x y\n\n",
     ""},
    {"a first line of digits is dropped", {}, "12\n" + deleteA, deleteALdif, ""},
    {"empty lines before, between and after records", {}, "\n\n\r\n" + deleteA + "\n\r\n\n" + deleteA + "\n\n",
     deleteALdif + deleteALdif, ""},
    {"a record of comments does nothing", {}, "# one\n# two\n\n" + deleteA, deleteALdif, ""},
    {"a failed record stops the run",
     {},
     "dn: cn=x,o=b\nchangetype: frob\n\n" + deleteA,
     "",
     "[89] Record: 1, unknown changetype: frob on line: 2, dn: cn=x,o=b\n"},
    {"with c the run goes on",
     {"c"},
     "dn: cn=x,o=b\nchangetype: frob\n\n" + deleteA,
     deleteALdif,
     "[89] Record: 1, unknown changetype: frob on line: 2, dn: cn=x,o=b\n"},
    {"attribute record: + adds, - deletes",
     {},
     "cn=a,o=b\n+mail=abc\n-phone\n",
     "dn: cn=a,o=b\nchangetype: modify\nadd: mail\nmail: abc\n-\ndelete: phone\n-\n\n",
     ""},
    {"attribute record with a: a new entry, blanks trimmed",
     {"a"},
     "cn=a,o=b\nobjectClass = person \ncn=a\n",
     "dn: cn=a,o=b\nchangetype: add\nobjectClass: person\ncn: a\n\n",
     ""},
    {"attribute record with a needs every value",
     {"a"},
     "cn=a,o=b\ncn=a\nphone\n",
     "",
     "[89] Record: 1, missing value on line 3, attr: phone, dn: cn=a,o=b\n"},
    {"attribute record lines go on after a backslash",
     {},
     "cn=a,o=b\ndescription=one\\\ntwo\n",
     "dn: cn=a,o=b\nchangetype: modify\nadd: description\ndescription:: b25lCnR3bw==\n-\n\n",
     ""},
    {"m: a new entry goes as a modify",
     {"m"},
     "dn: cn=a,o=b\nchangetype: add\ncn: a\n",
     "dn: cn=a,o=b\nchangetype: modify\nadd: cn\ncn: a\n-\n\n",
     ""},
    {"x: adds and modifies go as deletes",
     {"x"},
     "dn: cn=a,o=b\nchangetype: add\ncn: a\n\n" + modifyGroups,
     deleteALdif + deleteALdif,
     ""},
    {"m and x: a modify", {"m", "x"}, "dn: cn=a,o=b\nchangetype: add\ncn: a\n",
     "dn: cn=a,o=b\nchangetype: modify\nadd: cn\ncn: a\n-\n\n", ""},
    {"the end of the file inside a continuation line",
     {},
     "dn: cn=a,o=b\nchangetype: add\ncn: x\n y",
     "dn: cn=a,o=b\nchangetype: add\ncn: xy\n\n",
     ""},
    {"the end of the file after a backslash", {}, "cn=a,o=b\ndescription=one\\",
     "dn: cn=a,o=b\nchangetype: modify\nadd: description\ndescription: one\n-\n\n", ""},
};

// All rows run inside one test, so a failure names its row through the trace and not through the
// test name.
TEST(SchRecords, EveryCaseGivesItsEntriesAndMessages)
{
    for (const Case &c : cases) {
        // The trace lasts for one pass of the loop, so each failure message carries the name of
        // the row that produced it.
        SCOPED_TRACE(c.name);
        // A fresh options object for each row, so switches and answers never carry over from the
        // row before.
        HostOptions options;
        options.switches = c.switches;
        // The input is handed over as it is, including CR LF and any missing final newline, so the
        // handler's own line reading is what these rows test.
        const auto run = runVantor(c.input, options);
        // ASSERT leaves the whole test when validation fails, so the rows after it do not run;
        // comparing their output would be pointless once the switches are refused.
        ASSERT_EQ(run.validated, 0);
        // The LDIF and the messages are checked separately, so one row can report a wrong entry
        // and a wrong message at the same time.
        EXPECT_EQ(run.ldif, c.ldif);
        EXPECT_EQ(run.messages, c.messages);
    }
}

} // namespace
