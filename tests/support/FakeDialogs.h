/* FakeDialogs.h - answers a desktop program's boxes and dialogs in place of a user, and records them */
#pragma once

#include "Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

class FakeDialogs : public desktop::Dialogs {
public:
    /* What the next file dialogs answer, in turn; an empty queue cancels. */
    std::deque<std::vector<std::string>> filesAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    bool yesAnswer = true;

    struct Shown {
        std::string caption;
        std::string text;
    };
    /* What was shown or asked, in order. */
    std::vector<std::string> filters;
    std::vector<Shown> boxes;
    std::vector<Shown> questions;
    std::vector<Shown> reports;
    std::vector<std::string> exceptions;

    /* The texts shown or asked under this caption, in order. */
    std::vector<std::string> texts(const std::string &caption) const
    {
        std::vector<std::string> found;
        for (const std::vector<Shown> *list : {&boxes, &questions, &reports})
            for (const Shown &s : *list)
                if (s.caption == caption)
                    found.push_back(s.text);
        return found;
    }

    std::vector<std::string> openFiles(const std::string &filter) override
    {
        filters.push_back(filter);
        if (filesAnswers.empty())
            return {};
        std::vector<std::string> answer = filesAnswers.front();
        filesAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> openFile(const std::string &filter) override
    {
        filters.push_back(filter);
        if (fileAnswers.empty())
            return std::nullopt;
        std::optional<std::string> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    void showMessage(const std::string &caption, const std::string &text) override
    {
        boxes.push_back({caption, text});
    }
    bool askYesNo(const std::string &caption, const std::string &text) override
    {
        questions.push_back({caption, text});
        return yesAnswer;
    }
    void showReport(const std::string &caption, const std::string &text) override
    {
        reports.push_back({caption, text});
    }
    void showException(const std::string &text) override { exceptions.push_back(text); }
};

} // namespace desktop_test
