/* RestrictForms.h - the file-restriction and attribute-restriction dialogs without their widgets */
#pragma once

#include <string>
#include <vector>

namespace edrane {

class EdraneForm;

/* One row of the file-restriction dialog: a source file and "Include" or
   "Exclude". */
struct FileRow {
    std::string name;
    std::string status;
};

/* The file-restriction dialog. Its rows show the main window's
   file-restriction list (one node per source file, in the order of first
   appearance) sorted by file name, and hold the user's pending changes;
   OK hands them to the nodes and lists the messages of the included files
   again, Cancel and the close box give them up. */
class FileRestrictionForm {
public:
    explicit FileRestrictionForm(EdraneForm &main);

    std::vector<FileRow> rows;
    bool visible = false;

    /* Shows the dialog with a row for every node. */
    void Open();
    /* One row per node, "Include" for '+' and "Exclude" for '-', sorted by
       the file name (byte order, as the main window sorts it). */
    void RestoreRows();
    /* The status of each selected row (indexes into rows). */
    void IncludeBtnClick(const std::vector<int> &selectedRows);
    void ExcludeBtnClick(const std::vector<int> &selectedRows);
    /* Stores the rows into the nodes; when a state changed, lists the
       messages of the included files (file mode). Stays open after a
       failure message when they cannot be listed. */
    void OKBtnClick();
    void CancelBtnClick();
    void OnCloseEvent();

private:
    void setStatus(const std::vector<int> &selectedRows, const char *status);
    void leave();

    EdraneForm &m_main;
};

/* The attribute-restriction dialog: two check boxes, six drop-down lists
   of restriction letters and the two parameter counts. It keeps no values
   of its own: it loads the main window's restrictions each time it opens,
   and OK stores all of them before it lists the messages again, once. */
class AttributeRestrictionForm {
public:
    explicit AttributeRestrictionForm(EdraneForm &main);

    /* The items of each list, standing for the letters 'I', 'T' and 'F'. */
    static const std::vector<std::string> Items;
    static constexpr int ListCount = 6;
    /* The lists' labels, in the order of the flag string (T, L, X, N, P, I). */
    static const char *const ListLabels[ListCount];
    /* How many characters the two count fields take. */
    static constexpr int CountLength = 6;

    bool CString = true, MsgLib = true;
    /* The item each list shows; -1 for none. */
    int lists[ListCount] = {0, 0, 0, 0, 0, 0};
    std::string Mini = "0", Maxi = "250";
    bool visible = false;

    /* The controls from the main window's restrictions; the dialog shown. */
    void LoadFromState();
    void OKBtnClick();
    void CancelBtnClick();
    void OnCloseEvent();

private:
    void leave();

    EdraneForm &m_main;
};

} // namespace edrane
