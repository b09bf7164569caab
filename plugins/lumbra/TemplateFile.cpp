/* TemplateFile.cpp - lines of the template file, and the wiping of what was read */
#include "TemplateFile.h"

#include "InputFiles.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace lumbra {

bool TemplateFile::open(const char *name)
{
    close();
    m_file = plugins::openInputFile(name);
    if (!m_file)
        return false;
    /* The stream reads through a buffer of ours, so that it can be wiped. */
    std::setvbuf(m_file, m_buffer, _IOFBF, sizeof m_buffer);
    return true;
}

bool TemplateFile::grow()
{
    /* Not realloc: the old buffer is wiped before it is given back. */
    const size_t capacity = m_capacity ? m_capacity * 2 : 256;
    char *grown = static_cast<char *>(std::malloc(capacity));
    if (!grown)
        return false;
    if (m_line) {
        std::memcpy(grown, m_line, m_capacity);
        explicit_bzero(m_line, m_capacity);
        std::free(m_line);
    }
    m_line = grown;
    m_capacity = capacity;
    return true;
}

bool TemplateFile::next(std::string_view &line)
{
    if (!m_file)
        return false;
    size_t length = 0;
    int c;
    while ((c = getc_unlocked(m_file)) != EOF) {
        if (length == m_capacity && !grow()) {
            m_failed = m_noMemory = true;
            return false;
        }
        if (c == '\n')
            break;
        m_line[length++] = static_cast<char>(c);
    }
    if (c == EOF && (length == 0 || std::ferror(m_file))) {
        m_failed = std::ferror(m_file) != 0;
        return false;
    }
    if (length > 0 && m_line[length - 1] == '\r')
        --length;
    line = std::string_view(m_line, length);
    if (m_lineNumber < INT_MAX)
        ++m_lineNumber;
    return true;
}

void TemplateFile::close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        explicit_bzero(m_buffer, sizeof m_buffer);
    }
    if (m_line) {
        explicit_bzero(m_line, m_capacity);
        std::free(m_line);
        m_line = nullptr;
        m_capacity = 0;
    }
    m_lineNumber = 0;
    m_failed = m_noMemory = false;
}

} // namespace lumbra
