/* ModListTest.cpp - the modification list's merge rules, its layout, and lending entries to a host */
#include "ChangeEntries.h"
#include "ModList.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using plugins::ModList;

/* "op type: value, value | ..." for a released list. */
std::string describe(LDAPMod **mods)
{
    std::string out;
    for (LDAPMod **m = mods; *m; ++m) {
        EXPECT_TRUE((*m)->mod_op & LDAP_MOD_BVALUES);
        out += std::to_string((*m)->mod_op & ~LDAP_MOD_BVALUES) + " " + (*m)->mod_type + ":";
        for (berval **v = (*m)->mod_bvalues; v && *v; ++v) {
            EXPECT_EQ((*v)->bv_val[(*v)->bv_len], '\0'); /* the extra zero byte */
            out += " [" + std::string((*v)->bv_val, (*v)->bv_len) + "]";
        }
        out += " |";
    }
    return out;
}

TEST(ModList, MergesByAttributeWithoutCaseAndByOperation)
{
    ModList list;
    const std::string_view a = "a", b = "b", empty, withZero("x\0y", 3);
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "cn", &a));
    ASSERT_TRUE(list.add(LDAP_MOD_REPLACE, "sn", nullptr));
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "CN", &b));       /* joins cn */
    ASSERT_TRUE(list.add(LDAP_MOD_DELETE, "cn", nullptr)); /* another operation: a new one */
    ASSERT_TRUE(list.add(LDAP_MOD_REPLACE, "Sn", &empty));
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "bin", &withZero));
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.valueCount(0), 2u);
    LDAPMod **mods = list.release();
    ASSERT_NE(mods, nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(describe(mods), "0 cn: [a] [b] |2 sn: [] |1 cn: |0 bin: [" + std::string(withZero) + "] |");
    EXPECT_EQ(mods[2]->mod_bvalues, nullptr); /* no values: no array */
    FreeModList(mods);
}

TEST(ModList, AValueJoinsAModificationOfItsOwnGroupOnly)
{
    ModList list;
    const std::string_view b = "b", c = "c", z = "z";
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "mail", &b));
    list.startGroup();
    ASSERT_TRUE(list.add(LDAP_MOD_DELETE, "mail", nullptr));
    list.startGroup();
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "Mail", &z)); /* not the first group's add */
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "cn", &c));
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "MAIL", &b)); /* joins its own group's add */
    LDAPMod **mods = list.release();
    EXPECT_EQ(describe(mods), "0 mail: [b] |1 mail: |0 Mail: [z] [b] |0 cn: [c] |");
    FreeModList(mods);

    /* A released list begins again with one group. */
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "cn", &b));
    ASSERT_TRUE(list.add(LDAP_MOD_ADD, "cn", &c));
    EXPECT_EQ(list.size(), 1u);
}

TEST(ModList, ManyValuesOfOneAttribute)
{
    ModList list;
    for (int i = 0; i < 10000; ++i) {
        const std::string value = std::to_string(i);
        const std::string_view v = value;
        ASSERT_TRUE(list.add(LDAP_MOD_ADD, i % 2 ? "member" : "MEMBER", &v));
    }
    ASSERT_EQ(list.size(), 1u);
    LDAPMod **mods = list.release();
    size_t n = 0;
    while (mods[0]->mod_bvalues[n])
        ++n;
    EXPECT_EQ(n, 10000u);
    EXPECT_EQ(std::string(mods[0]->mod_bvalues[9999]->bv_val), "9999");
    FreeModList(mods);
}

int takeOver(ChangeEntry *entry)
{
    entry->flags &= ~EntryLent;
    return 68;
}
ChangeEntry *kept = nullptr;
int keepAndRemember(ChangeEntry *entry)
{
    kept = entry;
    return -64;
}

TEST(ChangeEntries, LendingLeavesTheEntryWithTheHostOrFreesIt)
{
    /* The host clears the flag: the entry is freed after the call (the
       sanitizers would report it lost otherwise). */
    plugins::EntryPtr entry = plugins::newChangeEntry();
    entry->flags = EntryAdd;
    entry->dn = plugins::copyString("cn=a");
    EXPECT_EQ(plugins::lendEntry(takeOver, entry), 68);
    EXPECT_EQ(entry, nullptr);

    /* The host leaves the flag set: it keeps the entry, which is no longer
       lent, and frees it itself. */
    entry = plugins::newChangeEntry();
    entry->flags = EntryModify;
    entry->dn = plugins::copyString("cn=b");
    ModList list;
    const std::string_view v = "x";
    list.add(LDAP_MOD_ADD, "cn", &v);
    entry->mods = list.release();
    EXPECT_EQ(plugins::lendEntry(keepAndRemember, entry), -64);
    EXPECT_EQ(entry, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->flags, EntryModify);
    EXPECT_STREQ(kept->dn, "cn=b");
    FreeChangeEntry(kept);
    FreeChangeEntry(nullptr);
}

} // namespace
