/* VantorHost.cpp - the tests' host: the four exports called in order, input from memory */
#include "VantorHost.h"

#include "ChangeEntries.h"
#include "HandlerLibrary.h"
#include "LdifWriter.h"
#include "Vantor.h"

#include <cstdio>
#include <stdexcept>

namespace vantor_test {

namespace {

HostRun *current = nullptr;
const HostOptions *currentOptions = nullptr;
RunStatus *currentStatus = nullptr;
std::vector<ChangeEntry *> keptEntries;

int onMessage(int code, const char *text)
{
    current->messages += "[" + std::to_string(code) + "] " + (text ? text : "(no text)");
    current->codes.push_back(code);
    return 0;
}

int onEntry(ChangeEntry *entry)
{
    ++current->entries;
    std::string problem;
    if (!tarnex::appendChangeRecord(*entry, current->ldif, problem))
        current->ldif += "(not LDIF)\n\n"; /* the problem may quote a type with a line feed */
    if (currentOptions->keepEntries)
        keptEntries.push_back(entry);
    else
        entry->flags &= ~EntryLent;
    return currentOptions->answer ? currentOptions->answer(*entry, *currentStatus) : 0;
}

} // namespace

HostRun runVantor(std::string_view input, const HostOptions &options)
{
    HostRun run;
    current = &run;
    currentOptions = &options;
    if (vantorLangManInit(nullptr, 0) != 0)
        throw std::runtime_error("the handler's messages cannot be opened");

    tarnex::GivenSwitches given(options.switches);

    HandlerContext context{};
    context.fileName = "/dev/null";
    run.validated = vantorValidateArguments(given.list(), &context, HandlerLevel, onMessage);
    if (run.validated != 0)
        return run;
    if (!input.empty()) {
        std::fclose(context.input);
        context.input = fmemopen(const_cast<char *>(input.data()), input.size(), "r");
        if (!context.input)
            throw std::runtime_error("fmemopen failed");
    }
    run.status = options.status;
    currentStatus = &run.status;
    HandlerBlock block{&context, nullptr, &run.status};
    vantorSourceHandler(&block, nullptr, onEntry, nullptr, onMessage);
    if (context.input)
        throw std::runtime_error("the handler left its input open");
    for (ChangeEntry *entry : keptEntries)
        FreeChangeEntry(entry);
    keptEntries.clear();
    current = nullptr;
    return run;
}

} // namespace vantor_test
