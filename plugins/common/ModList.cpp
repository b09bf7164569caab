/* ModList.cpp - the modification list of RFC 1823, grown by the merge rules */
#include "ModList.h"

#include "ChangeEntries.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace plugins {

namespace {

// The key is the operation's low byte followed by the type in ASCII lower case, so "CN" and "cn"
// under one op share a key while the same type under another op does not; op 0 with "Mail" gives
// five bytes, a zero byte then "mail".
std::string keyOf(int op, std::string_view type)
{
    std::string key(1, static_cast<char>(op));
    key.reserve(type.size() + 1);
    for (char c : type)
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

// Both the berval and its bytes come from malloc so freeMod can free them; if either allocation
// fails nothing stays allocated and null is returned.
berval *copyValue(std::string_view value)
{
    berval *v = static_cast<berval *>(std::malloc(sizeof(berval)));
    if (!v)
        return nullptr;
    /* One zero byte past the value, which its length does not count. */
    v->bv_val = static_cast<char *>(std::malloc(value.size() + 1));
    if (!v->bv_val) {
        std::free(v);
        return nullptr;
    }
    if (!value.empty())
        std::memcpy(v->bv_val, value.data(), value.size());
    v->bv_val[value.size()] = '\0';
    v->bv_len = value.size();
    return v;
}

// Walks mod_bvalues up to the null that addValue keeps after every change, freeing each value's
// bytes and then its berval; a null mod is ignored.
void freeMod(LDAPMod *mod)
{
    if (!mod)
        return;
    if (mod->mod_bvalues) {
        for (berval **v = mod->mod_bvalues; *v; ++v) {
            std::free((*v)->bv_val);
            std::free(*v);
        }
        std::free(mod->mod_bvalues);
    }
    std::free(mod->mod_type);
    std::free(mod);
}

struct ModDeleter {
    void operator()(LDAPMod *mod) const { freeMod(mod); }
};

} // namespace

ModList::~ModList()
{
    for (LDAPMod *mod : m_mods)
        freeMod(mod);
}

bool ModList::add(int op, std::string_view type, const std::string_view *value)
{
    try {
        std::string key = keyOf(op, type);
        const auto found = m_index.find(key);
        size_t index;
        // A known key is reused only when its position is at or after m_groupStart; otherwise a
        // new modification is made and the key is pointed at it, so the index names the latest
        // modification for each op and type.
        if (found != m_index.end() && found->second >= m_groupStart) {
            index = found->second;
        } else {
            // calloc leaves mod_bvalues null, which both the realloc in addValue and freeMod
            // accept; until release() passes it to the vector, the unique_ptr frees it on an early
            // return.
            std::unique_ptr<LDAPMod, ModDeleter> mod(static_cast<LDAPMod *>(std::calloc(1, sizeof(LDAPMod))));
            if (!mod)
                return false;
            // LDAP_MOD_BVALUES marks the values as bervals in mod_bvalues.
            mod->mod_op = op | LDAP_MOD_BVALUES;
            mod->mod_type = copyString(type);
            if (!mod->mod_type)
                return false;
            /* Room first, so that nothing throws once the index names the
               new modification; grown by doubling. */
            if (m_mods.size() == m_mods.capacity())
                m_mods.reserve(m_mods.size() * 2 + 4);
            if (m_slots.size() == m_slots.capacity())
                m_slots.reserve(m_slots.size() * 2 + 4);
            m_index.insert_or_assign(std::move(key), m_mods.size());
            index = m_mods.size();
            m_mods.push_back(mod.release());
            m_slots.emplace_back();
        }
        // With no value the modification stays without values; a failed addValue leaves the
        // modification in the list.
        return !value || addValue(index, *value);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool ModList::addValue(size_t index, std::string_view value)
{
    LDAPMod *mod = m_mods[index];
    Slot &slot = m_slots[index];
    // capacity excludes the terminating null, hence capacity + 1 pointers: room for 4 values plus
    // the null first, then 8, 16 and so on.
    if (slot.count == slot.capacity) {
        /* Doubling keeps a long run of values for one attribute linear. */
        const size_t capacity = slot.capacity ? slot.capacity * 2 : 4;
        void *grown = std::realloc(mod->mod_bvalues, (capacity + 1) * sizeof(berval *));
        if (!grown)
            return false;
        mod->mod_bvalues = static_cast<berval **>(grown);
        slot.capacity = capacity;
    }
    berval *v = copyValue(value);
    // The null is rewritten at count, so the array stays terminated even right after a realloc
    // that left its new pointers unset.
    if (!v) {
        mod->mod_bvalues[slot.count] = nullptr;
        return false;
    }
    mod->mod_bvalues[slot.count++] = v;
    mod->mod_bvalues[slot.count] = nullptr;
    return true;
}

// Only the pointer array is new; the modifications move into it, and clearing m_mods keeps the
// destructor from freeing them. m_groupStart resets, so the emptied list starts as one group.
LDAPMod **ModList::release()
{
    LDAPMod **list = static_cast<LDAPMod **>(std::malloc((m_mods.size() + 1) * sizeof(LDAPMod *)));
    if (!list)
        return nullptr;
    if (!m_mods.empty())
        std::memcpy(list, m_mods.data(), m_mods.size() * sizeof(LDAPMod *));
    list[m_mods.size()] = nullptr;
    m_mods.clear();
    m_slots.clear();
    m_index.clear();
    m_groupStart = 0;
    return list;
}

} // namespace plugins

// Frees each modification up to the terminating null, then the array release() allocated.
void FreeModList(LDAPMod **mods)
{
    if (!mods)
        return;
    for (LDAPMod **mod = mods; *mod; ++mod)
        plugins::freeMod(*mod);
    std::free(mods);
}
