/* LumbraExports.cpp - the handler's four exports, its option descriptors, and process detach */
#include "Lumbra.h"

#include "HandlerOptions.h"
#include "LumbraRun.h"
#include "LumbraState.h"

namespace lumbra {

// One state per loaded module, made on first use; the validate and source exports reach the same
// object, so what one stores the other sees.
LumbraState &state()
{
    static LumbraState s;
    return s;
}

namespace {

// Built on first call from the title, the four switches with their description messages and the
// usage message; fill then writes it into the host's list.
plugins::OptionDescriptors &descriptors()
{
    static plugins::OptionDescriptors d(MsgTitle,
                                        {{"c", MsgContinueDescription},
                                         {"v", MsgVerboseDescription},
                                         {"r", MsgRemoveDescription},
                                         {"m", MsgModifyDescription}},
                                        MsgUsage);
    return d;
}

// Maps each switch letter to the member of Switches it stands for, for takeArguments.
const plugins::SwitchFlag<Switches> switchFlags[] = {
    {"c", &Switches::keepGoing},
    {"v", &Switches::verbose},
    {"r", &Switches::remove},
    {"m", &Switches::modify},
};

// Runs when the library is unloaded; CloseSession does nothing when no session was opened.
__attribute__((destructor)) void detach() { messages().CloseSession(); }

} // namespace
} // namespace lumbra

using namespace lumbra;

int lumbraLangManInit(void *host, int langId) { return messages().LangManInit(host, langId); }

void lumbraGetArguments(OptionDescriptor **list, int level, int role)
{
    // A null list, or any other level or role, leaves the list untouched.
    if (list && level == HandlerLevel && role == HandlerRoleSource)
        descriptors().fill(messages(), HandlerTitle, HandlerVersion, list);
}

int lumbraValidateArguments(OptionDescriptor **given, HandlerContext *context, int level,
                            HandlerMessageCallback messageCallback)
{
    try {
        LumbraState &s = state();
        if (!plugins::takeArguments(s, given, context, level, messageCallback, switchFlags))
            return -1;
        if (!context || !context->fileName) {
            s.say(MessageError, MsgNoFile);
            return -1;
        }
        return 0;
    } catch (...) {
        return -1;
    }
}

int lumbraSourceHandler(HandlerBlock *block, void *, HandlerEntryCallback entries, void *,
                        HandlerMessageCallback messageCallback)
{
    // Without both callbacks nothing could be reported, so -1 is answered without a message.
    if (!entries || !messageCallback)
        return -1;
    try {
        LumbraState &s = state();
        // This call's callback replaces any kept from validation before anything is said.
        s.messages = messageCallback;
        const HandlerContext *context = block ? block->context : nullptr;
        if (!context || !context->fileName) {
            s.say(MessageError, MsgNoFile);
            return -1;
        }
        runLumbra(s, entries, context->fileName);
        return 0;
    } catch (...) {
        // Any exception is reported as memory running out.
        state().say(MessageError, MsgNoMemory);
        return -1;
    }
}
