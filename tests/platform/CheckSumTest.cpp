/* CheckSumTest.cpp - equal files give equal checksums; differing files are told apart */
#include "CheckSum.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each process gets its own directory, named with its pid, so parallel test runs cannot share
// files. TearDown removes the directory.
class CheckSumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("checksum-test-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string &name, const std::string &content)
    {
        const fs::path path = m_dir / name;
        // The temporary ofstream is destroyed at the end of this statement, which flushes and
        // closes the file before CheckSum reads it.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    fs::path m_dir;
};

TEST_F(CheckSumTest, KnownValues)
{
    // The cast lets the result compare with an unsigned literal. This pins the sum of the nine
    // digits to one fixed value, so any change in how it is computed is caught.
    EXPECT_EQ(static_cast<unsigned>(CheckSum(write("digits", "123456789").c_str())), 0xCBF43926u);
    // An empty file, a missing file and a null name all give 0, so 0 alone cannot tell an empty
    // file from an unreadable one.
    EXPECT_EQ(CheckSum(write("empty", "").c_str()), 0);
    EXPECT_EQ(CheckSum((m_dir / "missing").c_str()), 0);
    EXPECT_EQ(CheckSum(nullptr), 0);
}

TEST_F(CheckSumTest, EqualAndDifferingFiles)
{
    /* Past one read chunk, so that the comparison crosses chunk ends. */
    std::string big(200000, 'x');
    // Every seventh byte gets a varying value, so the content is not uniform.
    for (size_t i = 0; i < big.size(); i += 7)
        big[i] = static_cast<char>(i % 251);
    std::string changedLate = big;
    // Flipping the lowest bit at byte 150000 makes the only difference lie far past the start.
    changedLate[150000] ^= 1;

    struct Case {
        const char *name;
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"same small", "MSG(\"a\", 1);\r\n", "MSG(\"a\", 1);\r\n", true},
        {"same large", big, big, true},
        {"one byte", "MSG(\"a\", 1);", "MSG(\"a\", 2);", false},
        {"one bit past the first chunk", big, changedLate, false},
        {"one longer", "abc", "abcd", false},
        {"one empty", "", "a", false},
        {"both empty", "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = write("a", c.a);
        const std::string b = write("b", c.b);
        // SameFileContent answers 1 or 0 for two readable files, and the checksums must agree with
        // that answer.
        EXPECT_EQ(SameFileContent(a.c_str(), b.c_str()), c.same ? 1 : 0);
        if (c.same)
            EXPECT_EQ(CheckSum(a.c_str()), CheckSum(b.c_str()));
        else
            EXPECT_NE(CheckSum(a.c_str()), CheckSum(b.c_str()));
    }
}

TEST_F(CheckSumTest, UnreadableFilesAreNotCompared)
{
    const std::string a = write("a", "x");
    const std::string missing = (m_dir / "missing").string();
    EXPECT_EQ(SameFileContent(a.c_str(), missing.c_str()), -1);
    EXPECT_EQ(SameFileContent(missing.c_str(), a.c_str()), -1);
    EXPECT_EQ(SameFileContent(nullptr, a.c_str()), -1);
    // A directory cannot be read as a file, so it gives -1 like a missing file.
    EXPECT_EQ(SameFileContent(m_dir.c_str(), a.c_str()), -1) << "a directory";
}

} // namespace
