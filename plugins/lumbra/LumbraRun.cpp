/* LumbraRun.cpp - a run: template and settings read, then one entry per object built and handed to the host */
#include "LumbraRun.h"

#include "ChangeEntries.h"
#include "ErrorDisplay.h"
#include "Expander.h"
#include "ModList.h"
#include "TemplateReader.h"
#include "ValueLists.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

namespace lumbra {

namespace {

/* The directory value lists are looked for in: the template's path up to
   and including its last '/' or '\', or none. */
std::string directoryOf(const char *fileName)
{
    const std::string path(fileName);
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/* Expands every attribute for the next entry, the dn last. Answers false
   when the run must end (the fault has been shown). */
bool expandEntry(Generation &g, const LumbraState &state)
{
    for (ValueList &list : g.lists)
        list.newEntry = true;
    for (Attribute &a : g.attributes)
        a.expanded.clear();
    std::string text;
    auto expand = [&](Attribute &a) {
        ExpansionFault fault;
        const int status = expandTemplate(g, state, a.valueTemplate, text, fault);
        if (status > 0)
            showExpansionError(state, a.name, fault, a.valueTemplate);
        a.expanded.swap(text);
        return status == StatusOk;
    };
    for (size_t i = 0; i < g.attributes.size(); ++i)
        if (static_cast<int>(i) != g.dnIndex && !expand(g.attributes[i]))
            return false;
    return expand(g.attributes[static_cast<size_t>(g.dnIndex)]);
}

/* The entry of the expanded attributes, or null after its message. */
plugins::EntryPtr buildEntry(const Generation &g, const LumbraState &state, int record)
{
    const Switches &sw = state.switches;
    plugins::EntryPtr entry = plugins::newChangeEntry();
    if (!entry) {
        state.say(MessageError, MsgNoMemory);
        return nullptr;
    }
    entry->flags = sw.remove ? EntryDelete : sw.modify ? EntryModify : EntryAdd;
    const std::string &dn = g.attributes[static_cast<size_t>(g.dnIndex)].expanded;
    if (dn.empty()) {
        state.say(MessageError, MsgNoDnInRecord, record);
        return nullptr;
    }
    entry->dn = plugins::copyString(dn);
    if (!entry->dn) {
        state.say(MessageError, MsgNoMemory);
        return nullptr;
    }
    if (sw.remove)
        return entry;
    plugins::ModList mods;
    int operation = LDAP_MOD_ADD;
    for (size_t i = 0; i < g.attributes.size(); ++i) {
        const Attribute &a = g.attributes[i];
        if (static_cast<int>(i) == g.dnIndex)
            continue;
        /* In a modify, each of these lines starts a group of its own, as
           an operation line of a modify record does: values join
           modifications of their own group only. */
        if (sw.modify && sameName(a.name, "add")) {
            operation = LDAP_MOD_ADD;
            mods.startGroup();
            continue;
        }
        if (sw.modify && sameName(a.name, "replace")) {
            operation = LDAP_MOD_REPLACE;
            mods.startGroup();
            continue;
        }
        const bool deletes = sw.modify && sameName(a.name, "delete");
        if (deletes)
            mods.startGroup();
        if (a.expanded.empty()) {
            state.say(MessageError, MsgInvalidAttribute, record);
            return nullptr;
        }
        const std::string_view value = a.expanded;
        const bool added = deletes ? mods.add(LDAP_MOD_DELETE, value, nullptr) : mods.add(operation, a.name, &value);
        if (!added) {
            state.say(MessageError, MsgNoMemory);
            return nullptr;
        }
        if (deletes)
            operation = LDAP_MOD_DELETE;
    }
    entry->mods = mods.release();
    if (!entry->mods) {
        state.say(MessageError, MsgNoMemory);
        return nullptr;
    }
    return entry;
}

void generate(Generation &g, const LumbraState &state, HandlerEntryCallback entries)
{
    for (long long n = 1; n <= g.objectCount; ++n) {
        if (!expandEntry(g, state))
            return;
        const int record = n > INT_MAX ? INT_MAX : static_cast<int>(n);
        plugins::EntryPtr entry = buildEntry(g, state, record);
        if (!entry)
            return;
        const int result = plugins::lendEntry(entries, entry);
        if (state.switches.verbose) {
            if (result != 0)
                state.say(result, MsgProcessEntryFailed, result);
            else
                state.say(MessageInformation, MsgAddDone);
        }
        /* -1 is the host's order to stop, "c" or not. */
        if (result != 0 && (!state.switches.keepGoing || result == -1))
            return;
        ++g.counter;
    }
}

} // namespace

unsigned runSeed()
{
    const char *given = std::getenv("LUMBRA_SEED");
    if (given && *given && std::strlen(given) <= 10 && std::strspn(given, "0123456789") == std::strlen(given)) {
        const unsigned long long seed = std::strtoull(given, nullptr, 10);
        if (seed <= UINT_MAX)
            return static_cast<unsigned>(seed);
    }
    return static_cast<unsigned>(std::time(nullptr) % 1000);
}

/* The run's own generator, so that the host's rand() is left alone. */
int Generation::nextRandom() { return rand_r(&seed); }

void runLumbra(const LumbraState &state, HandlerEntryCallback entries, const char *fileName)
{
    try {
        Generation g(runSeed());
        g.lists.reserve(MaxValueLists);
        g.templateDirectory = directoryOf(fileName);
        if (readTemplate(g, state, fileName) != 0)
            return;
        for (size_t i = 0; i < g.attributes.size(); ++i)
            if (sameName(g.attributes[i].name, "dn"))
                g.dnIndex = static_cast<int>(i);
        if (g.dnIndex < 0) {
            state.say(MessageError, MsgNoDnAttribute);
            return;
        }
        for (Attribute &a : g.attributes)
            a.expanded.clear();
        if (readSettings(g, state, fileName) != 0 || g.objectCount <= 0)
            return;
        generate(g, state, entries);
    } catch (const std::bad_alloc &) {
        state.say(MessageError, MsgNoMemory);
    }
}

} // namespace lumbra
