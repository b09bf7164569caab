/* HandlerHost.cpp - the tests' host: the four exports called in order, entries written with the host's LDIF writer */
#include "HandlerHost.h"

#include "ChangeEntries.h"
#include "HandlerLibrary.h"
#include "LdifWriter.h"

#include <stdexcept>

namespace handler_test {

namespace {

// The callbacks take no user argument, so they reach the run through these pointers. runHandler
// sets them before each run, which allows one run at a time.
HostRun *current = nullptr;
const HostOptions *currentOptions = nullptr;
RunStatus *currentStatus = nullptr;
// Entries kept under keepEntries. They are freed after SourceHandler returns, so the answer may
// hold on to them until then.
std::vector<ChangeEntry *> keptEntries;

int onMessage(int code, const char *text)
{
    // Messages are appended with no separator between them, and a null text shows as "(no text)".
    current->messages += "[" + std::to_string(code) + "] " + (text ? text : "(no text)");
    current->codes.push_back(code);
    return 0;
}

int onEntry(ChangeEntry *entry)
{
    ++current->entries;
    std::string problem;
    // An entry that cannot be written as LDIF leaves a marker record in its place, so the records
    // that follow stay separate.
    if (!tarnex::appendChangeRecord(*entry, current->ldif, problem))
        current->ldif += "(not LDIF)\n\n"; /* the problem may quote a type with a line feed */
    if (currentOptions->keepEntries)
        keptEntries.push_back(entry);
    else
        entry->flags &= ~EntryLent;
    // currentStatus points at run.status, so any change the answer makes shows in the returned
    // run.
    return currentOptions->answer ? currentOptions->answer(*entry, *currentStatus) : 0;
}

} // namespace

HostRun runHandler(const HandlerExports &exports, HandlerContext &context, const HostOptions &options,
                   const std::function<void()> &beforeRun)
{
    HostRun run;
    current = &run;
    currentOptions = &options;
    // A nonzero answer from LangManInit stops the run before ValidateArguments is called.
    if (exports.langManInit(nullptr, 0) != 0)
        throw std::runtime_error("the handler's messages cannot be opened");

    tarnex::GivenSwitches given(options.switches);
    run.validated = exports.validateArguments(given.list(), &context, HandlerLevel, onMessage);
    // ValidateArguments answers 0 when it accepts the switches. Any other answer skips
    // SourceHandler and leaves status and entries at their defaults.
    if (run.validated == 0) {
        if (beforeRun)
            beforeRun();
        // The run status is copied from the options before SourceHandler runs, so the handler and
        // the answer change the copy in run and not the options.
        run.status = options.status;
        currentStatus = &run.status;
        HandlerBlock block{&context, nullptr, &run.status};
        exports.sourceHandler(&block, nullptr, onEntry, nullptr, onMessage);
    }
    // Kept entries are freed only here, after SourceHandler has returned.
    for (ChangeEntry *entry : keptEntries)
        FreeChangeEntry(entry);
    keptEntries.clear();
    current = nullptr;
    currentStatus = nullptr;
    return run;
}

} // namespace handler_test
