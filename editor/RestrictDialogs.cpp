/* RestrictDialogs.cpp - the two restriction dialogs' widgets, bound to their forms' values and handlers */
#include "RestrictDialogs.h"

#include "AccessibleNames.h"
#include "DialogParts.h"
#include "EdraneWin.h"
#include "HelpTopics.h"
#include "WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using edrane_window::CloseBoxOnly;
using edrane_window::qs;

namespace {

QPushButton *button(const char *name, const char *caption) { return edrane_window::dialogButton(name, caption, 0); }

} // namespace

// Unlike the multi-flag dialog, no delete-on-close is set here, so the dialog and its form survive
// hide() and are reused at the next open().
TFRestDialog::TFRestDialog(TEdraneWin &main) : QDialog(&main, CloseBoxOnly), m_main(main), m_form(main.form())
{
    setObjectName(QStringLiteral("FRestDialog"));
    setWindowTitle(QStringLiteral("File Restrictions"));
    auto *bevel = new QFrame;
    bevel->setObjectName(QStringLiteral("FRestBevel"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    FRestList = new QTreeWidget;
    FRestList->setObjectName(QStringLiteral("FRestList"));
    FRestList->setAccessibleName(QStringLiteral("Source Files"));
    FRestList->setColumnCount(2);
    FRestList->setHeaderLabels({QStringLiteral("Source Files"), QStringLiteral("Status")});
    FRestList->setColumnWidth(0, 100);
    FRestList->setColumnWidth(1, 150);
    FRestList->setRootIsDecorated(false);
    // Extended selection lets Include and Exclude change many rows in one click.
    FRestList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FRestList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing is off, so a status can only change through the Include and Exclude buttons.
    FRestList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Unclickable headers keep the user from sorting the view, so top-level item i stays
    // m_form.rows[i]. selectedRows and the button handlers index the form's rows with those
    // positions.
    FRestList->header()->setSectionsClickable(false);
    auto *inside = new QVBoxLayout(bevel);
    inside->addWidget(FRestList);

    QPushButton *include = button("IncludeBtn", "Include");
    QPushButton *exclude = button("ExcludeBtn", "Exclude");
    QPushButton *ok = button("OKBtn", "OK");
    QPushButton *cancel = button("CancelBtn", "Cancel");
    QPushButton *help = button("HelpBtn", "Help");
    ok->setDefault(true);
    connect(include, &QPushButton::clicked, this, &TFRestDialog::IncludeBtnClick);
    connect(exclude, &QPushButton::clicked, this, &TFRestDialog::ExcludeBtnClick);
    connect(ok, &QPushButton::clicked, this, &TFRestDialog::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TFRestDialog::CancelBtnClick);
    connect(help, &QPushButton::clicked, this, &TFRestDialog::HelpBtnClick);
    auto *buttons = new QGridLayout;
    buttons->addWidget(include, 0, 0);
    buttons->addWidget(exclude, 0, 1);
    buttons->addWidget(ok, 1, 0);
    buttons->addWidget(cancel, 1, 1);
    buttons->addWidget(help, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bevel, 1);
    layout->addLayout(buttons);
    desktop::giveWindowKeys(*this, cancel, help);
    resize(332, 310);
}

void TFRestDialog::showRows()
{
    // All items are rebuilt in the form's row order, which keeps the view index equal to the rows
    // index.
    FRestList->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(static_cast<qsizetype>(m_form.rows.size()));
    for (const edrane::FileRow &row : m_form.rows)
        items << new QTreeWidgetItem(QStringList{qs(row.name), qs(row.status)});
    FRestList->addTopLevelItems(items);
}

void TFRestDialog::open()
{
    // The form rebuilds its rows from the main window's nodes before they are shown, so the list
    // starts from the stored states.
    m_form.Open();
    showRows();
    show();
    raise();
    activateWindow();
}

std::vector<int> TFRestDialog::selectedRows() const
{
    std::vector<int> rows;
    for (QTreeWidgetItem *item : FRestList->selectedItems())
        rows.push_back(FRestList->indexOfTopLevelItem(item));
    // selectedItems comes in selection order, so the indexes are sorted to give rows top to
    // bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFRestDialog::IncludeBtnClick()
{
    const std::vector<int> rows = selectedRows();
    // The form changes only the status of the selected rows. Just those items' Status column is
    // rewritten instead of rebuilding the list, which keeps the selection.
    m_form.IncludeBtnClick(rows);
    for (int row : rows)
        FRestList->topLevelItem(row)->setText(1, qs(m_form.rows[static_cast<size_t>(row)].status));
}

void TFRestDialog::ExcludeBtnClick()
{
    const std::vector<int> rows = selectedRows();
    m_form.ExcludeBtnClick(rows);
    for (int row : rows)
        FRestList->topLevelItem(row)->setText(1, qs(m_form.rows[static_cast<size_t>(row)].status));
}

// The main window is refreshed first. If the form is still visible, OK failed to rebuild the
// message list and the dialog stays up with its pending rows.
void TFRestDialog::follow()
{
    m_main.refresh();
    if (m_form.visible)
        return;
    // After Cancel the form has restored its rows from the nodes, and showing them again drops the
    // statuses the user had not confirmed.
    showRows();
    hide();
    m_main.activateWindow();
}

void TFRestDialog::OKBtnClick()
{
    m_form.OKBtnClick();
    follow();
}

void TFRestDialog::CancelBtnClick()
{
    m_form.CancelBtnClick();
    follow();
}

void TFRestDialog::HelpBtnClick() { m_main.showHelp(edrane::HelpFileRestrictionsContext); }

void TFRestDialog::closeEvent(QCloseEvent *event)
{
    // The close box acts as Cancel while the form is open. Accepting the event only hides the
    // dialog, because it is not deleted on close.
    m_form.OnCloseEvent();
    follow();
    event->accept();
}

TARestDialog::TARestDialog(TEdraneWin &main) : QDialog(&main, CloseBoxOnly), m_main(main), m_form(main.form())
{
    using edrane::AttributeRestrictionForm;
    setObjectName(QStringLiteral("ARestDialog"));
    setWindowTitle(QStringLiteral("Message Attribute Restrictions"));
    CString = new QCheckBox(QStringLiteral("Include &C strings"));
    CString->setObjectName(QStringLiteral("CString"));
    MsgLib = new QCheckBox(QStringLiteral("Include &MsgLib messages"));
    MsgLib->setObjectName(QStringLiteral("MsgLib"));

    // Names and label names follow the order of ListLabels, so index i of the lists, m_lists and
    // m_form.lists all mean the same flag.
    const char *names[AttributeRestrictionForm::ListCount] = {"Trans", "Length", "HasTran", "Note", "Param", "Internal"};
    const char *labels[AttributeRestrictionForm::ListCount] = {"TransLabel", "LengthLabel", "HasTranLabel",
                                                              "NoteLabel",  "ParamLabel",  "InternalLabel"};
    auto *grid = new QGridLayout;
    grid->addWidget(CString, 0, 0, 1, 2);
    grid->addWidget(MsgLib, 1, 0, 1, 2);
    for (int i = 0; i < AttributeRestrictionForm::ListCount; ++i) {
        auto *list = new QComboBox;
        list->setObjectName(QString::fromLatin1(names[i]));
        // Items are added in Items order, so a combo index is the position of its letter in the
        // form's letter table.
        for (const std::string &item : AttributeRestrictionForm::Items)
            list->addItem(qs(item));
        auto *label = new QLabel(QString::fromUtf8(AttributeRestrictionForm::ListLabels[i]));
        label->setObjectName(QString::fromLatin1(labels[i]));
        desktop::nameAfterLabel(label, list);
        grid->addWidget(label, 2 + i, 0);
        grid->addWidget(list, 2 + i, 1);
        // The combos are kept by index so open() and OK can copy m_form.lists[i] to and from them.
        m_lists[i] = list;
    }
    Mini = new QLineEdit;
    Mini->setObjectName(QStringLiteral("Mini"));
    Maxi = new QLineEdit;
    Maxi->setObjectName(QStringLiteral("Maxi"));
    auto *minLabel = new QLabel(QStringLiteral("Minimum parameters:"));
    minLabel->setObjectName(QStringLiteral("MinLabel"));
    auto *maxLabel = new QLabel(QStringLiteral("Maximum parameters:"));
    maxLabel->setObjectName(QStringLiteral("MaxLabel"));
    for (auto [label, field] : {std::pair{minLabel, Mini}, std::pair{maxLabel, Maxi}}) {
        // Both count fields take at most CountLength characters.
        field->setMaxLength(AttributeRestrictionForm::CountLength);
        field->setMaximumWidth(80);
        desktop::nameAfterLabel(label, field);
    }
    grid->addWidget(minLabel, 8, 0);
    grid->addWidget(Mini, 8, 1, Qt::AlignLeft);
    grid->addWidget(maxLabel, 9, 0);
    grid->addWidget(Maxi, 9, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    QPushButton *ok = button("OKBtn", "OK");
    QPushButton *cancel = button("CancelBtn", "Cancel");
    QPushButton *help = button("HelpBtn", "Help");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TARestDialog::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TARestDialog::CancelBtnClick);
    connect(help, &QPushButton::clicked, this, &TARestDialog::HelpBtnClick);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {ok, cancel, help}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    desktop::giveWindowKeys(*this, cancel, help);
    setFixedSize(466, 355);
}

void TARestDialog::open()
{
    // LoadFromState fills the form from the main window's restrictions before the controls copy
    // it.
    m_form.LoadFromState();
    CString->setChecked(m_form.CString);
    MsgLib->setChecked(m_form.MsgLib);
    for (int i = 0; i < edrane::AttributeRestrictionForm::ListCount; ++i)
        m_lists[i]->setCurrentIndex(m_form.lists[i]);
    Mini->setText(qs(m_form.Mini));
    Maxi->setText(qs(m_form.Maxi));
    show();
    raise();
    activateWindow();
}

void TARestDialog::follow()
{
    m_main.refresh();
    if (m_form.visible)
        return;
    hide();
    m_main.activateWindow();
}

void TARestDialog::OKBtnClick()
{
    m_form.CString = CString->isChecked();
    m_form.MsgLib = MsgLib->isChecked();
    for (int i = 0; i < edrane::AttributeRestrictionForm::ListCount; ++i)
        m_form.lists[i] = m_lists[i]->currentIndex();
    // The raw text is handed over; the form reads only its leading number when it stores the
    // counts.
    m_form.Mini = Mini->text().toStdString();
    m_form.Maxi = Maxi->text().toStdString();
    // The form stores the restrictions and rebuilds the list only when something changed, then
    // follow hides the dialog unless that rebuild failed.
    m_form.OKBtnClick();
    follow();
}

void TARestDialog::CancelBtnClick()
{
    m_form.CancelBtnClick();
    follow();
}

void TARestDialog::HelpBtnClick() { m_main.showHelp(edrane::HelpAttributeRestrictionsContext); }

void TARestDialog::closeEvent(QCloseEvent *event)
{
    // The close box is handled as Cancel. The form stores nothing, because values reach the
    // restrictions only through OK.
    m_form.OnCloseEvent();
    follow();
    event->accept();
}
