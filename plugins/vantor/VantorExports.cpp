/* VantorExports.cpp - the handler's four exports, its option descriptors, and process attach and detach */
#include "Vantor.h"

#include "HandlerOptions.h"
#include "InputFiles.h"
#include "SchReader.h"
#include "SchRecords.h"
#include "VantorState.h"

#include <new>

namespace vantor {

// One state for the whole process, shared by every export: ValidateArguments fills its switches
// and counts, and run resets its per-run fields.
VantorState &state()
{
    static VantorState s;
    return s;
}

namespace {

// Built once on first use; it lists only the "c" and "v" switches, although switchFlags accepts
// more.
plugins::OptionDescriptors &descriptors()
{
    static plugins::OptionDescriptors d(MsgTitle, {{"c", MsgContinueDescription}, {"v", MsgVerboseDescription}},
                                        MsgUsage);
    return d;
}

// Maps each accepted switch letter to the Switches member it sets.
const plugins::SwitchFlag<Switches> switchFlags[] = {
    {"a", &Switches::addByDefault}, {"c", &Switches::keepGoing}, {"n", &Switches::checkOnly},
    {"v", &Switches::verbose},      {"m", &Switches::modify},    {"x", &Switches::deletes},
};

/* The stream ValidateArguments opened, until the run closes it. */
std::FILE *openedInput = nullptr;

void readRecords(VantorState &s, std::FILE *input, const char *name)
{
    SchReader reader(input, s);
    int status = 0;
    std::string record;
    for (;;) {
        // The loop continues while the last record succeeded and, when a run status exists, no
        // error has been counted; the "c" switch keeps it going regardless, but status -1 still
        // stops it below.
        const bool goOn = (status == 0 && (!s.status || s.status->errorCount == 0)) || s.switches.keepGoing;
        if (!goOn)
            break;
        try {
            // next answers false both at end of input and on a read failure; the failure is
            // reported after the loop.
            if (!reader.next(record))
                break;
            status = processRecord(s, record);
        } catch (const std::bad_alloc &) {
            s.say(MessageError, MsgNoMemory);
            break;
        }
        // Failed records are reported only in verbose mode, with the record number and the dn the
        // parse left in state.
        if (status != 0)
            s.verbose(status, MsgRecordFailed, s.recordNumber, status, shown(s.currentDn));
        if (status == -1)
            break;
    }
    // A read error reuses the cannot-open message, naming standard input when no file name was
    // given.
    if (reader.failure() == SchReader::Failure::NoMemory)
        s.say(MessageError, MsgNoMemory);
    else if (reader.failure() == SchReader::Failure::ReadError)
        s.say(MessageError, MsgCannotOpen, name ? name : "standard input");
}

void run(HandlerBlock *block, HandlerEntryCallback entries, HandlerMessageCallback messageCallback)
{
    VantorState &s = state();
    // Per-run fields are reset so a second run numbers records from 1 and the version rule sees a
    // new first record.
    s.recordNumber = 0;
    s.fileLine = 0;
    s.countedRecords = 0;
    s.currentDn.reset();
    s.entries = entries;
    s.messages = messageCallback;
    s.status = block ? block->status : nullptr;
    HandlerContext *context = block ? block->context : nullptr;
    if (!context || context->sourceType != SourceFromFile) {
        s.say(MessageError, MsgWrongSourceType);
        return;
    }
    std::FILE *input = context->input;
    // Without a stream from ValidateArguments, the file named in the context is opened; with
    // neither, standard input is read.
    if (!input && context->fileName) {
        input = plugins::openInputFile(context->fileName);
        if (!input) {
            s.say(MessageError, MsgCannotOpen, context->fileName);
            return;
        }
    }
    if (!input)
        input = stdin;
    if (s.switches.checkOnly)
        s.say(MessageInformation, MsgCheckingOnly);
    readRecords(s, input, context->fileName);
    if (s.switches.checkOnly)
        s.say(MessageInformation, MsgCheckSummary, s.counts.adds, s.counts.modifies, s.counts.deletes,
              s.counts.renames);
    // The input is closed here whoever opened it, and both references to it are cleared so
    // ValidateArguments never closes it a second time.
    if (input != stdin)
        std::fclose(input);
    if (context->input == input)
        context->input = nullptr;
    if (openedInput == input)
        openedInput = nullptr;
}

// Runs when the library is loaded, before any export is called.
__attribute__((constructor)) void attach() { SAL_Startup(nullptr, 0); }

__attribute__((destructor)) void detach()
{
    messages().CloseSession();
    SAL_Cleanup(nullptr);
}

} // namespace
} // namespace vantor

using namespace vantor;

int vantorLangManInit(void *host, int langId) { return messages().LangManInit(host, langId); }

void vantorGetArguments(OptionDescriptor **list, int level, int role)
{
    if (list && level == HandlerLevel && role == HandlerRoleSource)
        descriptors().fill(messages(), HandlerTitle, HandlerVersion, list);
}

int vantorValidateArguments(OptionDescriptor **given, HandlerContext *context, int level,
                            HandlerMessageCallback messageCallback)
{
    try {
        VantorState &s = state();
        if (!plugins::takeArguments(s, given, context, level, messageCallback, switchFlags))
            return -1;
        // Check-only counts start from zero with each validation, not with each run.
        s.counts = CheckCounts();
        if (!context)
            return -1;
        context->verbose = s.switches.verbose ? 1 : 0;
        if (!context->fileName) {
            s.say(MessageError, MsgNoFile);
            return -1;
        }
        // A stream left open by an earlier validation whose run never happened is closed before
        // the file is opened again.
        if (openedInput && context->input == openedInput) {
            std::fclose(openedInput);
            context->input = nullptr;
        }
        openedInput = nullptr;
        std::FILE *input = plugins::openInputFile(context->fileName);
        if (!input) {
            s.say(MessageError, MsgCannotOpen, context->fileName);
            return -1;
        }
        context->input = openedInput = input;
        return 0;
    } catch (...) {
        return -1;
    }
}

int vantorSourceHandler(HandlerBlock *block, void *, HandlerEntryCallback entries, void *,
                        HandlerMessageCallback messageCallback)
{
    try {
        run(block, entries, messageCallback);
        return 0;
    } catch (...) {
        // Any exception escaping the run is reported as a memory failure.
        state().say(MessageError, MsgNoMemory);
        return -1;
    }
}
