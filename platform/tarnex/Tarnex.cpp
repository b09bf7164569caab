/* Tarnex.cpp - the host's run: the handler's four exports called in order, its messages and entries taken */
#include "Tarnex.h"

#include "EntrySinks.h"
#include "HandlerLibrary.h"
#include "Password.h"
#include "TarnexOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tarnex {

namespace {

/* What the callbacks, which carry no context of their own, work on. */
struct RunState {
    // This pointer is null until the sink exists, so onEntry refuses any entry that arrives before
    // then.
    EntrySink *sink = nullptr;
    int messages = 0;          /* messages sent so far */
    bool midLine = false;      /* the last message did not end its line */
    bool errorReported = false; /* a message with code -1 or 89 */
    // This is set when the sink gives a non-zero answer for any entry.
    bool entryFailed = false;
};
// The callbacks take no context argument, so they reach the run through this pointer; runTarnex
// sets it before the handler is first called.
RunState *current = nullptr;

// Every call counts as a message, even one with null text; midLine changes only for non-empty
// text. The handler always gets 0 back.
int onMessage(int code, const char *text)
{
    if (text)
        std::fputs(text, stderr);
    if (current) {
        ++current->messages;
        if (text && *text)
            current->midLine = text[std::strlen(text) - 1] != '\n';
        if (code == MessageError || code == MessageRecordFailed)
            current->errorReported = true;
    }
    return 0;
}

int onEntry(ChangeEntry *entry)
{
    if (!entry || !current || !current->sink)
        return -1;
    /* Applied at once: the handler keeps and frees the entry. */
    entry->flags &= ~EntryLent;
    // The sink's answer goes straight back to the handler: 0, an LDAP result code, or -1 when the
    // sink cannot go on.
    const int result = current->sink->apply(*entry);
    if (result != 0)
        current->entryFailed = true;
    return result;
}

void printDescriptors(OptionDescriptor *const *list)
{
    // The list ends at the first null pointer; runTarnex zero-fills the array before the handler
    // fills it.
    for (; *list; ++list) {
        const OptionDescriptor &d = **list;
        const char *description = d.description ? d.description : "";
        switch (d.kind) {
        case OptionTitle:
            std::printf("%s\n\n", description);
            break;
        case OptionSwitch:
            // The description follows the option letters with nothing in between, so it must bring
            // its own spacing.
            std::printf("  -%s%s\n", d.option ? d.option : "", description);
            break;
        case OptionUsage:
            std::printf("\n%s", description);
            break;
        }
    }
}

/* Some messages end without a line end (the handler's next one goes on
   the same line); the last one gets it from the host. */
void endMessageLine(RunState &run)
{
    if (run.midLine)
        std::fputc('\n', stderr);
    run.midLine = false;
}

int usageError(const std::string &why)
{
    // Exit status 2 marks a command line that is not understood.
    std::fprintf(stderr, "tarnex: %s\n%s", why.c_str(), UsageText);
    return 2;
}

} // namespace

int runTarnex(int argc, char **argv)
{
    TarnexOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error))
        return usageError(error);
    // -h without -S prints the host's own text without loading any handler; a failed flush of
    // standard output gives 1.
    if (options.help && options.source.empty()) {
        std::printf("%s%s", UsageText, OptionsText);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const HandlerName *name = findHandler(options.source);
    if (!name)
        return usageError("-S takes SCH or LOAD, not \"" + options.source + "\"");

    HandlerLibrary handler;
    if (!handler.load(libraryDirectories(), *name, error)) {
        std::fprintf(stderr, "tarnex: the %s handler cannot be loaded: %s\n", name->source, error.c_str());
        return 1;
    }
    RunState run;
    current = &run;
    // The handler's messages are opened before any other export is called.
    const int opened = handler.langManInit(nullptr, 0);
    if (opened != 0) {
        std::fprintf(stderr, "tarnex: the %s handler's messages cannot be opened (%d)\n", name->source, opened);
        return 1;
    }
    OptionDescriptor *descriptors[HandlerDescriptorSlots] = {};
    handler.getArguments(descriptors, HandlerLevel, HandlerRoleSource);
    // With -S and -h, the handler's title, switches and example are printed instead of doing a
    // run.
    if (options.help) {
        printDescriptors(descriptors);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    GivenSwitches given(options.switches);
    HandlerContext context{};
    context.fileName = options.file ? options.file->c_str() : nullptr;
    RunStatus status{};
    HandlerBlock block{&context, nullptr, &status};
    // Every exit from here on closes whatever stream the handler left in context.input.
    auto closeInput = [&] {
        if (context.input) {
            std::fclose(context.input);
            context.input = nullptr;
        }
    };

    if (handler.validateArguments(given.list(), &context, HandlerLevel, onMessage) != 0) {
        // The host adds its own line only when the handler explained nothing.
        if (run.messages == 0) {
            std::string switches;
            for (const std::string &s : options.switches)
                switches += " -" + s;
            std::fprintf(stderr, "tarnex: the %s handler does not accept%s (see tarnex -S %s -h)\n", name->source,
                         switches.empty() ? " its arguments" : (" the switches" + switches).c_str(), name->source);
        }
        endMessageLine(run);
        closeInput();
        return 1;
    }

    std::unique_ptr<EntrySink> sink;
    if (options.destination == Destination::Ldap) {
        auto ldap = std::make_unique<LdapSink>();
        // The password is read only for an LDAP destination and wiped right after connecting,
        // whether or not that worked.
        const bool connected = takePassword(options) && ldap->connect(options);
        options.password.wipe();
        if (!connected) {
            closeInput();
            return 1;
        }
        sink = std::move(ldap);
    } else {
        /* Both handlers take -c as "go on after a failure". */
        const bool keepGoing =
            std::find(options.switches.begin(), options.switches.end(), "c") != options.switches.end();
        // The LDIF sink gets keepGoing so it can decide whether a failed run still replaces the
        // output file.
        auto ldif = std::make_unique<LdifSink>(options.output, keepGoing);
        if (!ldif->open()) {
            closeInput();
            return 1;
        }
        sink = std::move(ldif);
    }
    run.sink = sink.get();
    // The handler's return value is not used; the run is judged by the messages it sent and the
    // sink's answers.
    handler.sourceHandler(&block, nullptr, onEntry, nullptr, onMessage);
    endMessageLine(run);
    closeInput();
    const bool runOk = !run.errorReported && !run.entryFailed;
    // finish is called even when the run failed, so the LDIF sink can discard or commit its file
    // and report write errors.
    const bool finished = sink->finish(runOk);
    current = nullptr;
    return runOk && finished ? 0 : 1;
}

} // namespace tarnex
