/* VantorHost.cpp - the schema-file handler's exports through the tests' host, input from memory */
#include "VantorHost.h"

#include "Vantor.h"

#include <cstdio>
#include <stdexcept>

namespace vantor_test {

HostRun runVantor(std::string_view input, const HostOptions &options)
{
    // Built once and then reused by every call; it lists the four exports the host calls.
    static const handler_test::HandlerExports exports = {vantorLangManInit, vantorGetArguments,
                                                         vantorValidateArguments, vantorSourceHandler};
    HandlerContext context{};
    context.fileName = "/dev/null";
    // The lambda swaps the stream held in context.input for one that reads input from memory; an
    // empty input keeps the stream opened on /dev/null, which reads as empty too.
    HostRun run = handler_test::runHandler(exports, context, options, [&] {
        if (input.empty())
            return;
        std::fclose(context.input);
        // fmemopen reads from the caller's buffer without copying it, so input must stay alive for
        // the whole run; the const_cast is needed only because of the C signature, since "r" mode
        // never writes.
        context.input = fmemopen(const_cast<char *>(input.data()), input.size(), "r");
        if (!context.input)
            throw std::runtime_error("fmemopen failed");
    });
    // After a run that passed validation, the handler must have closed its stream and cleared the
    // pointer; a stream still held here means it did not.
    if (run.validated == 0 && context.input)
        throw std::runtime_error("the handler left its input open");
    return run;
}

} // namespace vantor_test
