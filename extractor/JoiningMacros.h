/* JoiningMacros.h - the function-like macros of a run that join an argument to other text
 *
 *   #define COL(c) (ESC "[" c "m")                      c stands next to a literal
 *   #define DEP(v, m) __attribute__((deprecated(m)))    m stands where only a literal may
 *   #define S(a, b) #a b     #define P(x) L ## x        next to a stringification, pasted
 *   #define OPT(n, v, m) n DEP(v, m)                    m is handed on to DEP's m
 *
 *   COL("1;31")    a wrapper here would stand between two pieces of one text
 *                  (or in a place that takes a literal alone): left as it is
 *
 * Before the files of a run are tagged, each is read once more and the
 * bodies of its function-like #defines are learned (MacroLearner); a macro
 * handing a parameter on to a joining parameter of another macro joins it
 * too, followed until nothing changes (resolve). While tagging, the C scanner
 * asks which macro a name followed by '(' is at that place of the run.
 */
#pragma once

#include "CContext.h"

#include <bitset>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace extractor {

/* A place in the run: the file's place in the list of sources and a line
   of it. Places compare in the order the files are read. */
using RunPos = std::int64_t;
inline RunPos runPos(int file, int line)
{
    return (static_cast<RunPos>(file) << 32) | static_cast<std::uint32_t>(line);
}

/* A macro from its first #define to an #undef of its name. Every #define
   in between (the branches of an #if) adds what it joins. */
struct JoiningMacro {
    RunPos start = 0;
    RunPos end = INT64_MAX;
    std::vector<bool> joinsArg; /* by the argument's position */
    int joinsFrom = INT_MAX;    /* every argument from here on joins (a variadic part) */
    bool any = false;           /* some argument joins */
    bool joins(int arg) const
    {
        return arg >= joinsFrom || (arg < static_cast<int>(joinsArg.size()) && joinsArg[static_cast<size_t>(arg)]);
    }
    bool joinsFromOn(int arg) const; /* some argument at arg or after */
    bool joinsAny() const { return any; }
};

class JoiningMacros {
public:
    using Macro = JoiningMacro;

    /* A parameter handed on whole as an argument of another macro's call
       in a body: the parameter (the variadic part: from) joins when that
       argument of the macro in force at pos does. */
    struct HandOn {
        int from;          /* the argument's position in the caller */
        bool fromVariadic; /* __VA_ARGS__, handed on from position from */
        std::string callee;
        int arg;           /* the argument's position in the call */
        RunPos pos;
    };

    /* A #define of a function-like macro taking effect at pos: named
       parameters, whether a variadic part follows them, which of them
       (the variadic part last) the body joins, and its hand-ons. */
    void define(std::string_view name, int named, bool variadic, const std::vector<bool> &joins,
                std::vector<HandOn> handOns, RunPos pos);
    /* #undef taking effect at pos. */
    void undef(std::string_view name, RunPos pos);
    /* Follows the hand-ons until nothing changes; a macro calling itself
       stops there. Nothing to do when nothing was learned since. */
    void resolve();
    /* After resolve: the macro of that name in force at pos when it joins
       any argument, else null. In force: the last #define before pos not
       undone by an #undef; when the run has neither before pos, the first
       later one (a header named after the file that includes it). */
    const Macro *joining(std::string_view name, RunPos pos) const
    {
        if (name.empty() || !m_joiningNames[filterKey(name)])
            return nullptr;
        return findJoining(name, pos);
    }
    bool anyJoining() const { return m_anyJoining; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Edge {
        int macro; /* index into m_macros */
        HandOn handOn;
    };
    int inForce(std::string_view name, RunPos pos) const;
    const Macro *findJoining(std::string_view name, RunPos pos) const;
    /* The scanner asks at every name before '(': most are no such macro,
       which a look at their length and ends tells without hashing them. */
    static size_t filterKey(std::string_view name)
    {
        return (name.size() * 131 + static_cast<unsigned char>(name.front()) * 31 +
                static_cast<unsigned char>(name.back())) % FilterSize;
    }
    static constexpr size_t FilterSize = 1024;
    std::bitset<FilterSize> m_joiningNames; /* by filterKey, of the names that join (resolve) */

    std::vector<Macro> m_macros;
    /* By name: the indexes of its macros in the run's order, whether the
       last is still defined, and where the run first named it in a
       #define or #undef. */
    struct Lives {
        std::vector<int> macros;
        bool open = false;
        RunPos firstSeen = 0;
    };
    std::unordered_map<std::string, Lives, Hash, std::equal_to<>> m_names;
    std::vector<Edge> m_edges;
    bool m_resolved = true;
    bool m_anyJoining = false;
};

/* Learns the #defines of one file: the scanner hands it the parameters of
   each function-like #define and then the tokens of its body. */
class MacroLearner {
public:
    MacroLearner(JoiningMacros &table, int file) : m_table(table), m_file(file) {}

    /* #define name(params): params are the names, the variadic part last
       (its name, or __VA_ARGS__ after "..."). The body follows. */
    void begin(std::string name, std::vector<std::string> params, bool variadic);
    bool inBody() const { return m_inBody; }
    /* The body's tokens. place: where a literal would have stood instead
       of the word, as the token context judges it. */
    void word(std::string_view w, CContext::Place place);
    void literal();
    void punct(int c);
    void other();
    /* The body has ended; line is the line after it. */
    void end(int line);
    /* #undef name; line is the line after it. */
    void undef(std::string_view name, int line) { m_table.undef(name, runPos(m_file, line)); }

private:
    enum class Prev : std::uint8_t { None, Word, Param, Literal, Punct, Other };
    struct Call {
        std::string name;
        int parens; /* the depth of its own parenthesis */
        int arg = 0;
        int tokens = 0; /* of the current argument */
        int param = -1; /* the current argument's first token, when a parameter */
    };
    int paramOf(std::string_view w) const;
    void join(int param) { m_joins[static_cast<size_t>(param)] = true; }
    /* A token of the argument of the innermost call being read. */
    void argToken(int param);
    void endArg();
    void afterToken(Prev prev, int param, char punct = 0);

    JoiningMacros &m_table;
    int m_file;
    bool m_inBody = false;
    std::string m_name;
    std::vector<std::string> m_params;
    /* The parameters by name, when there are many. */
    std::unordered_map<std::string_view, int> m_paramIndex;
    bool m_variadic = false;
    std::vector<bool> m_joins;
    std::vector<JoiningMacros::HandOn> m_handOns;
    Prev m_prev = Prev::None;
    char m_prevPunct = 0;
    int m_prevParam = -1;
    std::string m_prevWord;
    int m_hashes = 0;              /* '#' right before: 1 stringifies, 2 pastes */
    bool m_commaBeforeHashes = false;
    int m_parens = 0;
    std::vector<Call> m_calls;
};

} // namespace extractor
