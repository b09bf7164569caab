/* Multflag.h - the multi-flag dialog: three flags set or cleared on every selected message */
#pragma once

#include "MultflagForm.h"

#include <QDialog>

class QComboBox;
class TEdraneWin;

/* Shows an edrane::MultiFlagForm. A new dialog for every opening,
   destroyed when it closes; closing gives the main window back. */
class TMultiFlagDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMultiFlagDialog(TEdraneWin &main);

    edrane::MultiFlagForm &form() { return m_form; }

    void SaveBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override { CancelBtnClick(); }

private:
    TEdraneWin &m_main;
    edrane::MultiFlagForm m_form;
    QComboBox *Trans, *LenPrec, *Internal;
    bool m_left = false;
};
