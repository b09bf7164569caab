/* TemplateFile.h - the template file read line by line, its buffers wiped after (it holds the settings' password) */
#pragma once

#include <cstdio>
#include <string_view>

namespace lumbra {

class TemplateFile {
public:
    TemplateFile() = default;
    TemplateFile(const TemplateFile &) = delete;
    TemplateFile &operator=(const TemplateFile &) = delete;
    ~TemplateFile() { close(); }

    /* Opens name for reading; false when it cannot be (a directory
       cannot). */
    bool open(const char *name);

    /* The next line without its line end (LF or CR LF), however long.
       Answers false at the end of the file, or when it cannot be read or
       memory ran out (failed() and noMemory() tell). The line lives
       until the next call. */
    bool next(std::string_view &line);
    bool failed() const { return m_failed; }
    bool noMemory() const { return m_noMemory; }
    int lineNumber() const { return m_lineNumber; }

    /* Closes the file and wipes every buffer that held its bytes. */
    void close();

private:
    bool grow();

    std::FILE *m_file = nullptr;
    char *m_line = nullptr;
    size_t m_capacity = 0;
    int m_lineNumber = 0;
    bool m_failed = false;
    bool m_noMemory = false;
    char m_buffer[BUFSIZ];
};

} // namespace lumbra
