/* ConverterFixture.h - conversion runs in a scratch directory: databases loaded with mdbtool, the window's lines kept */
#pragma once

#include "ConverterScratch.h"
#include "MdbConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace converter_test {

/* Every test runs in its own scratch directory (ConverterScratch). */
class ConverterFixture : public ::testing::Test, public ConverterScratch {
protected:
    void load(const std::string &name, const std::string &exported)
    {
        ASSERT_EQ(loadExport(name, exported), "");
    }
    void load(const std::string &name, const IdRecord &id, const std::vector<Message> &messages)
    {
        ASSERT_EQ(loadExport(name, id, messages), "");
    }

    /* Converts the files as the window's OK button does; the window's
       lines go to window(), one per line. */
    bool convert(const std::vector<std::string> &files, const ConverterSettings &settings = {})
    {
        MdbConverter converter([this](const std::string &text) { m_window.push_back(text); });
        converter.Settings() = settings;
        return converter.ConvertFiles(files);
    }

    /* The window's lines, each ended with a line feed. */
    std::string window() const
    {
        std::string text;
        for (const std::string &line : m_window)
            text += line + "\n";
        return text;
    }
    void clearWindow() { m_window.clear(); }
    /* What the log file holds when every line but the last ("Done.") went
       to it too: each followed by CR LF. */
    std::string windowAsLog() const
    {
        std::string text;
        for (size_t i = 0; i + 1 < m_window.size(); ++i)
            text += m_window[i] + "\r\n";
        return text;
    }

private:
    std::vector<std::string> m_window;
};

} // namespace converter_test
