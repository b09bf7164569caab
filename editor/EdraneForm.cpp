/* EdraneForm.cpp - opening and closing a file, filling and sorting the rows, the selection, the enabling rules */
#include "EdraneForm.h"

#include <new>
#include <sys/stat.h>

namespace edrane {

// The placeholders of the four status panels, shown before a file is open and put back when it is
// closed.
const char *const StatusPanelTexts[4] = {"File Name", "Product Name", "Version", "Total Message"};
const char OpenFilter[] = "XLIFF Files (*.xlf)|*.xlf|All Files (*.*)| *.*";

namespace {

/* A file, not a directory, is there under this name. */
bool fileExists(const std::string &path)
{
    struct stat info {};
    // A failed stat, whatever the reason, counts as no file; a directory is refused as well.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

/* How often a fill tells the progress window where it is, in messages. */
constexpr int ProgressStep = 1024;

std::string counted(long n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

EdraneForm::EdraneForm(desktop::Dialogs &dialogs, EditorWindows &windows, FillProgress &progress)
    : m_dialogs(dialogs), m_windows(windows), m_progress(progress)
{
    for (int i = 0; i < 4; ++i)
        StatusBar[i].text = StatusPanelTexts[i];
}

EdraneForm::~EdraneForm() = default;

// Joins the arguments after the program's name with single spaces, so a name the shell split at
// its blanks comes back whole, then strips one pair of surrounding quotes: a quote with my, then
// file.xlf with a quote, give my file.xlf. A lone quote gives an empty name, which OpenFile then
// reports as not existing.
std::optional<std::string> EdraneForm::CommandLineFile(int argc, const char *const *argv)
{
    if (argc < 2)
        return std::nullopt;
    std::string text = argv[1];
    for (int i = 2; i < argc; ++i)
        text.append(" ").append(argv[i]);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    else if (text == "\"")
        text.clear();
    return text;
}

void EdraneForm::StartUp(int argc, const char *const *argv)
{
    if (const std::optional<std::string> file = CommandLineFile(argc, argv))
        OpenFile(*file);
}

void EdraneForm::FileOpenClick()
{
    if (m_list)
        return; /* "Open" is disabled while a file is open */
    // The last load error is cleared, so a cancelled dialog leaves none behind.
    m_loadError.clear();
    if (const std::optional<std::string> file = m_dialogs.openFile(OpenFilter))
        OpenFile(*file);
}

void EdraneForm::ResetRestrictions() { restrictions = AttributeRestrictions(); }

void EdraneForm::OpenFile(const std::string &path)
{
    // StartUp and FileOpenClick both come here; a second file is refused while one is open.
    if (m_list)
        return;
    m_loadError.clear();
    if (!fileExists(path)) {
        m_dialogs.showMessage("Error", path + " does not exist.\nPlease check file.\n");
        return;
    }
    // The list is loaded apart and kept only on success, so a failed load leaves the form as it
    // was, with just the error box; m_loadError, filled by Load, goes before the path.
    auto list = std::make_unique<TXlfList>();
    if (!list->Load(path, m_loadError)) {
        m_dialogs.showMessage("Error", m_loadError + path + " could not be loaded.\n");
        return;
    }
    m_list = std::move(list);
    m_path = path;
    ResetRestrictions();
    FileClose.enabled = true;
    FileOpen.enabled = false;
    MsgList.enabled = true;
    m_selection.clear();
    fileRestrictions.clear();
    StatusBar[0].text = path;
    StatusBar[1].text = m_list->Header().productName;
    StatusBar[2].text = m_list->Header().productVersion;
    msgListCharset = m_list->SourceCharset();
    // FillList(true) rebuilds the file restrictions from the messages; restrictions and find are
    // enabled only when it returns 1.
    if (FillList(true)) {
        FRestrict.enabled = true;
        ARestrict.enabled = true;
        SearchFind.enabled = true;
    }
}

// Flags and restriction letters are compared position by position up to the shorter one: a '.'
// flag is unset, 'T' requires it set, 'F' requires it unset, and any other letter allows both.
// With flags "X." and letters "TT", the second position fails. The parameter count must lie in the
// inclusive range, and 'S' or 'M' messages may be excluded.
bool EdraneForm::PassesAttributes(const XlfMessage &m) const
{
    const std::string flags = FlagString(m);
    const std::string &letters = restrictions.flagRestrictions;
    for (size_t i = 0; i < flags.size() && i < letters.size(); ++i) {
        const bool set = flags[i] != '.';
        if ((set && letters[i] == 'T') || (!set && letters[i] == 'F'))
            return false;
    }
    if (m.numParams < restrictions.minParams || m.numParams > restrictions.maxParams)
        return false;
    if ((m.dataType == 'S' && !restrictions.includeCStrings) || (m.dataType == 'M' && !restrictions.includeMsgLib))
        return false;
    return true;
}

bool EdraneForm::convertsForDisplay(std::string_view text)
{
    // The text is converted in the copy m_work, so the message keeps its UTF-8; a zero result
    // counts as a failure.
    m_work.assign(text);
    return m_list->Utf8ToSourceAnsi(m_work.data()) != 0;
}

void EdraneForm::setCounted()
{
    StatusBar[3].text = "Total Message  " + std::to_string(m_rows.size());
}

int EdraneForm::FillList(bool attributeMode)
{
    // A second fill while one runs returns 0 at once; the Filling guard sets m_filling and clears
    // it on every exit, exceptions included.
    if (!m_list || m_filling)
        return 0;
    struct Filling {
        bool &flag;
        explicit Filling(bool &f) : flag(f) { flag = true; }
        ~Filling() { flag = false; }
    } filling(m_filling);
    m_progress.start();
    clearRows();
    // In attribute mode the file restrictions are rebuilt from the messages that pass, so the old
    // ones go first.
    if (attributeMode)
        fileRestrictions.clear();

    /* The rows are gathered apart and shown when complete, so that the
       list stays consistent while the progress window is drawn. A text
       that does not convert for display is counted, and said once. */
    std::vector<XlfMessage *> rows;
    long failedTexts = 0, failedNotes = 0;
    bool restrictionsMade = true;
    int sinceShown = 0;
    try {
        for (int64_t slot = m_list->NextSlot(0); slot < m_list->MessageCount();
             slot = m_list->NextSlot(slot + 1)) {
            // The progress window hears of every 1024th message visited, not of the first.
            if (++sinceShown == ProgressStep) {
                sinceShown = 0;
                m_progress.show(slot);
            }
            XlfMessage *m = m_list->Slot(slot);
            if (attributeMode) {
                if (!PassesAttributes(*m))
                    continue;
            } else {
                // By file, a message stays only when its source file has a node whose state is
                // '+'.
                const FileRestriction *node = fileRestrictions.find(m->srcFile());
                if (!node || node->state != '+')
                    continue;
            }
            rows.push_back(m);
            if (!convertsForDisplay(ShownSource(*m)))
                ++failedTexts;
            if (!convertsForDisplay(m->note()))
                ++failedNotes;
            if (attributeMode)
                fileRestrictions.add(m->srcFile());
        }
    } catch (const std::bad_alloc &) {
        // Out of memory ends the loop: the rows gathered so far are still shown, and the error box
        // comes after the progress window has finished.
        restrictionsMade = false;
    }
    // The swap is bracketed by the observer's reset, so a view never sees the rows change between
    // its calls.
    if (observer)
        observer->beginReset();
    m_rows.swap(rows);
    setCounted();
    // NoColumn lets the next click on any column sort, even on the column sorted last.
    clickedColumn = NoColumn;
    edrane::SortRows(m_rows, sortColumn);
    if (observer)
        observer->endReset();
    m_progress.finish();
    // A single warning sums both counts, and it is given only when either count is nonzero.
    WarnConversions({failedTexts, failedNotes});
    if (!restrictionsMade) {
        m_dialogs.showMessage("Error Message", "Unable to recreate File restriction List.");
        return 0;
    }
    return 1;
}

void EdraneForm::WarnConversions(const ConversionFailures &failures)
{
    if (failures.texts || failures.notes)
        m_dialogs.showMessage("Warning", "UTF-8 to Ansi conversion failed for " +
                                         counted(failures.texts, "original text", "original texts") +
                                         " and " + counted(failures.notes, "note", "notes") +
                                         ".\nThey are displayed in UTF-8.");
}

// Returns 0 for a row out of range or when no file is open. With failures given, conversion
// problems are only counted, for one summary through WarnConversions; without it, each failure
// shows its own box.
int EdraneForm::UpdateRow(XlfMessage &message, int row, ConversionFailures *failures)
{
    if (row < 0 || row >= rowCount() || !m_list)
        return 0;
    m_rows[static_cast<size_t>(row)] = &message;
    if (!convertsForDisplay(ShownSource(message))) {
        if (failures)
            ++failures->texts;
        else
            m_dialogs.showMessage("Warning", "UTF-8 to Ansi coversion for the original text failed.\n"
                                             "It'll be displayed in UTF-8.");
    }
    if (!convertsForDisplay(message.note())) {
        if (failures)
            ++failures->notes;
        else
            m_dialogs.showMessage("Warning", "UTF-8 to Ansi coversion for the notes failed.\n"
                                             "It'll be displayed in UTF-8.");
    }
    if (observer)
        observer->rowChanged(row);
    return 1;
}

void EdraneForm::OnColumnClick(int column)
{
    // A click on the column sorted by the last click is ignored, since the rows are in that order
    // already.
    if (column == clickedColumn || column < 0 || column >= ColumnCount)
        return;
    clickedColumn = column;
    sortColumn = column;
    SortRows();
}

int EdraneForm::OnCompare(int row1, int row2) const
{
    const XlfMessage *a = rowMessage(row1);
    const XlfMessage *b = rowMessage(row2);
    if (!a || !b)
        return 0;
    return CompareRows(*a, *b, sortColumn);
}

void EdraneForm::SortRows()
{
    if (observer)
        observer->beginSort();
    std::vector<int> newRowOf;
    // The row map is built only when an observer will receive it.
    edrane::SortRows(m_rows, sortColumn, observer ? &newRowOf : nullptr);
    if (observer)
        observer->endSort(newRowOf);
}

void EdraneForm::CollectSelection(const std::vector<int> &selectedRows)
{
    m_selection.clear();
    try {
        // Reserving first means the pushes below cannot run out of memory halfway; on failure the
        // selection stays empty.
        m_selection.reserve(selectedRows.size());
    } catch (const std::bad_alloc &) {
        m_dialogs.showMessage("Error Message", "Unable to allocate requested memory.");
        return;
    }
    for (int row : selectedRows)
        if (const XlfMessage *m = rowMessage(row))
            m_selection.push_back({m->dataType, m->msgNum, row});
}

void EdraneForm::OKBtnClick(const std::vector<int> &selectedRows)
{
    // Ignored while a dialog is open, since enterDialog clears windowEnabled.
    if (selectedRows.empty() || !m_list || !windowEnabled)
        return;
    // For several rows the main window is disabled before the multi-flag dialog opens; for one row
    // it is disabled only once the message dialog has opened, so a failure leaves it usable.
    if (selectedRows.size() > 1) {
        CollectSelection(selectedRows);
        enterDialog();
        m_windows.openMultiFlagDialog();
        return;
    }
    CollectSelection(selectedRows);
    if (m_selection.empty())
        return;
    if (m_windows.openMessageDialog(m_selection.front()))
        enterDialog();
    else
        m_dialogs.showMessage("Error Message", "Error in setting Message Data");
}

void EdraneForm::clearRows()
{
    if (observer)
        observer->beginReset();
    m_rows.clear();
    m_rows.shrink_to_fit();
    if (observer)
        observer->endReset();
}

void EdraneForm::FileCloseClick()
{
    // The rows point into the list's messages, so they are cleared, with the observer's reset,
    // before the list is freed.
    clearRows();
    MsgList.enabled = false;
    if (m_list)
        m_list->Clear();
    m_list.reset();
    m_path.clear();
    m_selection.clear();
    for (int i = 0; i < 4; ++i)
        StatusBar[i].text = StatusPanelTexts[i];
    FileClose.enabled = false;
    FileOpen.enabled = true;
    FRestrict.enabled = false;
    ARestrict.enabled = false;
    SearchFind.enabled = false;
    m_loadError.clear();
}

void EdraneForm::ExitBtnClick()
{
    // MsgList is enabled only while a file is open and no dialog is, so otherwise Exit closes
    // nothing here.
    if (MsgList.enabled)
        FileCloseClick();
}

void EdraneForm::FRestrictClick()
{
    if (!FRestrict.enabled)
        return;
    enterDialog();
    m_windows.openFileRestrictions();
}

void EdraneForm::ARestrictClick()
{
    if (!ARestrict.enabled)
        return;
    enterDialog();
    m_windows.openAttributeRestrictions();
}

void EdraneForm::SearchFindClick()
{
    if (SearchFind.enabled)
        m_windows.openFind();
}

void EdraneForm::enterDialog()
{
    MsgList.enabled = false;
    windowEnabled = false;
}

void EdraneForm::leaveDialog()
{
    // The list is enabled again only when a file is still open; the selection handed to the dialog
    // is dropped.
    MsgList.enabled = m_list != nullptr;
    windowEnabled = true;
    m_selection.clear();
}

} // namespace edrane
