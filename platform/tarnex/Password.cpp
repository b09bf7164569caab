/* Password.cpp - the password of a simple bind from a file or the terminal, never in the process list */
#include "Password.h"

#include "WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace tarnex {

namespace {

const char Prompt[] = "Enter LDAP Password: ";

/* A descriptor closed when it goes. */
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

/* Reads from fd into secret until the end, or until a line end when
   oneLine (which is not kept). Answers 0 or the errno of the failure. */
int readSecret(int fd, platform::SecretText &secret, bool oneLine)
{
    char chunk[512];
    for (;;) {
        const ssize_t n = read(fd, chunk, oneLine ? 1 : sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            explicit_bzero(chunk, sizeof chunk);
            return err;
        }
        if (n == 0)
            break;
        if (oneLine && chunk[0] == '\n')
            break;
        secret.append({chunk, static_cast<size_t>(n)});
    }
    explicit_bzero(chunk, sizeof chunk);
    return 0;
}

} // namespace

bool readPasswordFile(const std::string &name, platform::SecretText &secret, std::string &error)
{
    secret.wipe();
    Descriptor file(open(name.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    int err = 0;
    if (file.fd() < 0 || fstat(file.fd(), &info) != 0)
        err = errno;
    else if (S_ISDIR(info.st_mode))
        err = EISDIR;
    else
        err = readSecret(file.fd(), secret, false);
    if (err != 0) {
        secret.wipe();
        error = std::strerror(err);
        return false;
    }
    return true;
}

bool askPassword(int tty, const char *prompt, platform::SecretText &secret, std::string &error)
{
    secret.wipe();
    termios was{};
    if (tcgetattr(tty, &was) != 0) {
        error = std::strerror(errno);
        return false;
    }
    termios quiet = was;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    quiet.c_lflag |= ICANON;
    /* Whatever was typed before the question is not taken as the answer. */
    if (tcsetattr(tty, TCSAFLUSH, &quiet) != 0) {
        error = std::strerror(errno);
        return false;
    }
    int err = platform::writeAll(tty, prompt);
    if (err == 0)
        err = readSecret(tty, secret, true);
    tcsetattr(tty, TCSAFLUSH, &was);
    /* The line end the user typed was not echoed. */
    platform::writeAll(tty, "\n");
    if (err != 0) {
        secret.wipe();
        error = std::strerror(err);
        return false;
    }
    return true;
}

bool takePassword(TarnexOptions &options)
{
    std::string error;
    switch (options.passwordSource) {
    case PasswordSource::File:
        if (readPasswordFile(*options.passwordFile, options.password, error))
            return true;
        std::fprintf(stderr, "tarnex: cannot read the password file %s: %s\n", options.passwordFile->c_str(),
                     error.c_str());
        return false;
    case PasswordSource::Terminal: {
        Descriptor tty(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
        if (tty.fd() < 0) {
            std::fprintf(stderr, "tarnex: -W asks for the password on the terminal, and there is none: %s\n",
                         std::strerror(errno));
            return false;
        }
        if (askPassword(tty.fd(), Prompt, options.password, error))
            return true;
        std::fprintf(stderr, "tarnex: cannot ask for the password on the terminal: %s\n", error.c_str());
        return false;
    }
    default:
        return true;
    }
}

} // namespace tarnex
