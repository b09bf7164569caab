/* KortelRun.h - running the built kortel in a scratch directory, as a user would */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kortel_test {

/* A temporary directory, removed with everything in it at the end. */
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::string &path() const { return m_path; }
    std::string operator/(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

struct RunResult {
    int exitCode = -1;
    std::string output; /* standard output, byte for byte */
};

/* Runs kortel with args in dir, standard input from /dev/null (so the
   usage does not wait for a key). */
RunResult runKortel(const std::string &dir, const std::vector<std::string> &args);

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &content);

/* Every regular file under dir, by path relative to it, with its bytes. */
using Tree = std::map<std::string, std::string>;
Tree snapshot(const std::string &dir);

/* Copies every file of a tree into dir (directories made as needed). */
void plant(const std::string &dir, const Tree &tree);

/* The exact output of the usage. */
const std::string &usageText();

/* Replaces each "{USAGE}" in text with the usage's output. */
std::string expandUsage(const std::string &text);

} // namespace kortel_test
