/* EdraneWin.h - the editor's main window: the message list, its menus, buttons and status panels */
#pragma once

#include "EdraneForm.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class MessageModel;
class QAction;
class QLabel;
class QPushButton;
class QTableView;
class TAboutBox;
class THelpViewer;
class TStatusDialog;

/* The widgets show the values of an edrane::EdraneForm and hand every
   event to its handlers; after each one they show the values again.

   The message, multi-flag and restriction dialogs and the find window
   plug in through setEditorWindows(); until a set of them is given, an
   opening shows nothing and gives the window back at once. */
class TEdraneWin : public QMainWindow, private edrane::EditorWindows {
    Q_OBJECT
public:
    explicit TEdraneWin(desktop::Dialogs &dialogs, QWidget *parent = nullptr);
    ~TEdraneWin() override;

    edrane::EdraneForm &form() { return m_form; }
    void setEditorWindows(edrane::EditorWindows *windows) { m_windows = windows; }
    /* Shows the form's values in the widgets. */
    void refresh();

    /* Runs the start-up's second step: the file the command line names. */
    void startUp(int argc, const char *const *argv);
    /* The rows selected in the list, top to bottom. */
    std::vector<int> selectedRows() const;

    QTableView *msgList() const { return MsgList; }
    MessageModel *model() const { return m_model; }
    TStatusDialog *statusDialog() const { return m_status; }
    THelpViewer *helpViewer() const { return m_help; }
    TAboutBox *aboutBox() const { return m_about; }

    /* ---- Handlers ---- */
    void FileOpenClick();
    void FileCloseClick();
    void ProgExitClick();
    void SearchFindClick();
    void FRestrictClick();
    void ARestrictClick();
    void HelpOverviewClick();
    void MessageList1Click();
    void HelpAboutClick();
    void OKBtnClick();
    void MsgListDblClick();
    void ExitBtnClick();
    void HelpBtnClick();
    void OnColumnClick(int column);
    /* Shows a help context (0x50001 to 0x50007). */
    void showHelp(int context);

protected:
    void closeEvent(QCloseEvent *event) override;
    /* Return and Enter on the list open the selected rows, as a double
       click does. */
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool openMessageDialog(const edrane::SelectedMessage &message) override;
    void openMultiFlagDialog() override;
    void openFileRestrictions() override;
    void openAttributeRestrictions() override;
    void openFind() override;
    /* No dialog to show yet: the window is given back at once. */
    void nothingToShow();

    QAction *menuItem(QMenu *menu, const char *name, const edrane::Control &control,
                      void (TEdraneWin::*handler)());
    void createMenus();
    QWidget *createList();

    std::unique_ptr<TStatusDialog> m_statusOwner;
    TStatusDialog *m_status;
    edrane::EdraneForm m_form;
    edrane::EditorWindows *m_windows = nullptr;
    MessageModel *m_model = nullptr;
    QTableView *MsgList = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QLabel *m_panels[4] = {};
    std::vector<std::pair<QAction *, const edrane::Control *>> m_actions;
    THelpViewer *m_help = nullptr;
    TAboutBox *m_about = nullptr;
    bool m_closing = false;
};
