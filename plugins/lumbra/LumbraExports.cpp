/* LumbraExports.cpp - the handler's four exports, its option descriptors, and process detach */
#include "Lumbra.h"

#include "LumbraRun.h"
#include "LumbraState.h"

#include <cstring>

namespace lumbra {

LumbraState &state()
{
    static LumbraState s;
    return s;
}

namespace {

/* Descriptor texts, filled by GetArguments. */
char titleText[plugins::MessageBufferSize];
char continueText[plugins::DescriptionSize];
char verboseText[plugins::DescriptionSize];
char removeText[plugins::DescriptionSize];
char modifyText[plugins::DescriptionSize];
char usageText[plugins::MessageBufferSize];

OptionDescriptor descriptors[] = {
    {0, titleText, "", OptionTitle},     {0, continueText, "c", OptionSwitch}, {0, verboseText, "v", OptionSwitch},
    {0, removeText, "r", OptionSwitch},  {0, modifyText, "m", OptionSwitch},   {0, usageText, "", OptionUsage},
};

bool takeSwitch(Switches &sw, const char *option)
{
    static const struct {
        const char *letter;
        bool Switches::*flag;
    } known[] = {
        {"c", &Switches::keepGoing},
        {"v", &Switches::verbose},
        {"r", &Switches::remove},
        {"m", &Switches::modify},
    };
    for (const auto &k : known) {
        if (option && std::strcmp(option, k.letter) == 0) {
            sw.*k.flag = true;
            return true;
        }
    }
    return false;
}

__attribute__((destructor)) void detach() { messages().CloseSession(); }

} // namespace
} // namespace lumbra

using namespace lumbra;

int lumbraLangManInit(void *host, int langId)
{
    try {
        return messages().LangManInit(host, langId);
    } catch (...) {
        return LM_NO_MEMORY;
    }
}

void lumbraGetArguments(OptionDescriptor **list, int level, int role)
{
    if (!list || level != HandlerLevel || role != HandlerRoleSource)
        return;
    const plugins::MessageService &m = messages();
    m.FormatMessageInto(titleText, MsgTitle, nullptr, HandlerTitle, HandlerVersion, ' ');
    m.RequestMessageText(MsgContinueDescription, continueText);
    m.RequestMessageText(MsgVerboseDescription, verboseText);
    m.RequestMessageText(MsgRemoveDescription, removeText);
    m.RequestMessageText(MsgModifyDescription, modifyText);
    m.FormatMessageInto(usageText, MsgUsage, nullptr);
    size_t i = 0;
    for (OptionDescriptor &d : descriptors)
        list[i++] = &d;
    list[i] = nullptr;
}

int lumbraValidateArguments(OptionDescriptor **given, HandlerContext *context, int level,
                            HandlerMessageCallback messageCallback)
{
    try {
        LumbraState &s = state();
        s.messages = messageCallback;
        if (context)
            context->sourceType = SourceFromFile;
        if (level != HandlerLevel)
            return -1;
        /* The switches of this call alone, should a host validate twice. */
        s.switches = Switches();
        for (OptionDescriptor **d = given; d && *d; ++d)
            if (!takeSwitch(s.switches, (*d)->option))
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
    if (!entries || !messageCallback)
        return -1;
    try {
        LumbraState &s = state();
        s.messages = messageCallback;
        const HandlerContext *context = block ? block->context : nullptr;
        if (!context || !context->fileName) {
            s.say(MessageError, MsgNoFile);
            return -1;
        }
        runLumbra(s, entries, context->fileName);
        return 0;
    } catch (...) {
        state().say(MessageError, MsgNoMemory);
        return -1;
    }
}
