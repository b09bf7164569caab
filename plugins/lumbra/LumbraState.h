/* LumbraState.h - what the template load handler keeps between its calls, and the context of one run */
#pragma once

#include "HandlerInterface.h"
#include "LumbraMessages.h"
#include "SecretText.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumbra {

/* The switches the user gave, taken by ValidateArguments. */
struct Switches {
    bool keepGoing = false; /* "c": go on after an entry the host refused */
    bool verbose = false;   /* "v": a message after every entry */
    bool remove = false;    /* "r": every entry deletes its dn */
    bool modify = false;    /* "m": every entry modifies; "add", "delete" and "replace" lines switch the operation */
};

/* The handler's state between its calls: a handler is loaded once per
   process. */
struct LumbraState {
    Switches switches;
    HandlerMessageCallback messages = nullptr;

    /* Sends message number with code. */
    template <typename... Args>
    void say(int code, int number, const Args &...args) const
    {
        lumbra::messages().EmitMessage(code, number, messages, args...);
    }
};

LumbraState &state();

/* How a value list hands out its values (see ValueLists.h). */
enum class ListRole { Random, CycleHead, CycleMember, Block };

/* A value list: the values of the file it was referenced by, and where it
   stands in the run. The values are the file's bytes with the places of
   its lines. */
struct ValueList {
    std::string name; /* as the template first wrote it */
    std::string bytes;
    struct Span {
        size_t start;
        size_t length;
    };
    std::vector<Span> values;
    size_t size() const { return values.size(); }
    std::string_view value(size_t i) const { return std::string_view(bytes).substr(values[i].start, values[i].length); }

    ListRole role = ListRole::Random;
    size_t position = 0;    /* the next value of a cycle or block list */
    size_t current = 0;     /* the value taken in this entry (random and cycle head) */
    size_t blockSize = 0;
    size_t blockCount = 0;  /* references of the current value of a block list */
    bool wrapped = false;   /* a cycle head that has come round once */
    bool newEntry = false;  /* set before every entry */
    bool unique = false;    /* in the unique cycle */
    bool inCycle = false;   /* named by a cycle setting */
    int next = -1;          /* the next list of its cycle, by index */
};

/* One attribute line of the template. */
struct Attribute {
    std::string name;
    std::string valueTemplate;
    std::string expanded; /* for the current entry */
};

/* The most attributes and value lists a template may have. */
constexpr size_t MaxAttributes = 256;
constexpr size_t MaxValueLists = 64;

/* Everything one run works on, made fresh for the run. */
struct Generation {
    explicit Generation(unsigned randomSeed) : seed(randomSeed) {}

    long long counter = 0;
    long long objectCount = 0;
    int dnIndex = -1;
    std::vector<Attribute> attributes;
    std::vector<ValueList> lists;
    bool uniqueCycleSeen = false;
    std::string templateDirectory; /* up to and including its last '/', or "" */

    /* Settings kept for the run and not used by it. */
    std::string host;
    int port = 0;
    std::string identity;
    platform::SecretText password;

    unsigned seed; /* of the run's own random generator */
    int nextRandom();
};

/* The seed of a run: LUMBRA_SEED when it is a decimal number, else the
   current time in seconds modulo 1,000. */
unsigned runSeed();

} // namespace lumbra
