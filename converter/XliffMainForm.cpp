/* XliffMainForm.cpp - Holvane's main window without widgets: the file list, the destination, the runs */
#include "XliffMainForm.h"

namespace holvane {

const char MdbFilter[] = "Message Database File|*.MDB";

// The folder form's choice goes straight into Destination, each converter line goes to addToMemo,
// and a failed process start shows a "DLL ERROR" message box.
XliffMainForm::XliffMainForm(desktop::Dialogs &dialogs, std::string startDirectory)
    : dirForm(std::move(startDirectory), [this](const std::string &dir) { Destination.text = dir; },
              desktop::DirFormLogic::Click::OnlySelects),
      m_dialogs(dialogs), m_converter([this](const std::string &text) { addToMemo(text); })
{
    m_converter.Processes().failed = [this](const std::string &text) {
        m_dialogs.showMessage("DLL ERROR", text);
    };
}

void XliffMainForm::addToMemo(const std::string &text)
{
    size_t start = 0;
    for (;;) {
        // Lines end at CR, at LF or at CR LF. A text that ends with a line end adds one last empty
        // line: "a\r\nb\n" gives "a", "b" and "".
        const size_t end = text.find_first_of("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        MessageMemo.push_back(line);
        if (lineAdded)
            lineAdded(line);
        if (end == std::string::npos)
            break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void XliffMainForm::FormCreate(const std::vector<std::string> &files)
{
    // Files passed at start are appended to the list and converted at once.
    if (files.empty())
        return;
    FileListBox.insert(FileListBox.end(), files.begin(), files.end());
    OKBtnClick();
}

void XliffMainForm::BrowseBtn1Click()
{
    std::vector<std::string> chosen = m_dialogs.openFiles(MdbFilter);
    // An empty choice leaves the list as it was; otherwise the choice replaces it.
    if (!chosen.empty())
        FileListBox = std::move(chosen);
}

bool XliffMainForm::OKBtnClick()
{
    if (runStarting)
        runStarting();
    // The settings are read at click time, so changes to them apply to the next run.
    m_converter.Settings().destination = Destination.text;
    m_converter.Settings().nativeSettings = NativeSetCBox.checked;
    return m_converter.ConvertFiles(FileListBox);
}

} // namespace holvane
