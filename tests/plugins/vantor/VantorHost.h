/* VantorHost.h - the schema-file handler run by the tests' host, its input read from memory */
#pragma once

#include "HandlerHost.h"

#include <string_view>

namespace vantor_test {

using handler_test::HostOptions;
using handler_test::HostRun;

/* Calls the handler's exports in order, with the input read from memory
   (the handler's own file opening is tested through tarnex). */
HostRun runVantor(std::string_view input, const HostOptions &options = {});

} // namespace vantor_test
