/* KortelRun.cpp - process, scratch-directory and file helpers for the console tests */
#include "KortelRun.h"

#include "RunProgram.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kortel_test {

RunResult runKortel(const std::string &dir, const std::vector<std::string> &args,
                    long long fileSizeLimit)
{
    const test_files::ProgramResult r =
        test_files::runProgram(TOOLCHAIN_BIN_DIR "/kortel", dir, args, fileSizeLimit);
    return RunResult{r.exitCode, r.output};
}

// Keys are paths relative to dir, and only regular files are kept, so an empty directory leaves no
// entry.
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
    // The file is read on the first call and cached for the rest of the process.
    static const std::string text = readFile(TEST_SOURCE_DIR "/data/usage.txt");
    return text;
}

// Occurrences are replaced left to right, copying the text between them. For example, "A{USAGE}B"
// becomes "A", then the usage, then "B". Text without the token comes back unchanged.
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
