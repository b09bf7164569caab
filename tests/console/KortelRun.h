/* KortelRun.h - running the built kortel in a scratch directory, as a user would */
#pragma once

#include "TestFiles.h"

#include <map>
#include <string>
#include <vector>

namespace kortel_test {

using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

struct RunResult {
    int exitCode = -1;
    std::string output; /* standard output, byte for byte */
};

/* Runs kortel with args in dir, standard input empty (so the
   usage does not wait for a key). With fileSizeLimit set (bytes), no file
   can grow past it: a write beyond it fails as on a full disk (the signal
   such a write raises is ignored, so the program sees the error). */
RunResult runKortel(const std::string &dir, const std::vector<std::string> &args,
                    long long fileSizeLimit = -1);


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
