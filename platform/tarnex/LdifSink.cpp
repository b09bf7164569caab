/* LdifSink.cpp - the entries as LDIF, buffered, to standard output or a file replaced as a whole */
#include "EntrySinks.h"

#include "LdifWriter.h"
#include "WriteAll.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace tarnex {

namespace {

// The buffer is written out once it holds at least this many bytes (1 MiB), so output goes out in
// large writes rather than one write per record.
constexpr size_t FlushSize = 1 << 20;

} // namespace

bool LdifSink::open()
{
    // The extra 64 KiB lets a record appended just under FlushSize fit without growing the buffer,
    // unless that record is larger than 64 KiB.
    m_buffer.reserve(FlushSize + 64 * 1024);
    if (!m_output)
        return true;
    m_file.emplace(*m_output);
    if (!m_file->create()) {
        std::fprintf(stderr, "tarnex: cannot write %s: %s\n", m_output->c_str(), m_file->errorText().c_str());
        return false;
    }
    return true;
}

// Once m_error is set, later flushes write nothing and only drop the buffer, so the first write
// error stays and finish reports it; the target is the file when -o was given, else standard
// output.
bool LdifSink::flush()
{
    if (m_error == 0 && !m_buffer.empty())
        m_error = platform::writeAll(m_file ? m_file->fd() : STDOUT_FILENO, m_buffer);
    m_buffer.clear();
    return m_error == 0;
}

int LdifSink::apply(const ChangeEntry &entry)
{
    // After a failed write, every later entry is refused with -1, the same answer LdapSink gives
    // for a lost connection.
    if (m_error != 0)
        return -1;
    if (!appendChangeRecord(entry, m_buffer, m_problem)) {
        std::fprintf(stderr, "tarnex: the entry \"%s\" is not written: %s\n", entry.dn ? entry.dn : "",
                     m_problem.c_str());
        return LDAP_PARAM_ERROR;
    }
    if (m_buffer.size() >= FlushSize && !flush()) {
        std::fprintf(stderr, "tarnex: cannot write %s: %s\n", m_output ? m_output->c_str() : "the standard output",
                     std::strerror(m_error));
        return -1;
    }
    return 0;
}

bool LdifSink::finish(bool runOk)
{
    const bool written = flush();
    if (!m_file) {
        if (!written)
            std::fprintf(stderr, "tarnex: cannot write the standard output: %s\n", std::strerror(m_error));
        return written;
    }
    // A file is discarded when writing failed, or when the run failed without -c; with -c a failed
    // run still commits what was written. The answer is whether writing worked; the caller judges
    // the run itself.
    if (!written || (!runOk && !m_keepGoing)) {
        m_file->discard();
        if (written)
            std::fprintf(stderr, "tarnex: %s is left as it was, as the run failed\n", m_output->c_str());
        return written;
    }
    if (!m_file->commit()) {
        std::fprintf(stderr, "tarnex: cannot write %s: %s\n", m_output->c_str(), m_file->errorText().c_str());
        return false;
    }
    return true;
}

} // namespace tarnex
