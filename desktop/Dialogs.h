/* Dialogs.h - the message boxes and file dialogs a desktop program's logic asks for */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

/* Everything the logic shows or asks goes through here, so that tests can
   answer in place of a user. Texts are UTF-8; a box's text may end in
   "\r\n", which shows as nothing. */
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /* A file-open dialog for several files that exist (no read-only box),
       started with no file name and no files chosen. filter is
       "description|pattern;pattern"; a pattern in capitals ("*.MDB") also
       matches the name in small letters. Returns the chosen paths in the
       dialog's order; empty when cancelled. */
    virtual std::vector<std::string> openFiles(const std::string &filter) = 0;
    /* The same for one file. None when cancelled. */
    virtual std::optional<std::string> openFile(const std::string &filter) = 0;

    /* A box with this caption, the text and an OK button. */
    virtual void showMessage(const std::string &caption, const std::string &text) = 0;
    /* A box with this caption, the text, Yes and No. True for Yes. */
    virtual bool askYesNo(const std::string &caption, const std::string &text) = 0;
    /* A run's report: the caption, the text (which scrolls when it is
       long) and an OK button. */
    virtual void showReport(const std::string &caption, const std::string &text) = 0;
    /* The program's display of an error that ended a handler. */
    virtual void showException(const std::string &text) = 0;
};

} // namespace desktop
