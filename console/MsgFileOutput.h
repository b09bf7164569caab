/* MsgFileOutput.h - the message file of an -em run, written beside its name and put in place when complete */
#pragma once

#include <string>

namespace kortel {

/* The run writes a new file beside the message file (name + "_NEW") and
   renames it over the message file only once it is complete, so a full
   disk or a failing writer leaves the previous message file as it was.
   A temporary file that was never put in place is removed at the end. */
class MsgFileOutput {
public:
    explicit MsgFileOutput(std::string name) : m_name(std::move(name)) {}
    ~MsgFileOutput();
    MsgFileOutput(const MsgFileOutput &) = delete;
    MsgFileOutput &operator=(const MsgFileOutput &) = delete;

    /* False when something of that name is there that the run could not
       replace: a directory, or a file in a directory the user may not
       change. */
    bool replaceable() const;

    /* Creates the new file. False when it cannot be created. */
    bool create();
    int fd() const { return m_fd; }

    /* Puts the new file, complete and on disk, in place of the message
       file: its content as it stands (empty when nothing was written). The
       new file takes the old one's permissions. False when that failed; the
       old file is then unchanged. */
    bool commit();

    /* Removes the new file; the old one is unchanged. */
    void discard();

private:
    std::string m_name;
    std::string m_tempName;
    int m_fd = -1;
};

} // namespace kortel
