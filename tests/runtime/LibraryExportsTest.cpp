/* LibraryExportsTest.cpp - libmsgfile.so.1 exports its C calls in the node MSGFILE_1 and nothing else */
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(LibraryExports, OnlyTheHeadersCallsInTheirVersionNode)
{
    const test_files::ProgramResult r =
        test_files::runProgram("nm", "/", {"-D", "--defined-only", "--with-symbol-versions", MSGFILE_LIBRARY});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::istringstream lines(r.output);
    std::string address, type, name;
    int calls = 0;
    while (lines >> address >> type >> name) {
        if (name == "MSGFILE_1")
            continue; /* the node itself */
        SCOPED_TRACE(name);
        EXPECT_EQ(type, "T");
        EXPECT_TRUE(name.rfind("MsgFile", 0) == 0 || name.rfind("message_", 0) == 0);
        EXPECT_EQ(name.substr(name.find('@')), "@@MSGFILE_1");
        ++calls;
    }
    EXPECT_GE(calls, 3);
}

} // namespace
