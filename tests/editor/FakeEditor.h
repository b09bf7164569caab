/* FakeEditor.h - answers the editor's boxes and dialogs in place of a user, and records them */
#pragma once

#include "EdraneDialogs.h"
#include "EdraneForm.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace editor_test {

class FakeDialogs : public edrane::EdraneDialogs {
public:
    /* What the next file-open dialogs answer, in turn; an empty queue cancels. */
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<std::string> filters;
    /* Every box shown: caption, text. */
    std::vector<std::pair<std::string, std::string>> boxes;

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
        boxes.emplace_back(caption, text);
    }
};

class FakeProgress : public edrane::FillProgress {
public:
    int starts = 0, shows = 0, finishes = 0;
    void start() override { ++starts; }
    void show(int64_t) override { ++shows; }
    void finish() override { ++finishes; }
};

/* The dialogs the next windows bring: each opening is recorded. */
class FakeWindows : public edrane::EditorWindows {
public:
    bool fillSucceeds = true;
    std::vector<std::string> opened;
    std::vector<edrane::SelectedMessage> messageDialogs;

    bool openMessageDialog(const edrane::SelectedMessage &message) override
    {
        opened.push_back("message");
        messageDialogs.push_back(message);
        return fillSucceeds;
    }
    void openMultiFlagDialog() override { opened.push_back("multi-flag"); }
    void openFileRestrictions() override { opened.push_back("file restrictions"); }
    void openAttributeRestrictions() override { opened.push_back("attribute restrictions"); }
    void openFind() override { opened.push_back("find"); }
};

} // namespace editor_test
