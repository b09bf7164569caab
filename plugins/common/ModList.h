/* ModList.h - building an entry's modification list by the merge rules hosts expect */
#pragma once

#include "HandlerInterface.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plugins {

/* The modifications of one entry, in the order their attributes first
   appear. A value for an attribute (compared without regard to case) and
   operation already in the list is appended to that modification;
   anything else starts a new one at the end.

     add(ADD, "cn", "a"); add(REPLACE, "sn", none); add(ADD, "CN", "b")
     -> [ADD cn: a, b] [REPLACE sn]

   A change of an existing entry comes in groups (an operation line of a
   modify record and its values): a value joins a modification of its own
   group only, so that the server applies the groups in the order written.

     add(ADD, "mail", "b"); startGroup(); add(DELETE, "mail", none);
     startGroup(); add(ADD, "mail", "z")
     -> [ADD mail: b] [DELETE mail] [ADD mail: z]

   Every allocation is the C library's (malloc), so that a host that keeps
   the list frees it with FreeModList. */
class ModList {
public:
    ModList() = default;
    ModList(const ModList &) = delete;
    ModList &operator=(const ModList &) = delete;
    ~ModList();

    /* Adds value (null: none) for type under op (LDAP_MOD_ADD,
       LDAP_MOD_DELETE or LDAP_MOD_REPLACE). A modification without values
       is made when there is none for type and op yet. Answers false when
       memory ran out; the value is then lost and the list stays whole. */
    bool add(int op, std::string_view type, const std::string_view *value);

    /* Starts a new group: later values join only modifications made after
       this call. */
    void startGroup() { m_groupStart = m_mods.size(); }

    bool empty() const { return m_mods.empty(); }
    size_t size() const { return m_mods.size(); }
    const LDAPMod &at(size_t i) const { return *m_mods[i]; }
    size_t valueCount(size_t i) const { return m_slots[i].count; }

    /* Hands the list over as a null-terminated array, leaving this list
       empty. Answers null (and keeps the list) when memory ran out. */
    LDAPMod **release();

private:
    struct Slot {
        size_t count = 0;    /* values held */
        size_t capacity = 0; /* values the array has room for, its null aside */
    };
    bool addValue(size_t index, std::string_view value);

    std::vector<LDAPMod *> m_mods;
    std::vector<Slot> m_slots;
    std::unordered_map<std::string, size_t> m_index; /* op and lower-case type -> latest position */
    size_t m_groupStart = 0; /* the first modification of the current group */
};

} // namespace plugins

extern "C" {
/* Frees a modification list made by a ModList (null is ignored). */
void FreeModList(LDAPMod **mods);
}
