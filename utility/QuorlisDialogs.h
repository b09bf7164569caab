/* QuorlisDialogs.h - the message boxes and file dialogs the window's logic asks for */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorlis {

/* Everything the logic shows or asks goes through here, so that tests can
   answer in place of a user. Texts are UTF-8; a message box text may end
   in "\r\n", which shows as nothing. */
class QuorlisDialogs {
public:
    virtual ~QuorlisDialogs() = default;

    /* The source-file dialog (several files, read-only box hidden),
       started with no file name and no files chosen. filter is
       "description|pattern;pattern". Returns the chosen paths in the
       dialog's order; empty when cancelled. */
    virtual std::vector<std::string> openSourceFiles(const std::string &filter) = 0;
    /* The XLIFF-file dialog (one file), started with no file name. None
       when cancelled. */
    virtual std::optional<std::string> openXliffFile(const std::string &filter) = 0;

    /* A box with the caption "Error" and an OK button. */
    virtual void showError(const std::string &text) = 0;
    /* A Yes/No box with the caption "File Exist". True for Yes. */
    virtual bool askFileExist(const std::string &text) = 0;
    /* The run's report: caption "Status", an OK button; a long text scrolls. */
    virtual void showStatus(const std::string &text) = 0;
    /* The program's display of an error that ended a handler. */
    virtual void showException(const std::string &text) = 0;
};

} // namespace quorlis
