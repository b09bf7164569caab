/* LdifWriterTest.cpp - change entries as RFC 2849 change records */
#include "LdifWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarnex::appendChangeRecord;

/* An entry built in the test: values by attribute, under one operation each. */
class Entry {
public:
    // Keeps the flags in the entry at once, but holds the DN as its own string and points the
    // entry at it only in build().
    explicit Entry(int flags, std::string dn) : m_dn(std::move(dn)) { m_entry.flags = flags; }
    // ORs LDAP_MOD_BVALUES into every operation, so each modification carries berval values. It
    // returns *this so calls can be chained. Call build() only after the last mod(), because
    // push_back here can move the strings that build() points into.
    Entry &mod(int op, std::string type, std::vector<std::string> values)
    {
        m_types.push_back(std::move(type));
        m_values.push_back(std::move(values));
        m_ops.push_back(op | LDAP_MOD_BVALUES);
        return *this;
    }
    // Rebuilds every C structure from the stored strings on each call. The returned entry points
    // into this object, so it stays valid only while the Entry lives and until the next mod() or
    // build().
    const ChangeEntry &build()
    {
        // Clearing before resize() drops the berval lists of an earlier build. Without it, a
        // second build() would append every value again.
        m_bervals.clear();
        m_lists.assign(m_types.size(), {});
        m_mods.assign(m_types.size(), {});
        m_bervals.resize(m_types.size());
        for (size_t i = 0; i < m_types.size(); ++i) {
            for (std::string &v : m_values[i])
                m_bervals[i].push_back({static_cast<ber_len_t>(v.size()), v.data()});
            // The pointers are taken only after m_bervals[i] is complete, so no later push_back
            // can move the bervals they point to.
            for (berval &b : m_bervals[i])
                m_lists[i].push_back(&b);
            // Ends the value list with a null pointer, as LDAPMod value arrays require.
            m_lists[i].push_back(nullptr);
            m_mods[i].mod_op = m_ops[i];
            m_mods[i].mod_type = m_types[i].data();
            // A modification with no values gets a null value array. The writer then emits only
            // its operation line, as with "delete: phone" below.
            m_mods[i].mod_bvalues = m_values[i].empty() ? nullptr : m_lists[i].data();
        }
        m_modList.clear();
        for (LDAPMod &m : m_mods)
            m_modList.push_back(&m);
        m_modList.push_back(nullptr);
        // build() sets only dn and mods. Fields set through raw(), such as newRdn, survive a
        // rebuild.
        m_entry.dn = m_dn.data();
        m_entry.mods = m_modList.data();
        return m_entry;
    }
    // Gives access to fields mod() cannot set: newRdn, deleteOldRdn and newSuperior.
    ChangeEntry &raw() { return m_entry; }

private:
    std::string m_dn;
    ChangeEntry m_entry{};
    std::vector<std::string> m_types;
    std::vector<std::vector<std::string>> m_values;
    std::vector<int> m_ops;
    std::vector<std::vector<berval>> m_bervals;
    std::vector<std::vector<berval *>> m_lists;
    std::vector<LDAPMod> m_mods;
    std::vector<LDAPMod *> m_modList;
};

// A refused record fails the test with the writer's problem text but still returns whatever out
// holds.
std::string ldif(const ChangeEntry &entry)
{
    std::string out, problem;
    EXPECT_TRUE(appendChangeRecord(entry, out, problem)) << problem;
    return out;
}

TEST(LdifWriter, WritesEachOperation)
{
    Entry add(EntryAdd | EntryLent, "cn=a,o=b");
    add.mod(LDAP_MOD_ADD, "objectClass", {"person", "top"}).mod(LDAP_MOD_ADD, "cn", {"a"});
    EXPECT_EQ(ldif(add.build()), "dn: cn=a,o=b\nchangetype: add\nobjectClass: person\nobjectClass: top\ncn: a\n\n");

    Entry modify(EntryModify, "cn=a,o=b");
    // Each modification is closed by a "-" line. The value-less delete prints no attribute lines.
    modify.mod(LDAP_MOD_REPLACE, "sn", {"X"}).mod(LDAP_MOD_DELETE, "phone", {}).mod(LDAP_MOD_ADD, "mail", {"m"});
    EXPECT_EQ(ldif(modify.build()), "dn: cn=a,o=b\nchangetype: modify\nreplace: sn\nsn: X\n-\ndelete: phone\n-\n"
                                    "add: mail\nmail: m\n-\n\n");

    Entry del(EntryDelete, "cn=a,o=b");
    EXPECT_EQ(ldif(del.build()), "dn: cn=a,o=b\nchangetype: delete\n\n");

    // deleteOldRdn starts at 0 because m_entry is value-initialised. The newsuperior line appears
    // only once newSuperior is set.
    Entry rename(EntryModRdn, "cn=a,o=b");
    std::string rdn = "cn=c", superior = "o=d";
    rename.raw().newRdn = rdn.data();
    EXPECT_EQ(ldif(rename.build()), "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\ndeleteoldrdn: 0\n\n");
    rename.raw().deleteOldRdn = 1;
    rename.raw().newSuperior = superior.data();
    EXPECT_EQ(ldif(rename.build()),
              "dn: cn=a,o=b\nchangetype: modrdn\nnewrdn: cn=c\ndeleteoldrdn: 1\nnewsuperior: o=d\n\n");
}

