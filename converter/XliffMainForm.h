/* XliffMainForm.h - the values of Holvane's main window and directory dialog, and their handlers */
#pragma once

#include "Control.h"
#include "Dialogs.h"
#include "DirFormLogic.h"
#include "MdbConverter.h"

#include <functional>
#include <string>
#include <vector>

namespace holvane {

/* The open dialog's filter. */
extern const char MdbFilter[];

/* The main window without its widgets: the controls the handlers touch,
   under their names, and the handlers. The window shows these values and
   calls the handlers. Runs go one after the other on the caller's thread. */
class XliffMainForm {
public:
    /* startDirectory: the current directory, where the directory dialog
       starts each time it is opened. */
    XliffMainForm(desktop::Dialogs &dialogs, std::string startDirectory);
    XliffMainForm(const XliffMainForm &) = delete;
    XliffMainForm &operator=(const XliffMainForm &) = delete;

    /* The MDB files to convert, one a line. */
    std::vector<std::string> FileListBox;
    /* The directory the XLIFF files go to; empty: the current directory. */
    desktop::Control Destination;
    /* "Native Settings": NAME_LANG.xlf, without ts and category. */
    desktop::Control NativeSetCBox;
    /* The window's part of the log, a line each. A text logged with line
       breaks in it (CR LF or LF) gives a line for each. */
    std::vector<std::string> MessageMemo;
    /* "Select Destination": opened at the start directory; only a double
       click takes an entry; OK puts DestDir into Destination. */
    desktop::DirFormLogic dirForm;

    /* Told of each line as it is added to MessageMemo, so that the window
       can show it at once. */
    std::function<void(const std::string &line)> lineAdded;
    /* Told when a run of the list begins, so that the window shows the
       values it runs with. */
    std::function<void()> runStarting;

    /* ---- Handlers ---- */
    /* The files of the command line, in order, become the list, which is
       converted at once (none: nothing happens). */
    void FormCreate(const std::vector<std::string> &files);
    /* The open dialog; the files chosen replace the whole list. */
    void BrowseBtn1Click();
    /* The directory dialog, at the current directory. */
    void BrowseBtn2Click() { dirForm.OpenAtStart(); }
    /* Converts each file of the list in turn, then adds "Done." or "Done
       with error." to the window's log only. True when every file was
       converted. */
    bool OKBtnClick();

    /* Where the engine start reads the running programs; when it cannot,
       a "DLL ERROR" box says what could not be read. */
    ProcessSource &processes() { return m_converter.Processes(); }

private:
    void addToMemo(const std::string &text);

    desktop::Dialogs &m_dialogs;
    MdbConverter m_converter;
};

} // namespace holvane
