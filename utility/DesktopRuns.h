/* DesktopRuns.h - the create, update and message-file runs from the window's fields */
#pragma once

#include <stdexcept>
#include <string>

namespace quorlis {

class QuorlisForm;

/* The runs of the three pages. Each reads its page's fields, appends its
   report to the form's message text and shows its progress in the status
   bar; it writes the final file name back into its name field. Returns 1
   for success and 0 for failure. The library's records are released on
   every path. */
int RunCreateXliff(QuorlisForm &form);
int RunUpdateXliff(QuorlisForm &form);
int RunCreateMsg(QuorlisForm &form);

/* Thrown when a ticked maximum length is no whole number: it ends the run
   at once, with no report. */
class NotAWholeNumber : public std::runtime_error {
public:
    explicit NotAWholeNumber(const std::string &text)
        : std::runtime_error("'" + text + "' is not a valid integer value")
    {
    }
};

/* A whole number, optionally signed, blanks around it allowed; throws
   NotAWholeNumber for anything else, a number out of int's range too. */
int wholeNumber(const std::string &text);

/* The path a run writes: the target directory, a '/' unless it ends in a
   separator, then the name; the name alone when the directory is empty. */
std::string inDirectory(const std::string &directory, const std::string &name);

} // namespace quorlis
