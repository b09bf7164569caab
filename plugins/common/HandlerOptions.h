/* HandlerOptions.h - a handler's option descriptors for its host, and the switches the user gave */
#pragma once

#include "MessageService.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace plugins {

/* A switch as the host lists it: its letter and the message describing it. */
struct SwitchDescription {
    const char *letter;
    int message;
};

/* The descriptors GetArguments hands out: the title, the switches and the
   usage example. Their texts are fetched from the handler's messages when
   the host asks; they live as long as this object. */
class OptionDescriptors {
public:
    OptionDescriptors(int titleMessage, std::initializer_list<SwitchDescription> switches, int usageMessage);
    OptionDescriptors(const OptionDescriptors &) = delete;
    OptionDescriptors &operator=(const OptionDescriptors &) = delete;

    /* Fetches the texts (the title's message formatted with title, version
       and a blank) and fills list, HandlerDescriptorSlots pointers, with
       the descriptors and a null. */
    void fill(const MessageService &messages, const char *title, const char *version, OptionDescriptor **list);

private:
    int m_titleMessage;
    int m_usageMessage;
    std::vector<SwitchDescription> m_switches;
    char m_title[MessageBufferSize] = {};
    char m_usage[MessageBufferSize] = {};
    std::vector<std::array<char, DescriptionSize>> m_texts;
    std::vector<OptionDescriptor> m_descriptors;
};

/* A switch the handler takes, and the flag it sets in the handler's
   switches S. */
template <typename S>
struct SwitchFlag {
    const char *letter;
    bool S::*flag;
};

/* Sets the flag of every switch in given (option texts compared whole and
   with their case); false at the first one that is not known. */
template <typename S, size_t N>
bool takeSwitches(OptionDescriptor *const *given, const SwitchFlag<S> (&known)[N], S &switches)
{
    for (OptionDescriptor *const *d = given; d && *d; ++d) {
        const SwitchFlag<S> *match = nullptr;
        for (const SwitchFlag<S> &k : known)
            if ((*d)->option && std::strcmp((*d)->option, k.letter) == 0)
                match = &k;
        if (!match)
            return false;
        switches.*(match->flag) = true;
    }
    return true;
}

/* The start every handler's ValidateArguments makes: keeps the message
   callback in state, marks the context's source as a file, checks the
   level and takes the switches of this call alone (should a host validate
   twice). False when validation answers -1: another level, or a switch
   that is not known (the host reports it). */
template <typename State, typename S, size_t N>
bool takeArguments(State &state, OptionDescriptor *const *given, HandlerContext *context, int level,
                   HandlerMessageCallback messages, const SwitchFlag<S> (&known)[N])
{
    state.messages = messages;
    if (context)
        context->sourceType = SourceFromFile;
    if (level != HandlerLevel)
        return false;
    state.switches = S();
    return takeSwitches(given, known, state.switches);
}

} // namespace plugins
