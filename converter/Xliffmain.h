/* Xliffmain.h - Holvane's main window: the MDB files, the destination, the log, OK and Close */
#pragma once

#include "XliffMainForm.h"

#include <QElapsedTimer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TDirForm;

/* The widgets show the values of a holvane::XliffMainForm and hand every
   event to its handlers. While a run goes on the window answers no input,
   but the log is drawn as its lines come. */
class TXliffMainWin : public QWidget {
    Q_OBJECT
public:
    /* startDirectory: the current directory, where the directory dialog
       starts. */
    TXliffMainWin(desktop::Dialogs &dialogs, const std::string &startDirectory, QWidget *parent = nullptr);
    ~TXliffMainWin() override;

    holvane::XliffMainForm &form() { return m_form; }
    TDirForm *dirForm() const { return m_dirForm; }
    /* Shows the form's values in the widgets. */
    void refresh();

    /* The files of the command line are listed and converted at once; the
       window stays open. */
    void FormCreate(const std::vector<std::string> &files);

private:
    void BrowseBtn1Click();
    void BrowseBtn2Click();
    void OKBtnClick();
    void CloseBtnClick();
    void showLine(const std::string &line);

    holvane::XliffMainForm m_form;
    bool m_showing = false;
    QListWidget *FileListBox = nullptr;
    QLineEdit *Destination = nullptr;
    QCheckBox *NativeSetCBox = nullptr;
    QPlainTextEdit *MessageMemo = nullptr;
    TDirForm *m_dirForm = nullptr;
    /* When the log was last drawn during a run. */
    QElapsedTimer m_lastDrawn;
};
