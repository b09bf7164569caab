/* KortelRun.cpp - process, scratch-directory and file helpers for the console tests */
#include "KortelRun.h"

#include "RunProgram.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kortel_test {

RunResult runKortel(const std::string &dir, const std::vector<std::string> &args,
                    long long fileSizeLimit)
{
    test_files::ProgramOptions options;
    options.dir = dir;
    options.fileSizeLimit = fileSizeLimit;
    const test_files::ProgramResult run = test_files::runProgram(TOOLCHAIN_BIN_DIR "/kortel", args, options);
    /* Kortel writes its report to standard output; anything on standard
       error (a sanitizer's report) belongs in the test's log. */
    std::cerr << run.err;
    RunResult result;
    result.exitCode = run.exitCode;
    result.output = run.out;
    return result;
}

Tree snapshot(const std::string &dir)
{
    Tree tree;
    for (const auto &entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            tree[fs::relative(entry.path(), dir).string()] = readFile(entry.path().string());
    return tree;
}

void plant(const std::string &dir, const Tree &tree)
{
    for (const auto &[name, content] : tree)
        writeFile(dir + "/" + name, content);
}

const std::string &usageText()
{
    static const std::string text = readFile(TEST_SOURCE_DIR "/data/usage.txt");
    return text;
}

std::string expandUsage(const std::string &text)
{
    static const std::string token = "{USAGE}";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(token, from)) != std::string::npos; from = at + token.size())
        out += text.substr(from, at - from) + usageText();
    return out + text.substr(from);
}

} // namespace kortel_test
