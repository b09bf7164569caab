/* RunCaseTest.cpp - whole runs from folders: sources in, kortel's output and every file out
 *
 * A case is a folder under data/cases:
 *   in/       the files the scratch directory starts with
 *   cmd       one step a line: "kortel ARG..." runs the program (arguments
 *             split at blanks), "copy FROM TO" copies a file of the case
 *             folder into the scratch directory (a changed source)
 *   stdout    everything the kortel steps print, in order; "{USAGE}" stands
 *             for the usage
 *   exit      the exit code of each kortel step
 *   out/      every file the scratch directory holds at the end, byte for
 *             byte; without out/ the directory must still equal in/
 */
#include "KortelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace kortel_test;

namespace {

const std::string casesDir = TEST_SOURCE_DIR "/data/cases";

std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    if (fs::is_directory(casesDir))
        for (const auto &entry : fs::directory_iterator(casesDir))
            if (entry.is_directory())
                names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

Tree treeOf(const std::string &dir) { return fs::is_directory(dir) ? snapshot(dir) : Tree{}; }

class RunCase : public testing::TestWithParam<std::string> {};

TEST_P(RunCase, OutputAndFilesAreExact)
{
    const std::string folder = casesDir + "/" + GetParam();
    ScratchDir dir;
    const Tree in = treeOf(folder + "/in");
    plant(dir.path(), in);

    std::string output;
    std::vector<int> codes;
    std::istringstream cmd(readFile(folder + "/cmd"));
    for (std::string line; std::getline(cmd, line);) {
        std::vector<std::string> step = words(line);
        if (step.empty())
            continue;
        const std::string verb = step.front();
        step.erase(step.begin());
        if (verb == "kortel") {
            const RunResult r = runKortel(dir.path(), step);
            output += r.output;
            codes.push_back(r.exitCode);
        } else if (verb == "copy" && step.size() == 2) {
            writeFile(dir.path(step[1]), readFile(folder + "/" + step[0]));
        } else {
            FAIL() << "unknown step: " << line;
        }
    }

    EXPECT_EQ(output, expandUsage(readFile(folder + "/stdout")));
    std::vector<int> expectedCodes;
    std::istringstream exitCodes(readFile(folder + "/exit"));
    for (int code; exitCodes >> code;)
        expectedCodes.push_back(code);
    EXPECT_EQ(codes, expectedCodes);
    EXPECT_EQ(snapshot(dir.path()), fs::is_directory(folder + "/out") ? treeOf(folder + "/out") : in);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunCase, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string> &param) {
                             std::string name = param.param;
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RunCase);

} // namespace
