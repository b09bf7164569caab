/* RestrictDialogs.h - the file-restriction and attribute-restriction dialogs */
#pragma once

#include "RestrictForms.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class TEdraneWin;

/* Shows an edrane::FileRestrictionForm: a row for each source file with
   "Include" or "Exclude". Made once, shown and hidden; it does not block
   the main window, which is disabled while it shows. Resizable: the list
   follows the window, the buttons stay at the bottom. */
class TFRestDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFRestDialog(TEdraneWin &main);

    edrane::FileRestrictionForm &form() { return m_form; }
    /* Shows the rows of the file-restriction list, and the dialog. */
    void open() override;
    /* The rows selected, top to bottom. */
    std::vector<int> selectedRows() const;

    void IncludeBtnClick();
    void ExcludeBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override { CancelBtnClick(); }

private:
    void showRows();
    /* Hides the dialog when its form has left, and shows the main window. */
    void follow();

    TEdraneWin &m_main;
    edrane::FileRestrictionForm m_form;
    QTreeWidget *FRestList;
};

/* Shows an edrane::AttributeRestrictionForm. Made once, shown and hidden;
   loaded from the main window's restrictions at every opening. */
class TARestDialog : public QDialog {
    Q_OBJECT
public:
    explicit TARestDialog(TEdraneWin &main);

    edrane::AttributeRestrictionForm &form() { return m_form; }
    /* Loads the controls from the restrictions, and shows the dialog. */
    void open() override;

    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override { CancelBtnClick(); }

private:
    void follow();

    TEdraneWin &m_main;
    edrane::AttributeRestrictionForm m_form;
    QCheckBox *CString, *MsgLib;
    QComboBox *m_lists[edrane::AttributeRestrictionForm::ListCount];
    QLineEdit *Mini, *Maxi;
};
