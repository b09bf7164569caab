/* RestrictForms.cpp - which source files and which messages the main window lists, as the two restriction dialogs set them */
#include "RestrictForms.h"

#include "DialogText.h"
#include "EdraneForm.h"

#include <algorithm>

namespace edrane {

namespace {

const char Include[] = "Include";
const char Exclude[] = "Exclude";
// Position i in this table is the letter for item i of the attribute lists: 'I' ignore, 'T'
// exclude if TRUE, 'F' exclude if FALSE.
const char Letters[] = "ITF";

void rebuildFailed(EdraneForm &main)
{
    main.dialogs().showMessage("Error Message", "Error in rebuilding Message List.");
}

} // namespace

FileRestrictionForm::FileRestrictionForm(EdraneForm &main) : m_main(main) {}

void FileRestrictionForm::Open()
{
    // Rows are rebuilt from the nodes at every opening, so pending statuses from an earlier
    // session never carry over.
    RestoreRows();
    visible = true;
}

void FileRestrictionForm::RestoreRows()
{
    rows.clear();
    const std::vector<FileRestriction> &nodes = m_main.fileRestrictions.nodes();
    rows.reserve(nodes.size());
    for (const FileRestriction &node : nodes)
        rows.push_back({node.name, node.state == '-' ? Exclude : Include});
    // std::string's operator< sorts by bytes. The stable sort keeps nodes with equal names in
    // their list order.
    std::stable_sort(rows.begin(), rows.end(), [](const FileRow &a, const FileRow &b) { return a.name < b.name; });
}

void FileRestrictionForm::setStatus(const std::vector<int> &selectedRows, const char *status)
{
    // An index outside rows is ignored.
    for (int row : selectedRows)
        if (row >= 0 && static_cast<size_t>(row) < rows.size())
            rows[static_cast<size_t>(row)].status = status;
}

void FileRestrictionForm::IncludeBtnClick(const std::vector<int> &selectedRows) { setStatus(selectedRows, Include); }

void FileRestrictionForm::ExcludeBtnClick(const std::vector<int> &selectedRows) { setStatus(selectedRows, Exclude); }

void FileRestrictionForm::OKBtnClick()
{
    bool changed = false;
    for (const FileRow &row : rows) {
        FileRestriction *node = m_main.fileRestrictions.find(row.name);
        if (!node)
            continue;
        // rfind(x, 0) == 0 tests whether the status starts with x. Only a '+' to '-' or '-' to '+'
        // change counts, and a node in any other state is left as it is.
        if (row.status.rfind(Exclude, 0) == 0 && node->state == '+') {
            node->state = '-';
            changed = true;
        } else if (row.status.rfind(Include, 0) == 0 && node->state == '-') {
            node->state = '+';
            changed = true;
        }
    }
    // The list is rebuilt only when some state changed. On failure the dialog does not leave, yet
    // the nodes keep their new states.
    if (changed && !m_main.FillList(false)) {
        rebuildFailed(m_main);
        return;
    }
    leave();
}

void FileRestrictionForm::CancelBtnClick()
{
    // Restoring the rows drops the statuses the user set but did not confirm with OK.
    RestoreRows();
    leave();
}

void FileRestrictionForm::OnCloseEvent()
{
    // After OK or Cancel has already left, a later close event does nothing, so leaveDialog is not
    // called twice.
    if (!visible)
        return;
    CancelBtnClick();
}

void FileRestrictionForm::leave()
{
    visible = false;
    m_main.leaveDialog();
}

const std::vector<std::string> AttributeRestrictionForm::Items = {"Ignore this flag", "Exclude if TRUE",
                                                                  "Exclude if FALSE"};
const char *const AttributeRestrictionForm::ListLabels[ListCount] = {
    "Should be translated:", "Length preceeded:", "Has been translated:",
    "Has notes:",            "Parameters named:", "Internal use only:"};

AttributeRestrictionForm::AttributeRestrictionForm(EdraneForm &main) : m_main(main) {}

void AttributeRestrictionForm::LoadFromState()
{
    const AttributeRestrictions &r = m_main.restrictions;
    CString = r.includeCStrings != 0;
    MsgLib = r.includeMsgLib != 0;
    for (int i = 0; i < ListCount; ++i) {
        // A flag string shorter than six letters counts as 'I' for the missing ones. For example,
        // "TF" gives the lists 1, 2, 0, 0, 0, 0.
        const char letter = static_cast<size_t>(i) < r.flagRestrictions.size() ? r.flagRestrictions[static_cast<size_t>(i)] : 'I';
        const char *at = std::find(Letters, Letters + 3, letter);
        // A letter outside the table gives -1, and the combo shows nothing.
        lists[i] = at == Letters + 3 ? -1 : static_cast<int>(at - Letters);
    }
    /* A field that already reads as the value keeps its text. */
    if (LeadingNumber(Mini) != r.minParams)
        Mini = std::to_string(r.minParams);
    if (LeadingNumber(Maxi) != r.maxParams)
        Maxi = std::to_string(r.maxParams);
    visible = true;
}

void AttributeRestrictionForm::OKBtnClick()
{
    AttributeRestrictions &r = m_main.restrictions;
    // The copy lets OK tell whether anything changed, so the messages are listed again only when
    // needed.
    const AttributeRestrictions before = r;
    r.includeCStrings = CString ? 1 : 0;
    r.includeMsgLib = MsgLib ? 1 : 0;
    // Padding with 'I' makes sure there are six letters to assign. A longer string is cut to six,
    // which counts as a change.
    r.flagRestrictions.resize(ListCount, 'I');
    for (int i = 0; i < ListCount; ++i)
        if (lists[i] >= 0 && lists[i] < 3)
            r.flagRestrictions[static_cast<size_t>(i)] = Letters[lists[i]];
    r.minParams = LeadingNumber(Mini);
    r.maxParams = LeadingNumber(Maxi);
    const bool changed = r.includeCStrings != before.includeCStrings || r.includeMsgLib != before.includeMsgLib ||
                         r.flagRestrictions != before.flagRestrictions || r.minParams != before.minParams ||
                         r.maxParams != before.maxParams;
    // When the rebuild fails, the new restrictions stay stored but the dialog stays open for
    // another try.
    if (changed && !m_main.FillList(true)) {
        rebuildFailed(m_main);
        return;
    }
    leave();
}

void AttributeRestrictionForm::CancelBtnClick() { leave(); }

void AttributeRestrictionForm::OnCloseEvent()
{
    if (visible)
        leave();
}

void AttributeRestrictionForm::leave()
{
    visible = false;
    m_main.leaveDialog();
}

} // namespace edrane
