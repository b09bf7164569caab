/* EdraneForm.h - the main window of the editor without its widgets: the open file, its rows, the menus' rules */
#pragma once

#include "Control.h"
#include "Dialogs.h"
#include "EditorWindows.h"
#include "FileRestrictions.h"
#include "MessageCells.h"
#include "TXlfList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace edrane {

/* A menu item, a button, a list or a status panel: its text and whether
   it is enabled. */
using desktop::Control;

inline Control item(const char *text, bool enabled = true)
{
    Control control;
    control.text = text;
    control.enabled = enabled;
    return control;
}

/* A selected row: its message's type and number, and the row. */
struct SelectedMessage {
    char dataType = ' ';
    int msgNum = 0;
    int row = 0;
};

/* The attribute restrictions: which messages a fill in attribute mode
   lists. flagRestrictions has one letter per flag of the flag string: 'I'
   ignores the flag, 'T' leaves out a message whose flag is set, 'F' one
   whose flag is clear. Unticking includeCStrings or includeMsgLib leaves
   out the messages of that string type. */
struct AttributeRestrictions {
    int minParams = 0;
    int maxParams = 250;
    int includeCStrings = 1;
    int includeMsgLib = 1;
    std::string flagRestrictions = "IIIIII";
};

/* Told of every change of the rows, so that a view over them can follow. */
class RowObserver {
public:
    virtual ~RowObserver() = default;
    virtual void beginReset() = 0;
    virtual void endReset() = 0;
    virtual void beginSort() = 0;
    /* newRowOf: for every old row its new one. */
    virtual void endSort(const std::vector<int> &newRowOf) = 0;
    virtual void rowChanged(int row) = 0;
};

/* The column of no header click. */
constexpr int NoColumn = -1;

/* The status panels' texts while no file is open. */
extern const char *const StatusPanelTexts[4];
/* The filter of the file-open dialog. */
extern const char OpenFilter[];

/* The main window's state and handlers. The window shows these values and
   calls the handlers; the handlers change the values. The rows are the
   open list's messages that pass the restrictions, in the sort order. */
class EdraneForm {
public:
    EdraneForm(desktop::Dialogs &dialogs, EditorWindows &windows, FillProgress &progress);
    ~EdraneForm();
    EdraneForm(const EdraneForm &) = delete;
    EdraneForm &operator=(const EdraneForm &) = delete;

    /* Menu items (their captions), the list and the four status panels. */
    Control FileOpen = item("Open"), FileClose = item("Close", false), PorgExit = item("Exit");
    Control SearchFind = item("Find", false);
    Control FRestrict = item("File Restrictions", false), ARestrict = item("Attribute Restictions", false);
    Control HelpOverview = item("Overview"), MessageList1 = item("Message List"), HelpAbout = item("About...");
    Control MsgList = item("", false);
    Control StatusBar[4];
    /* False while a message, multi-flag or restriction dialog is open. */
    bool windowEnabled = true;

    /* ---- The state the dialogs share ---- */
    TXlfList *list() const { return m_list.get(); }
    const std::string &path() const { return m_path; }
    const std::string &loadError() const { return m_loadError; }
    std::vector<SelectedMessage> &selection() { return m_selection; }
    int sortColumn = ColMsgType;
    int clickedColumn = NoColumn;
    AttributeRestrictions restrictions;
    FileRestrictions fileRestrictions;
    /* The font character set of the list: the source language's. */
    int msgListCharset = 0;

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    XlfMessage *rowMessage(int row) const
    {
        return row >= 0 && row < rowCount() ? m_rows[static_cast<size_t>(row)] : nullptr;
    }
    RowObserver *observer = nullptr;

    /* ---- Start ---- */
    /* The file the command line names: the words after the program name,
       joined by blanks, without their enclosing quotes when the text both
       starts and ends with one. None when there are no words. */
    static std::optional<std::string> CommandLineFile(int argc, const char *const *argv);
    /* Opens the command line's file, if it names one. */
    void StartUp(int argc, const char *const *argv);

    /* ---- Handlers ---- */
    void FileOpenClick();
    /* Loads a file into a new list and lists its messages. */
    void OpenFile(const std::string &path);
    /* Rebuilds every row: in attribute mode the messages that pass the
       attribute restrictions (the file restrictions are made anew, every
       file included), in file mode the messages of included files. Then
       sorts them by sortColumn. Returns 1, or 0 after a message box. */
    int FillList(bool attributeMode);
    bool PassesAttributes(const XlfMessage &message) const;
    /* Texts of the rows shown again that do not convert for display. */
    struct ConversionFailures {
        long texts = 0;
        long notes = 0;
    };
    /* Shows a row again from its message (after a dialog changed it); the
       rows are not sorted again. Returns 0 for a row outside the list.
       A text that does not convert gets its warning box, or, when
       `failures` is given, is counted there for one warning after a change
       of many rows (WarnConversions). */
    int UpdateRow(XlfMessage &message, int row, ConversionFailures *failures = nullptr);
    /* The one warning of a fill or a change of many rows; none when every
       text converted. */
    void WarnConversions(const ConversionFailures &failures);
    void ResetRestrictions();

    /* A click on a column's header: sorts by it, unless it was the last
       column clicked since the rows were filled. */
    void OnColumnClick(int column);
    /* The order of two rows by sortColumn: negative, zero or positive. */
    int OnCompare(int row1, int row2) const;
    /* Sorts the rows by sortColumn. */
    void SortRows();

    /* Makes the selection list from the selected rows (in row order); the
       window then deselects them. */
    void CollectSelection(const std::vector<int> &selectedRows);
    /* OK or a double click: the message dialog for one selected row, the
       multi-flag dialog for several. */
    void OKBtnClick(const std::vector<int> &selectedRows);
    void MsgListDblClick(const std::vector<int> &selectedRows) { OKBtnClick(selectedRows); }

    void FileCloseClick();
    /* Exit (button or menu): closes the file if one is open; the window
       then closes. */
    void ExitBtnClick();
    void ProgExitClick() { ExitBtnClick(); }
    void FRestrictClick();
    void ARestrictClick();
    void SearchFindClick();

    /* A message, multi-flag or restriction dialog is shown: the list and
       the window are disabled. */
    void enterDialog();
    /* It is closed: the list and the window are enabled again, and the
       selection list is freed. */
    void leaveDialog();

    desktop::Dialogs &dialogs() { return m_dialogs; }
    /* True while FillList runs (its progress window lets the display
       draw; the file must not close under it). */
    bool filling() const { return m_filling; }

private:
    /* Whether a text converts into the ANSI code page of the source
       language (it decides the conversion warnings). */
    bool convertsForDisplay(std::string_view text);
    void setCounted();
    /* Deletes every row. */
    void clearRows();

    desktop::Dialogs &m_dialogs;
    EditorWindows &m_windows;
    FillProgress &m_progress;
    std::unique_ptr<TXlfList> m_list;
    std::string m_path;
    std::string m_loadError;
    std::vector<SelectedMessage> m_selection;
    std::vector<XlfMessage *> m_rows;
    std::string m_work;
    bool m_filling = false;
};

} // namespace edrane
