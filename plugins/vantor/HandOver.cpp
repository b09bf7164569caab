/* HandOver.cpp - a parsed record's entry to the host: add or modify, delete, rename, with verbose messages */
#include "SchRecords.h"

#include "ChangeEntries.h"

#include <new>

namespace vantor {

namespace {

// A byte of 0x80 or above makes the value be shown only by its length, not as text.
bool isAscii(const berval &value)
{
    for (ber_len_t i = 0; i < value.bv_len; ++i)
        if (static_cast<unsigned char>(value.bv_val[i]) >= 0x80)
            return false;
    return true;
}

/* Lends entry to the host and answers the host's answer (-1, stop, when
   there is no host to call), with the verbose line of either outcome. */
int toHost(const VantorState &state, plugins::EntryPtr &entry, int doneMessage)
{
    // With no entries there is no host, so -1 stops the run; any nonzero host result is also used
    // as the level of the failure message.
    const int result = state.entries ? plugins::lendEntry(state.entries, entry) : -1;
    if (result != 0)
        state.verbose(result, MsgProcessEntryFailed, result);
    else
        state.verbose(MessageInformation, doneMessage);
    return result;
}

/* A zeroed entry with a copy of the dn, or null after message 6. */
plugins::EntryPtr entryFor(const VantorState &state, const ParsedRecord &record, int operation)
{
    // flags carries the entry operation; if either the entry or the dn copy fails, null is
    // answered after the no-memory message.
    plugins::EntryPtr entry = plugins::newChangeEntry();
    if (entry) {
        entry->flags = operation;
        entry->dn = plugins::copyString(record.dn.value_or(std::string()));
    }
    if (!entry || !entry->dn) {
        state.say(MessageError, MsgNoMemory);
        return nullptr;
    }
    return entry;
}

int addOrModify(VantorState &state, ParsedRecord &record)
{
    const bool newEntry = record.operation == Operation::Add;
    const Switches &sw = state.switches;
    // A record with no modifications fails only itself, not the run.
    if (record.mods.empty()) {
        state.say(MessageRecordFailed, MsgNoAttributes, state.recordNumber, shown(record.dn));
        return MessageRecordFailed;
    }
    // The listing comes before the check-only test, so check runs show it too.
    if (sw.verbose) {
        for (size_t i = 0; i < record.mods.size(); ++i) {
            const LDAPMod &mod = record.mods.at(i);
            state.say(MessageInformation, MsgModifyOperation, state.recordNumber, modOperationName(mod.mod_op),
                      mod.mod_type, shown(record.dn));
            for (size_t v = 0; v < record.mods.valueCount(i); ++v) {
                const berval &value = *mod.mod_bvalues[v];
                if (isAscii(value))
                    state.say(MessageInformation, MsgValue, value.bv_val);
                else
                    state.say(MessageInformation, MsgNotAscii, static_cast<int>(value.bv_len));
            }
        }
        state.say(MessageInformation, newEntry ? MsgAddingEntry : MsgModifyEntry, shown(record.dn));
    }
    // A check-only run counts the record by add or modify and builds no entry.
    if (sw.checkOnly) {
        ++(newEntry ? state.counts.adds : state.counts.modifies);
        return 0;
    }
    int operation;
    // An add record becomes a modify under the modify switch, a delete under deletes alone, and
    // otherwise an add; a modify record becomes a delete only under deletes without modify.
    if (newEntry)
        operation = sw.modify ? EntryModify : sw.deletes ? EntryDelete : EntryAdd;
    else
        operation = sw.deletes && !sw.modify ? EntryDelete : EntryModify;
    plugins::EntryPtr entry = entryFor(state, record, operation);
    if (!entry)
        return -1;
    // release hands the modification list to the entry, and a null result is treated as no memory.
    entry->mods = record.mods.release();
    if (!entry->mods) {
        state.say(MessageError, MsgNoMemory);
        return -1;
    }
    return toHost(state, entry, newEntry ? MsgAddDone : MsgModifyDone);
}

int deleteEntry(VantorState &state, ParsedRecord &record)
{
    state.verbose(MessageInformation, MsgDeletingEntry, shown(record.dn));
    if (state.switches.checkOnly) {
        ++state.counts.deletes;
        return 0;
    }
    plugins::EntryPtr entry = entryFor(state, record, EntryDelete);
    if (!entry)
        return -1;
    return toHost(state, entry, MsgDeleteDone);
}

int rename(VantorState &state, ParsedRecord &record)
{
    state.verbose(MessageInformation, MsgModifyingRdn, shown(record.dn));
    state.verbose(MessageInformation, MsgNewRdn, shown(record.newRdn),
                  record.newSuperior ? record.newSuperior->c_str() : "none", record.deleteOldRdn ? "do not" : "");
    if (state.switches.checkOnly) {
        ++state.counts.renames;
        return 0;
    }
    plugins::EntryPtr entry = entryFor(state, record, EntryModRdn);
    if (!entry)
        return -1;
    entry->deleteOldRdn = record.deleteOldRdn ? 1 : 0;
    entry->newRdn = plugins::copyString(record.newRdn.value_or(std::string()));
    // The new superior is copied only when one was given, so null stays null in the entry.
    if (record.newSuperior)
        entry->newSuperior = plugins::copyString(*record.newSuperior);
    // Either copy failing ends the run with -1.
    if (!entry->newRdn || (record.newSuperior && !entry->newSuperior)) {
        state.say(MessageError, MsgNoMemory);
        return -1;
    }
    return toHost(state, entry, MsgModRdnDone);
}

} // namespace

int handOver(VantorState &state, ParsedRecord &record)
{
    // Add and Modify both go to addOrModify; the answer is 0, MessageRecordFailed, -1, or the
    // host's own result.
    switch (record.operation) {
    case Operation::Delete:
        return deleteEntry(state, record);
    case Operation::Rename:
        return rename(state, record);
    default:
        return addOrModify(state, record);
    }
}

} // namespace vantor
