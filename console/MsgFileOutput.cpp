/* MsgFileOutput.cpp - a new message file under a temporary name, renamed over the old one when complete */
#include "MsgFileOutput.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kortel {
namespace {

std::string directoryOf(const std::string &name)
{
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

} // namespace

MsgFileOutput::~MsgFileOutput() { discard(); }

bool MsgFileOutput::replaceable() const
{
    struct stat info {};
    if (lstat(m_name.c_str(), &info) != 0)
        return true;
    return !S_ISDIR(info.st_mode) && access(directoryOf(m_name).c_str(), W_OK | X_OK) == 0;
}

bool MsgFileOutput::create()
{
    discard();
    /* A name left over by a run that was stopped is not reused: it may be
       someone's file. */
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_tempName = m_name + "_NEW" + (attempt ? std::to_string(attempt) : std::string());
        m_fd = open(m_tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    m_tempName.clear();
    return false;
}

bool MsgFileOutput::commit()
{
    if (m_fd < 0)
        return false;
    struct stat old {};
    if (stat(m_name.c_str(), &old) == 0)
        fchmod(m_fd, old.st_mode & 07777);
    const bool onDisk = fsync(m_fd) == 0 || errno == EINVAL;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!onDisk || !closed || std::rename(m_tempName.c_str(), m_name.c_str()) != 0) {
        discard();
        return false;
    }
    m_tempName.clear();
    return true;
}

void MsgFileOutput::discard()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_tempName.empty())
        unlink(m_tempName.c_str());
    m_tempName.clear();
}

} // namespace kortel
