/* OneThreadTest.cpp - a process that loads the library and runs a create, an update and an export keeps its one thread */
#include "Kortel.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

long threadCount()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
}

int dispatch(std::vector<std::string> args)
{
    args.insert(args.begin(), "kortel");
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return Dispatch(static_cast<int>(args.size()), argv.data());
}

/* The library starts no thread of its own, neither while it reads a file
   nor afterwards: a desktop front end or a plug-in host that loads it has
   only the threads it made. Enough messages that a list of several
   blocks of records is read. */
TEST(OneThread, CreateUpdateAndExportRunOnTheCallersThread)
{
    test_files::ScratchDir dir;
    std::string source;
    for (int i = 0; i < 5000; ++i)
        source += "void f" + std::to_string(i) + "(void) { puts(\"Message number " + std::to_string(i) +
                  "\"); }\n";
    test_files::writeFile(dir.path("a.c"), source);
    const std::string xlf = dir.path("a.xlf");
    ASSERT_EQ(threadCount(), 1);

    ASSERT_EQ(dispatch({"-i", "-s" + dir.path("a.c"), "-o" + xlf, "-pP", "-v1.0", "-stCString", "-ffTVM"}), 0);
    EXPECT_EQ(threadCount(), 1) << "after a create";
    test_files::writeFile(dir.path("a.c"), source + "void g(void) { puts(\"One more\"); }\n");
    ASSERT_EQ(dispatch({"-u", "-s" + dir.path("a.c"), "-o" + xlf}), 0);
    EXPECT_EQ(threadCount(), 1) << "after an update";
    ASSERT_EQ(dispatch({"-em", "-s" + xlf, "-o" + dir.path("a.msg")}), 0);
    EXPECT_EQ(threadCount(), 1) << "after an export";
}

} // namespace
