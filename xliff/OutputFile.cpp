/* OutputFile.cpp - buffered output to a file's replacement, with every failure kept */
#include "OutputFile.h"

#include "WriteAll.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pellora {
namespace {

/* Large enough that a document of 200,000 messages takes a few hundred
   system calls, small enough not to matter next to the records. The
   buffer grows to it as the document does: a small document never costs
   a megabyte of memory. */
constexpr size_t FlushSize = 1 << 20;

} // namespace

bool OutputFile::create()
{
    m_error = 0;
    m_buffer.clear();
    if (!m_file.create()) {
        m_error = m_file.error();
        return false;
    }
    return true;
}

void OutputFile::write(std::string_view text)
{
    if (m_error != 0 || m_file.fd() < 0)
        return;
    m_buffer.append(text);
    if (m_buffer.size() >= FlushSize)
        flushBuffer();
}

void OutputFile::flushBuffer()
{
    if (m_error == 0)
        m_error = platform::writeAll(m_file.fd(), m_buffer);
    m_buffer.clear();
}

bool OutputFile::close()
{
    if (m_file.fd() < 0)
        return m_error == 0;
    if (m_error == 0)
        flushBuffer();
    if (m_error != 0) {
        m_file.discard();
        return false;
    }
    if (!m_file.finish())
        m_error = m_file.error();
    return m_error == 0;
}

bool pathExists(const std::string &path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string OutputFile::errorText() const
{
    return m_error ? std::string(strerror(m_error)) : std::string();
}

} // namespace pellora
