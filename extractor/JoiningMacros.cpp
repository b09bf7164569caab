/* JoiningMacros.cpp - which arguments of a function-like macro its body joins to other text */
#include "JoiningMacros.h"

#include <algorithm>

namespace extractor {

// The variadic part covers every position from joinsFrom on, so once it joins, some argument at or
// after any arg joins. Otherwise the named flags from arg on are checked, with a negative arg
// counting from 0.
bool JoiningMacro::joinsFromOn(int arg) const
{
    if (joinsFrom != INT_MAX)
        return true;
    for (size_t i = static_cast<size_t>(std::max(arg, 0)); i < joinsArg.size(); ++i)
        if (joinsArg[i])
            return true;
    return false;
}

namespace {

/* Whether the argument (the variadic part from it on) joins now and did not before. */
bool setJoins(JoiningMacros::Macro &m, int arg, bool variadic)
{
    // Lowering joinsFrom counts as growth; a part that already joins from arg or earlier changes
    // nothing.
    if (variadic) {
        if (m.joinsFrom <= arg)
            return false;
        m.joinsFrom = arg;
        m.any = true;
        return true;
    }
    if (m.joins(arg))
        return false;
    // joinsArg grows only as far as the highest joining position; joins treats positions past its
    // end as not joining.
    if (m.joinsArg.size() <= static_cast<size_t>(arg))
        m.joinsArg.resize(static_cast<size_t>(arg) + 1);
    m.joinsArg[static_cast<size_t>(arg)] = true;
    m.any = true;
    return true;
}

} // namespace

// While the name is open, each further #define adds to the same macro, so the branches of an #if
// join together; after an #undef, a new macro starts at pos. The joins flags hold the named
// parameters first and the variadic part at index named. Every define marks the table unresolved.
void JoiningMacros::define(std::string_view name, int named, bool variadic, const std::vector<bool> &joins,
                           std::vector<HandOn> handOns, RunPos pos)
{
    auto at = m_names.find(name);
    if (at == m_names.end())
        at = m_names.emplace(std::string(name), Lives{{}, false, pos}).first;
    Lives &lives = at->second;
    if (!lives.open) {
        lives.macros.push_back(static_cast<int>(m_macros.size()));
        Macro macro;
        macro.start = pos;
        m_macros.push_back(std::move(macro));
        lives.open = true;
    }
    const int index = lives.macros.back();
    Macro &m = m_macros[static_cast<size_t>(index)];
    for (int i = 0; i < named && static_cast<size_t>(i) < joins.size(); ++i)
        if (joins[static_cast<size_t>(i)])
            m_anyJoining |= setJoins(m, i, false);
    if (variadic && static_cast<size_t>(named) < joins.size() && joins[static_cast<size_t>(named)])
        m_anyJoining |= setJoins(m, named, true);
    for (HandOn &h : handOns)
        m_edges.push_back({index, std::move(h)});
    m_resolved = false;
}

void JoiningMacros::undef(std::string_view name, RunPos pos)
{
    m_resolved = false;
    auto at = m_names.find(name);
    if (at == m_names.end()) {
        /* Known as undefined from here: a use after this place is no
           macro until a #define. */
        m_names.emplace(std::string(name), Lives{{}, false, pos});
        return;
    }
    if (at->second.open) {
        m_macros[static_cast<size_t>(at->second.macros.back())].end = pos;
        at->second.open = false;
    }
}

// The macros of a name are kept in the order their starts were recorded, which upper_bound relies
// on. The one before the first macro starting after pos is the latest started by pos. With starts
// 10 and 50 and the first ended at 30, pos 20 gives the first, 40 gives -1 and 60 gives the
// second.
int JoiningMacros::inForce(std::string_view name, RunPos pos) const
{
    const auto at = m_names.find(name);
    if (at == m_names.end() || at->second.macros.empty())
        return -1;
    const std::vector<int> &lives = at->second.macros;
    const auto after = std::upper_bound(lives.begin(), lives.end(), pos, [this](RunPos p, int i) {
        return p < m_macros[static_cast<size_t>(i)].start;
    });
    // No macro of the name has started yet: the first one counts only if pos comes before any
    // #define or #undef of the name.
    if (after == lives.begin())
        return pos < at->second.firstSeen ? lives.front() : -1;
    const int index = *(after - 1);
    return pos < m_macros[static_cast<size_t>(index)].end ? index : -1;
}

void JoiningMacros::resolve()
{
    if (m_resolved)
        return;
    m_resolved = true;
    /* For each macro, the hand-ons that reach it. */
    std::vector<std::vector<int>> reaching(m_macros.size());
    // Each hand-on's callee is the macro in force where the caller's body ended; a call to the
    // caller itself is not followed.
    for (size_t e = 0; e < m_edges.size(); ++e) {
        const int target = inForce(m_edges[e].handOn.callee, m_edges[e].handOn.pos);
        if (target >= 0 && target != m_edges[e].macro)
            reaching[static_cast<size_t>(target)].push_back(static_cast<int>(e));
    }
    /* A macro whose joining grew is looked at again: each time it grows,
       which is at most once an argument and once for its variadic part. */
    std::vector<int> work;
    std::vector<char> waiting(m_macros.size(), 0);
    for (size_t i = 0; i < m_macros.size(); ++i)
        if (m_macros[i].joinsAny()) {
            work.push_back(static_cast<int>(i));
            waiting[i] = 1;
        }
    while (!work.empty()) {
        const size_t target = static_cast<size_t>(work.back());
        work.pop_back();
        waiting[target] = 0;
        for (const int e : reaching[target]) {
            const HandOn &h = m_edges[static_cast<size_t>(e)].handOn;
            const Macro &callee = m_macros[target];
            // A variadic hand-on spreads over every position from arg on, so any joining position
            // there is enough.
            if (!(h.fromVariadic ? callee.joinsFromOn(h.arg) : callee.joins(h.arg)))
                continue;
            const size_t caller = static_cast<size_t>(m_edges[static_cast<size_t>(e)].macro);
            // setJoins reports only growth, and joining can grow only a finite number of times, so
            // the loop ends.
            if (setJoins(m_macros[caller], h.from, h.fromVariadic)) {
                m_anyJoining = true;
                if (!waiting[caller]) {
                    waiting[caller] = 1;
                    work.push_back(static_cast<int>(caller));
                }
            }
        }
    }
    // The filter is rebuilt over every name that has a joining macro; names that share a filterKey
    // only cost the full lookup in findJoining.
    m_joiningNames.reset();
    for (const auto &[name, lives] : m_names)
        for (const int i : lives.macros)
            if (m_macros[static_cast<size_t>(i)].joinsAny())
                m_joiningNames.set(filterKey(name));
}

const JoiningMacros::Macro *JoiningMacros::findJoining(std::string_view name, RunPos pos) const
{
    const int index = inForce(name, pos);
    if (index < 0 || !m_macros[static_cast<size_t>(index)].joinsAny())
        return nullptr;
    return &m_macros[static_cast<size_t>(index)];
}

/* ---- MacroLearner ---- */

void MacroLearner::begin(std::string name, std::vector<std::string> params, bool variadic)
{
    m_inBody = true;
    m_name = std::move(name);
    m_params = std::move(params);
    // The variadic part is the last entry of params, so at least one entry is needed for it.
    m_variadic = variadic && !m_params.empty();
    m_joins.assign(m_params.size(), false);
    m_paramIndex.clear();
    // Above eight parameters a map replaces the linear search. Its keys view the strings in
    // m_params, so it is rebuilt after m_params is replaced.
    if (m_params.size() > 8)
        for (size_t i = 0; i < m_params.size(); ++i)
            m_paramIndex.emplace(m_params[i], static_cast<int>(i));
    m_handOns.clear();
    m_prev = Prev::None;
    m_prevPunct = 0;
    m_prevParam = -1;
    m_prevWord.clear();
    m_hashes = 0;
    m_parens = 0;
    m_calls.clear();
}

int MacroLearner::paramOf(std::string_view w) const
{
    if (!m_paramIndex.empty()) {
        const auto at = m_paramIndex.find(w);
        return at == m_paramIndex.end() ? -1 : at->second;
    }
    for (size_t i = 0; i < m_params.size(); ++i)
        if (m_params[i] == w)
            return static_cast<int>(i);
    return -1;
}

void MacroLearner::argToken(int param)
{
    // Only tokens at the call's own parenthesis depth count. In f((x)) the inner '(' is the
    // argument's first token, so x is no hand-on.
    if (m_calls.empty() || m_parens != m_calls.back().parens)
        return;
    Call &call = m_calls.back();
    if (call.tokens++ == 0)
        call.param = param;
}

/* An argument of a call in the body ends: a parameter that is the whole
   of it is handed on. */
void MacroLearner::endArg()
{
    const Call &call = m_calls.back();
    // In #define OPT(n, v, m) n DEP(v, m), the second argument of DEP is m alone, which gives a
    // hand-on from 2 to DEP's argument 1.
    if (call.tokens != 1 || call.param < 0)
        return;
    const int named = static_cast<int>(m_params.size()) - (m_variadic ? 1 : 0);
    // The variadic parameter is the last entry in m_params, at index named.
    const bool variadic = m_variadic && call.param == named;
    m_handOns.push_back({call.param, variadic, call.name, call.arg, 0});
}

void MacroLearner::word(std::string_view w, CContext::Place place)
{
    const int param = paramOf(w);
    /* A word right after a parameter: a macro name that gives text, or a
       parameter, joined to it. */
    if (m_prevParam >= 0)
        join(m_prevParam);
    if (param >= 0) {
        using Place = CContext::Place;
        // A parameter here stands where only a literal may, or right after a word or literal, so
        // it would be joined to that text.
        if (place == Place::LiteralOnly || place == Place::AfterWord || place == Place::AfterLiteral)
            join(param);
        const int named = static_cast<int>(m_params.size()) - (m_variadic ? 1 : 0);
        /* , ## __VA_ARGS__ only drops the comma when the part is empty. */
        const bool commaDrop = m_hashes >= 2 && m_commaBeforeHashes && m_variadic && param == named;
        // One '#' before the parameter stringifies it and two paste it; either one joins it.
        if (m_hashes > 0 && !commaDrop)
            join(param);
    }
    argToken(param);
    m_prev = param >= 0 ? Prev::Param : Prev::Word;
    m_prevParam = param;
    if (param < 0)
        m_prevWord.assign(w);
    m_hashes = 0;
}

void MacroLearner::literal()
{
    // A literal after a parameter joins it, as in c "m".
    if (m_prevParam >= 0)
        join(m_prevParam);
    argToken(-1);
    m_prev = Prev::Literal;
    m_prevParam = -1;
    m_hashes = 0;
}

void MacroLearner::other()
{
    argToken(-1);
    m_prev = Prev::Other;
    m_prevParam = -1;
    m_hashes = 0;
}

void MacroLearner::punct(int c)
{
    if (c == '#') {
        /* x ## y pastes x; x #y puts x next to a stringification. */
        if (m_prevParam >= 0)
            join(m_prevParam);
        // Only the first '#' of a run records whether a comma came before it, for the , ##
        // __VA_ARGS__ case.
        if (m_hashes == 0)
            m_commaBeforeHashes = m_prev == Prev::Punct && m_prevPunct == ',';
        ++m_hashes;
        argToken(-1);
    } else {
        m_hashes = 0;
        if (c == '(') {
            argToken(-1);
            ++m_parens;
            // A '(' after a plain word opens a call whose arguments are watched for hand-ons;
            // after a parameter or any other token, no call is recorded.
            if (m_prev == Prev::Word)
                m_calls.push_back({m_prevWord, m_parens});
        } else if (c == ',' && !m_calls.empty() && m_parens == m_calls.back().parens) {
            endArg();
            Call &call = m_calls.back();
            ++call.arg;
            call.tokens = 0;
            call.param = -1;
        } else if (c == ')') {
            if (!m_calls.empty() && m_parens == m_calls.back().parens) {
                endArg();
                m_calls.pop_back();
            }
            m_parens -= m_parens > 0;
            argToken(-1);
        } else {
            argToken(-1);
        }
    }
    m_prev = Prev::Punct;
    m_prevPunct = static_cast<char>(c);
    m_prevParam = -1;
}

void MacroLearner::end(int line)
{
    if (!m_inBody)
        return;
    m_inBody = false;
    const RunPos pos = runPos(m_file, line);
    // Every hand-on of the body gets the position of the line after the body, and resolve looks up
    // its callee there.
    for (JoiningMacros::HandOn &h : m_handOns)
        h.pos = pos;
    const int named = static_cast<int>(m_params.size()) - (m_variadic ? 1 : 0);
    m_table.define(m_name, named, m_variadic, m_joins, std::move(m_handOns), pos);
    m_handOns.clear();
}

} // namespace extractor
