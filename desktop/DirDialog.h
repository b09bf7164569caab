/* DirDialog.h - a directory dialog's widgets: the directory tree, the directory chosen, OK and Cancel */
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QTreeView;

namespace desktop {

class DirFormLogic;

/* Shows a DirFormLogic. It is a window of its own that does not block its
   main window, and goes with it. There are no drives to choose: the tree
   starts at the root, so every directory can be reached. */
class DirDialog : public QWidget {
    Q_OBJECT
public:
    /* accepted: called after OK has handed the directory to the main
       window's logic, so that the main window shows it. */
    DirDialog(QWidget &main, DirFormLogic &logic, const QString &caption, std::function<void()> accepted);
    ~DirDialog() override;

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

    DirFormLogic &m_logic;
    std::function<void()> m_accepted;
    QFileSystemModel *m_dirs = nullptr;
    QTreeView *DirListBox = nullptr;
    QLineEdit *DestDir = nullptr;
    int m_openings = 0;
    /* The entry to bring into view once its directory has been read (the
       list reads directories in the background). */
    QString m_pendingEntry;
    /* Whether the selected entry is kept in view while the list reads and
       sorts directories: from an opening until the user moves in it. */
    bool m_keepInView = false;
    bool m_showing = false;
};

} // namespace desktop
