/* DirDialog.cpp - a directory dialog's widgets, bound to its logic */
#include "DirDialog.h"

#include "AccessibleNames.h"
#include "DirFormLogic.h"
#include "WindowKeys.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace desktop {

// The dialog is a child of the main window with the Qt::Window flag, so it is a window of its own
// that is deleted along with the main window.
DirDialog::DirDialog(QWidget &main, DirFormLogic &logic, const QString &caption,
                     std::function<void()> accepted)
    : QWidget(&main, Qt::Window), m_logic(logic), m_accepted(std::move(accepted))
{
    setObjectName(QStringLiteral("DirForm"));
    setWindowTitle(caption);
    setAccessibleRole(*this, QAccessible::Dialog);
    resize(350, 348);

    /* Directories only, the whole tree from the root: every directory a run
       may write into can be reached. There are no drives to choose. */
    m_dirs = new QFileSystemModel(this);
    // Dot and dot-dot entries are left out, so each row of the tree is a real subdirectory.
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirs->setRootPath(QStringLiteral("/"));

    auto *group = new QGroupBox(QStringLiteral("Destination Path:"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *groupLayout = new QVBoxLayout(group);
    auto *dirLabel = new QLabel(QStringLiteral("Directory:"));
    dirLabel->setObjectName(QStringLiteral("DirLabel"));
    DirListBox = new QTreeView;
    DirListBox->setObjectName(QStringLiteral("DirListBox"));
    DirListBox->setModel(m_dirs);
    DirListBox->setRootIndex(m_dirs->index(QStringLiteral("/")));
    DirListBox->setHeaderHidden(true);
    // Columns from 1 on are hidden, so only the name column is shown.
    for (int column = 1; column < m_dirs->columnCount(); ++column)
        DirListBox->hideColumn(column);
    nameAfterLabel(dirLabel, DirListBox);
    groupLayout->addWidget(dirLabel);
    groupLayout->addWidget(DirListBox);
    // While an entry is pending, each directory the model finishes reading gives showSelected
    // another try, because the entry only gets a valid index once the directories on its way have
    // been read.
    connect(m_dirs, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        if (m_pendingEntry.isEmpty())
            return;
        showSelected();
        /* The directories on the way are read first, the entry's own last. */
        if (QDir(path) == QDir(m_pendingEntry))
            m_pendingEntry.clear();
    });
    /* The model sorts a directory a moment after it has read it, which
       moves the entries: the selected one stays in view until the user
       moves in the list. */
    connect(m_dirs, &QFileSystemModel::layoutChanged, this, [this] {
        // m_showing marks this scroll as the dialog's own, so the expanded/collapsed handler below
        // leaves m_keepInView set.
        if (!m_keepInView)
            return;
        m_showing = true;
        DirListBox->scrollTo(DirListBox->currentIndex(), QAbstractItemView::PositionAtCenter);
        m_showing = false;
    });
    // Only an expand or collapse by the user stops the list from keeping the selected entry in
    // view.
    for (auto signal : {&QTreeView::expanded, &QTreeView::collapsed})
        connect(DirListBox, signal, this, [this] {
            if (!m_showing)
                m_keepInView = false;
        });
    // Moves with the keyboard go through the same handler as clicks. That handler ignores
    // setCurrentIndex calls made by showSelected, because those run with m_showing set.
    connect(DirListBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { DirListBoxClick(index); });
    connect(DirListBox, &QTreeView::clicked, this, &DirDialog::DirListBoxClick);
    connect(DirListBox, &QTreeView::doubleClicked, this, &DirDialog::DirListBoxDblClick);

    auto *destLabel = new QLabel(QStringLiteral("Selected Destination Directory:"));
    destLabel->setObjectName(QStringLiteral("DestDirLabel"));
    DestDir = new QLineEdit;
    DestDir->setObjectName(QStringLiteral("DestDir"));
    nameAfterLabel(destLabel, DestDir);
    // Without the m_showing guard, refresh's setText would be written straight back into the
    // logic.
    connect(DestDir, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_logic.DestDir.text = text.toStdString();
    });

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DirDialog::OKButtonClick);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, &DirDialog::CancelButtonClick);

    auto *grid = new QGridLayout(this);
    grid->addWidget(group, 0, 0, 3, 1);
    grid->addWidget(ok, 0, 1);
    grid->addWidget(cancel, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->addWidget(destLabel, 3, 0, 1, 2);
    grid->addWidget(DestDir, 4, 0);
    /* Return is OK; Escape is Cancel, as the close box is. */
    giveWindowKeys(*this, cancel);
}

DirDialog::~DirDialog()
{
    /* The list and its model go after this object: no handler of it may run. */
    m_dirs->disconnect(this);
    // Handlers are disconnected before the model and list are destroyed, so none of them can run
    // on a half-destroyed dialog.
    DirListBox->selectionModel()->disconnect(this);
    DirListBox->disconnect(this);
    DestDir->disconnect(this);
}

void DirDialog::refresh()
{
    m_showing = true;
    // The text is set only when it differs, so text being typed is not replaced and keeps its
    // cursor.
    if (DestDir->text().toStdString() != m_logic.DestDir.text)
        DestDir->setText(QString::fromStdString(m_logic.DestDir.text));
    m_showing = false;
    if (!m_logic.visible) {
        m_keepInView = false;
        hide();
        return;
    }
    // Each opening raises the logic's count, so a plain refresh of a dialog that is already open
    // does not reselect the entry or raise the window again. For example, a logic count of 2
    // against a shown count of 1 means it was opened again.
    if (m_openings != m_logic.openings) {
        m_openings = m_logic.openings;
        m_keepInView = true;
        /* The list opens its selected entry. */
        m_pendingEntry = QString::fromStdString(m_logic.selected);
        showSelected();
        show();
        raise();
        activateWindow();
    }
}

void DirDialog::showSelected()
{
    // The index is invalid until the model has read the entry's parent directories; the
    // directoryLoaded handler then calls this again.
    const QModelIndex selected = m_dirs->index(m_pendingEntry);
    if (!selected.isValid())
        return;
    m_showing = true;
    DirListBox->setCurrentIndex(selected);
    DirListBox->expand(selected);
    DirListBox->scrollTo(selected, QAbstractItemView::PositionAtCenter);
    m_showing = false;
}

void DirDialog::closeEvent(QCloseEvent *event)
{
    // The close box acts as Cancel, so the logic marks the dialog hidden.
    m_logic.CancelButtonClick();
    QWidget::closeEvent(event);
}

void DirDialog::DirListBoxClick(const QModelIndex &index)
{
    if (m_showing || !index.isValid())
        return;
    // Clearing the pending entry stops a directory that is read later from pulling the selection
    // back to the start directory.
    m_pendingEntry.clear();
    m_keepInView = false;
    // The path is encoded the way the platform names files, for the logic's std::string.
    m_logic.DirListBoxClick(QFile::encodeName(m_dirs->filePath(index)).toStdString());
    refresh();
}

void DirDialog::DirListBoxDblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_keepInView = false;
    m_logic.DirListBoxDblClick(QFile::encodeName(m_dirs->filePath(index)).toStdString());
    refresh();
}

void DirDialog::OKButtonClick()
{
    // The logic hands DestDir to its accept callback and hides the dialog. refresh then hides the
    // window, and m_accepted lets the main window show the new destination.
    m_logic.OKButtonClick();
    refresh();
    if (m_accepted)
        m_accepted();
}

void DirDialog::CancelButtonClick()
{
    m_logic.CancelButtonClick();
    refresh();
}

} // namespace desktop
