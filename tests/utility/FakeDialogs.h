/* FakeDialogs.h - answers the window's boxes and dialogs in place of a user, and records them */
#pragma once

#include "QuorlisDialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quorlis_test {

class FakeDialogs : public quorlis::QuorlisDialogs {
public:
    /* What the next dialogs answer, in turn; an empty queue cancels. */
    std::deque<std::vector<std::string>> sourceAnswers;
    std::deque<std::optional<std::string>> xliffAnswers;
    bool fileExistAnswer = true;

    /* What was shown or asked, in order. */
    std::vector<std::string> filters;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::vector<std::string> statusBoxes;
    std::vector<std::string> exceptions;

    std::vector<std::string> openSourceFiles(const std::string &filter) override
    {
        filters.push_back(filter);
        if (sourceAnswers.empty())
            return {};
        std::vector<std::string> answer = sourceAnswers.front();
        sourceAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> openXliffFile(const std::string &filter) override
    {
        filters.push_back(filter);
        if (xliffAnswers.empty())
            return std::nullopt;
        std::optional<std::string> answer = xliffAnswers.front();
        xliffAnswers.pop_front();
        return answer;
    }
    void showError(const std::string &text) override { errors.push_back(text); }
    bool askFileExist(const std::string &text) override
    {
        questions.push_back(text);
        return fileExistAnswer;
    }
    void showStatus(const std::string &text) override { statusBoxes.push_back(text); }
    void showException(const std::string &text) override { exceptions.push_back(text); }
};

} // namespace quorlis_test
