/* Msged.h - the message dialog: one message in full, its notes, flags and length limit to change */
#pragma once

#include "MsgedForm.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TEdraneWin;

/* Shows an edrane::MessageForm. A new dialog for every opening, destroyed
   when it closes (Save, Cancel or the close box); closing gives the main
   window back. It does not block the main window, which is disabled while
   it is open. */
class TMsgMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMsgMessageDialog(TEdraneWin &main);
    ~TMsgMessageDialog() override;

    edrane::MessageForm &form() { return m_form; }
    /* The caption by string type, and the number label. */
    void setMessage(char dataType, int msgNum);
    /* Fills the fields; false (after a message box) when there is no such
       message. */
    bool fill();

    void SaveBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override { CancelBtnClick(); }

private:
    void showText(QPlainTextEdit *edit, const std::string &text);
    /* A multi-line field's text with CR LF line breaks. */
    static std::string fieldText(const QPlainTextEdit *edit);
    /* Typing stops at MaxNoteLength characters (a longer text that was
       shown stays as it is). */
    void limitLength(QPlainTextEdit *edit);

    TEdraneWin &m_main;
    edrane::MessageForm m_form;
    QLabel *MsgNum;
    QPlainTextEdit *OrgText, *TranText, *Params, *Notes;
    QLineEdit *SrcName, *LengthLimit, *OrgLength, *NumParam;
    QCheckBox *NeedTran, *LengthPreceed, *InternalUse;
    bool m_left = false;
};
