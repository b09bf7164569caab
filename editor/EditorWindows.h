/* EditorWindows.h - the progress window and the dialogs the main window's logic opens */
#pragma once

#include <cstdint>

namespace edrane {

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
