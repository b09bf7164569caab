/* CProgramTest.cpp - a C program linked with libmsgfile.so.1 prints its messages in German */
#include "MsgFileTestSupport.h"

#include <gtest/gtest.h>

using namespace msgfiletest;

namespace {

TEST(CProgram, PrintsTheTranslationAndTheFallbacks)
{
    test_files::ScratchDir dir;
    test_files::writeFile(dir.path() + "/prog_de.msg", buildFile(Kind::Tvm, {"%s wurde kopiert"}));
    Environment env("de_DE.UTF-8");
    const test_files::ProgramResult r = test_files::runProgram(MSGFILE_C_PROGRAM, "/", {dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, "a.txt wurde kopiert\n3 files\nopen: No such file or directory\n");
    EXPECT_EQ(r.errors, "");
}

} // namespace
