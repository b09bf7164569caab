/* KortelRun.cpp - process, scratch-directory and file helpers for the console tests */
#include "KortelRun.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kortel_test {

RunResult runKortel(const std::string &dir, const std::vector<std::string> &args,
                    long long fileSizeLimit)
{
    const std::string program = TOOLCHAIN_BIN_DIR "/kortel";
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(pipeFds[1], STDOUT_FILENO) < 0 ||
            chdir(dir.c_str()) != 0)
            _exit(127);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    RunResult result;
    char chunk[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], chunk, sizeof chunk)) > 0)
        result.output.append(chunk, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