// A safe value is written as "d: value", and any other value as "d:: " followed by its base64. A
// leading blank, trailing blank, leading ':' or '<', CR, LF, NUL or byte above 0x7f forces base64.
// ':' and '<' inside the value and 0x7f stay plain. An empty value gives "d:" with no blank.
TEST(LdifWriter, ValuesThatAreNoSafeStringGoInBase64)
{
    const struct {
        std::string value;
        const char *line;
    } cases[] = {
        {"plain value", "d: plain value\n"},
        {"", "d:\n"},
        {" leading blank", "d:: IGxlYWRpbmcgYmxhbms=\n"},
        {"trailing blank ", "d:: dHJhaWxpbmcgYmxhbmsg\n"},
        {":colon first", "d:: OmNvbG9uIGZpcnN0\n"},
        {"<less first", "d:: PGxlc3MgZmlyc3Q=\n"},
        {"in:side < ok", "d: in:side < ok\n"},
        {"line\nfeed", "d:: bGluZQpmZWVk\n"},
        {"carriage\rreturn", "d:: Y2FycmlhZ2UNcmV0dXJu\n"},
        {std::string("nul\0byte", 8), "d:: bnVsAGJ5dGU=\n"},
        {"caf\xc3\xa9", "d:: Y2Fmw6k=\n"},
        {"\x7f", "d: \x7f\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        Entry e(EntryAdd, "cn=a");
        e.mod(LDAP_MOD_ADD, "d", {c.value});
        EXPECT_EQ(ldif(e.build()), std::string("dn: cn=a\nchangetype: add\n") + c.line + "\n");
    }
    // The DN follows the same rule as values: a leading blank forces base64, and an empty DN gives
    // a bare "dn:".
    Entry blankDn(EntryDelete, " cn=a");
    EXPECT_EQ(ldif(blankDn.build()), "dn:: IGNuPWE=\nchangetype: delete\n\n");
    Entry emptyDn(EntryDelete, "");
    EXPECT_EQ(ldif(emptyDn.build()), "dn:\nchangetype: delete\n\n");
}

TEST(LdifWriter, RefusesWhatLdifCannotHold)
{
    // Each of these types is refused: empty, with a blank, with a newline (which would start a
    // line of its own), with a colon, or with a non-ASCII byte.
    for (const char *type : {"", "a b", "cn\nchangetype: delete", "a:b", "caf\xc3\xa9"}) {
        SCOPED_TRACE(type);
        Entry e(EntryModify, "cn=a");
        e.mod(LDAP_MOD_ADD, type, {"x"});
        std::string out = "before", problem;
        EXPECT_FALSE(appendChangeRecord(e.build(), out, problem));
        // A refused record leaves out untouched, so a record is appended whole or not at all.
        EXPECT_EQ(out, "before");
        EXPECT_NE(problem.find("cannot be written as LDIF"), std::string::npos) << problem;
    }
    // Flags of 0 name no operation, so the entry is refused and nothing is written.
    Entry none(0, "cn=a");
    std::string out, problem;
    EXPECT_FALSE(appendChangeRecord(none.build(), out, problem));
    EXPECT_TRUE(out.empty());
}

TEST(LdifWriter, Base64OfEveryLength)
{
    // Padding follows the input length. One byte gives "==", two give "=", three give none, and
    // four give one full group plus "==".
    EXPECT_EQ(tarnex::base64(""), "");
    EXPECT_EQ(tarnex::base64("A"), "QQ==");
    EXPECT_EQ(tarnex::base64("AB"), "QUI=");
    EXPECT_EQ(tarnex::base64("ABC"), "QUJD");
    EXPECT_EQ(tarnex::base64("\xff\xfe\xfd\xfc"), "//79/A==");
}

} // namespace
