/* EdraneDialogs.h - the message boxes, dialogs and windows the main window's logic asks for */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace edrane {

/* Everything the logic shows or asks goes through here, so that tests can
   answer in place of a user. Texts are UTF-8. */
class EdraneDialogs {
public:
    virtual ~EdraneDialogs() = default;

    /* The file-open dialog for one file, started with no file name.
       filter is "description|pattern|description|pattern"; the first
       pattern's extension is the default one. None when cancelled. */
    virtual std::optional<std::string> openFile(const std::string &filter) = 0;
    /* A message box with this caption ("Error", "Error Message",
       "Warning"), the text and the single button OK. */
    virtual void showMessage(const std::string &caption, const std::string &text) = 0;
};

/* The progress window of a fill ("Adding messages to list...."). */
class FillProgress {
public:
    virtual ~FillProgress() = default;
    virtual void start() = 0;
    /* The slot being processed; called often, shown at most every 50 ms. */
    virtual void show(int64_t slot) = 0;
    virtual void finish() = 0;
};

struct SelectedMessage;

/* The dialogs that change messages and restrictions, and the find window.
   The main window opens them through here; each, once shown, runs on its
   own and tells the main window (EdraneForm::leaveDialog) when it closes. */
class EditorWindows {
public:
    virtual ~EditorWindows() = default;
    /* The message dialog for one message (the first node of the selection
       list): caption from its type, number label, filled from the open
       list, shown. False, and nothing shown, when it could not be filled
       (it has said why). */
    virtual bool openMessageDialog(const SelectedMessage &message) = 0;
    /* The multi-flag dialog for the messages of the selection list. */
    virtual void openMultiFlagDialog() = 0;
    virtual void openFileRestrictions() = 0;
    virtual void openAttributeRestrictions() = 0;
    virtual void openFind() = 0;
};

} // namespace edrane
