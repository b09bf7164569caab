/* RunProgram.h - running a built program in a directory and taking what it prints, for the tests of every folder */
#pragma once

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_files {

struct ProgramResult {
    int exitCode = -1;  /* -1 when it did not exit by itself */
    std::string output; /* standard output, byte for byte */
    std::string errors; /* standard error */
};

/* Runs program (a path, or a name looked up in PATH) with args in dir,
   standard input from /dev/null or, when given, the bytes of input, in the
   environment of the test. With fileSizeLimit set (bytes), no file can
   grow past it: a write beyond it fails as on a full disk (the signal such
   a write raises is ignored, so the program sees the error). */
inline ProgramResult runProgram(const std::string &program, const std::string &dir,
                                const std::vector<std::string> &args, long long fileSizeLimit = -1,
                                const std::string &input = std::string())
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    int out[2], err[2], in[2] = {-1, -1};
    if (pipe(out) != 0 || pipe(err) != 0 || (!input.empty() && pipe(in) != 0))
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int source = input.empty() ? open("/dev/null", O_RDONLY) : in[0];
        if (source < 0 || dup2(source, STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 ||
            dup2(err[1], STDERR_FILENO) < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
        for (int fd : {out[0], out[1], err[0], err[1], in[0], in[1]})
            if (fd >= 0)
                close(fd);
        if (fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(127);
        }
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    /* The input is written as the program takes it; a program that does
       not read it all must not end the test with SIGPIPE. */
    size_t written = 0;
    const auto oldPipeHandler = input.empty() ? SIG_DFL : signal(SIGPIPE, SIG_IGN);
    if (in[0] >= 0) {
        close(in[0]);
        fcntl(in[1], F_SETFL, O_NONBLOCK);
    }
    ProgramResult result;
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    std::string *texts[2] = {&result.output, &result.errors};
    for (int open = 2; open > 0;) {
        if (poll(fds, 3, -1) < 0)
            continue;
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(fds[2].fd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char chunk[4096];
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                texts[i]->append(chunk, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    if (fds[2].fd >= 0)
        close(fds[2].fd);
    if (!input.empty())
        signal(SIGPIPE, oldPipeHandler);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/* Whether every program named can be run (gcc, g++): tests that need one
   are skipped, saying so, where it is not installed. */
inline bool havePrograms(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (runProgram(name, "/", {"--version"}).exitCode != 0)
            return false;
    return true;
}

} // namespace test_files
