/* Dirlist.h - the target directory dialog */
#pragma once

#include <QString>
#include <QWidget>

class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QTreeView;
class TQuorlisWin1;

namespace quorlis {
class DirFormLogic;
}

/* Shows the main window's quorlis::DirFormLogic: a directory tree, the
   directory chosen, OK and Cancel. It does not block the main window, and
   goes with it. */
class TDirForm : public QWidget {
    Q_OBJECT
public:
    explicit TDirForm(TQuorlisWin1 &main);
    ~TDirForm() override;

    /* Shows the dialog's values; opens and shows it when it was opened
       since the last time. */
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void DirListBoxClick(const QModelIndex &index);
    void DirListBoxDblClick(const QModelIndex &index);
    void OKButtonClick();
    void CancelButtonClick();
    void showSelected();

    TQuorlisWin1 &m_main;
    quorlis::DirFormLogic &m_logic;
    QFileSystemModel *m_dirs = nullptr;
    QTreeView *DirListBox = nullptr;
    QLineEdit *DestDir = nullptr;
    int m_openings = 0;
    /* The entry to bring into view once its directory has been read (the
       list reads directories in the background). */
    QString m_pendingEntry;
    bool m_showing = false;
};
