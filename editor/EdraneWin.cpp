/* EdraneWin.cpp - the main window's widgets, bound to the form's values and handlers */
#include "EdraneWin.h"

#include "AboutBox.h"
#include "HelpTopics.h"
#include "HelpViewer.h"
#include "MessageModel.h"
#include "Status.h"
#include "WindowKeys.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

/* The program's icon, kept in this library's resources. */
static void initResources() { Q_INIT_RESOURCE(edrane); }

namespace {

// Decodes the string's bytes as UTF-8 with an explicit length, so the text needs no terminator and
// is not cut at an embedded zero byte.
QString qs(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

// The form is built with this window as its editor windows and the status dialog as its fill
// progress; m_statusOwner and m_status are declared before m_form, so the dialog exists before the
// form gets a reference to it.
TEdraneWin::TEdraneWin(desktop::Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), m_statusOwner(std::make_unique<TStatusDialog>(this)), m_status(m_statusOwner.get()),
      m_form(dialogs, *this, *m_status)
{
    initResources();
    setObjectName(QStringLiteral("EdraneWin"));
    setWindowTitle(QStringLiteral("Message Editor for XLIFF file"));
    createMenus();
    // The list's model is bound to m_form here; the menus come first because refresh walks the
    // actions that createMenus records.
    setCentralWidget(createList());

    /* The four panels: the file, the product's name and version, the count. */
    const int widths[4] = {400, 200, 100, 150};
    const char *names[4] = {"FileNamePanel", "ProductNamePanel", "VersionPanel", "TotalMessagePanel"};
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    // Only the file panel stretches and has no upper width; the other three are held at their
    // widths, e.g. the version panel stays exactly 100 pixels however wide the window is.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(QString::fromLatin1(names[i]));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setMaximumWidth(i == 0 ? QWIDGETSIZE_MAX : widths[i]);
        bar->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    m_panels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_help = new THelpViewer(this);
    m_about = new TAboutBox(this);
    /* F1 is the Help button; F10 opens the menus. */
    desktop::giveWindowKeys(*this, nullptr, HelpBtn);
    // refresh runs last, once every menu action, the list and the panels exist, so the start-up
    // enabled states and panel texts are shown before the window first appears.
    resize(889, 637);
    refresh();
}

TEdraneWin::~TEdraneWin()
{
    /* The form lets go of the model before the widgets go. */
    m_form.observer = nullptr;
}

// Each action is paired with the form's Control by address, so refresh can later copy its enabled
// flag. The caption is read only once here; a later change to control.text is not shown. The
// pointers stay valid because m_form lives as long as the window.
QAction *TEdraneWin::menuItem(QMenu *menu, const char *name, const edrane::Control &control,
                              void (TEdraneWin::*handler)())
{
    QAction *action = menu->addAction(qs(control.text));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    m_actions.emplace_back(action, &control);
    return action;
}

// Object names follow the form's field names as they stand, e.g. "PorgExit".
void TEdraneWin::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    menuItem(file, "FileOpen", m_form.FileOpen, &TEdraneWin::FileOpenClick);
    menuItem(file, "FileClose", m_form.FileClose, &TEdraneWin::FileCloseClick);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    menuItem(file, "PorgExit", m_form.PorgExit, &TEdraneWin::ProgExitClick);
    QMenu *search = bar->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("Search1"));
    menuItem(search, "SearchFind", m_form.SearchFind, &TEdraneWin::SearchFindClick);
    QMenu *restrictions = bar->addMenu(QStringLiteral("&Restrictions"));
    restrictions->setObjectName(QStringLiteral("Restrictions1"));
    menuItem(restrictions, "FRestrict", m_form.FRestrict, &TEdraneWin::FRestrictClick);
    menuItem(restrictions, "ARestrict", m_form.ARestrict, &TEdraneWin::ARestrictClick);
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    menuItem(help, "HelpOverview", m_form.HelpOverview, &TEdraneWin::HelpOverviewClick);
    menuItem(help, "MessageList1", m_form.MessageList1, &TEdraneWin::MessageList1Click);
    help->addSeparator()->setObjectName(QStringLiteral("N2"));
    menuItem(help, "HelpAbout", m_form.HelpAbout, &TEdraneWin::HelpAboutClick);
}

QWidget *TEdraneWin::createList()
{
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *bevel = new QFrame;
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);

    MsgList = new QTableView;
    MsgList->setObjectName(QStringLiteral("MsgList"));
    MsgList->setAccessibleName(QStringLiteral("Message List"));
    m_model = new MessageModel(m_form, this);
    MsgList->setModel(m_model);
    MsgList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MsgList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MsgList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MsgList->setShowGrid(false);
    MsgList->setWordWrap(false);
    MsgList->setTabKeyNavigation(false);
    MsgList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    /* Rows of one height: the list never measures a row's contents. */
    QHeaderView *rows = MsgList->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed-height rows take the font's height plus 6 pixels; for a 16-pixel font every row is 22
    // pixels.
    rows->setDefaultSectionSize(MsgList->fontMetrics().height() + 6);
    QHeaderView *columns = MsgList->horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < edrane::ColumnCount; ++c)
        MsgList->setColumnWidth(c, MessageModel::Widths[c]);
    columns->setStretchLastSection(true);
    // A header click passes the column's index to the form, which decides whether to sort again.
    connect(columns, &QHeaderView::sectionClicked, this, &TEdraneWin::OnColumnClick);
    connect(MsgList, &QAbstractItemView::doubleClicked, this, &TEdraneWin::MsgListDblClick);
    // The filter turns Return and Enter on the list into an open (see eventFilter).
    MsgList->installEventFilter(this);
    layout->addWidget(MsgList, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &TEdraneWin::OKBtnClick);
    auto *exit = new QPushButton(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("ExitBtn"));
    connect(exit, &QPushButton::clicked, this, &TEdraneWin::ExitBtnClick);
    /* Alt+H is the Help menu's; the button answers to F1. */
    HelpBtn = new QPushButton(QStringLiteral("Help"));
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(HelpBtn, &QPushButton::clicked, this, &TEdraneWin::HelpBtnClick);
    for (QPushButton *button : {OKBtn, exit, HelpBtn}) {
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return central;
}

// Copies the form's values into the widgets: each recorded action's enabled flag, the list's
// enabled flag and the four panel texts. Menu captions are not updated here.
void TEdraneWin::refresh()
{
    for (const auto &[action, control] : m_actions)
        action->setEnabled(control->enabled);
    MsgList->setEnabled(m_form.MsgList.enabled);
    /* A dialog that changes messages or restrictions has the window to
       itself: everything but the dialogs' own windows is disabled. */
    centralWidget()->setEnabled(m_form.windowEnabled);
    // The menu bar is disabled along with the central widget, so no menu command can start while a
    // dialog holds the window.
    menuBar()->setEnabled(m_form.windowEnabled);
    for (int i = 0; i < 4; ++i)
        m_panels[i]->setText(qs(m_form.StatusBar[i].text));
}

void TEdraneWin::startUp(int argc, const char *const *argv)
{
    m_form.StartUp(argc, argv);
    refresh();
}

// The selection model reports rows in the order they were selected; sorting gives the form
// ascending row order. With whole-row selection each selected row appears once.
std::vector<int> TEdraneWin::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : MsgList->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TEdraneWin::FileOpenClick()
{
    m_form.FileOpenClick();
    refresh();
}

void TEdraneWin::FileCloseClick()
{
    m_form.FileCloseClick();
    refresh();
}

// The help viewer is closed first, then close() leads to closeEvent, which does the rest of the
// exit.
void TEdraneWin::ProgExitClick()
{
    m_help->close();
    close();
}

void TEdraneWin::ExitBtnClick() { close(); }

/* Every exit ends here, the close box's too: the window is hidden, the
   file closed, and the window goes, which ends the program; unless a
   fill is still drawing its progress. The window is hidden here, not
   before it is closed: a window closed while hidden does not end the
   program. */
void TEdraneWin::closeEvent(QCloseEvent *event)
{
    // Closing during a fill is refused; the user can close again once the fill is over.
    if (m_form.filling()) {
        event->ignore();
        return;
    }
    hide();
    // The form closes the open file, if there is one, while the window is already hidden.
    m_form.ExitBtnClick();
    m_help->close();
    m_about->close();
    refresh();
    event->accept();
}

void TEdraneWin::SearchFindClick()
{
    m_form.SearchFindClick();
    refresh();
}

void TEdraneWin::FRestrictClick()
{
    m_form.FRestrictClick();
    refresh();
}

void TEdraneWin::ARestrictClick()
{
    m_form.ARestrictClick();
    refresh();
}

void TEdraneWin::showHelp(int context) { m_help->showContext(context); }

void TEdraneWin::HelpOverviewClick() { showHelp(edrane::HelpOverviewContext); }

void TEdraneWin::MessageList1Click() { showHelp(edrane::HelpMessageListContext); }

void TEdraneWin::HelpBtnClick() { showHelp(edrane::HelpMessageListContext); }

// One About box is reused: it is shown without being modal and brought to the front.
void TEdraneWin::HelpAboutClick()
{
    m_about->show();
    m_about->raise();
}

void TEdraneWin::OKBtnClick()
{
    const std::vector<int> rows = selectedRows();
    // With nothing selected, OK and double click do nothing.
    if (rows.empty())
        return;
    // The rows were already copied into `rows`, so clearing the table's selection first loses
    // nothing the form needs.
    MsgList->clearSelection();
    m_form.OKBtnClick(rows);
    refresh();
}

void TEdraneWin::MsgListDblClick() { OKBtnClick(); }

bool TEdraneWin::eventFilter(QObject *watched, QEvent *event)
{
    // Only an unmodified Return or Enter opens rows. The keypad's Enter carries KeypadModifier,
    // which is masked out, so it counts; Shift+Return or Ctrl+Return goes on to the table.
    if (watched == MsgList && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            MsgListDblClick();
            // Consuming the key keeps the table from also acting on it.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TEdraneWin::OnColumnClick(int column)
{
    m_form.OnColumnClick(column);
    refresh();
}

// The give-back is deferred by a zero timer, so it runs only when control returns to the event
// loop, after the current handler and its refresh have finished. Then leaveDialog enables the
// window and frees the selection, and refresh shows it.
void TEdraneWin::nothingToShow()
{
    QTimer::singleShot(0, this, [this] {
        m_form.leaveDialog();
        refresh();
    });
}

// With no dialogs plugged in, the opening reports success and the window is given back through
// nothingToShow.
bool TEdraneWin::openMessageDialog(const edrane::SelectedMessage &message)
{
    if (m_windows)
        return m_windows->openMessageDialog(message);
    nothingToShow();
    return true;
}

void TEdraneWin::openMultiFlagDialog()
{
    if (m_windows)
        m_windows->openMultiFlagDialog();
    else
        nothingToShow();
}

void TEdraneWin::openFileRestrictions()
{
    if (m_windows)
        m_windows->openFileRestrictions();
    else
        nothingToShow();
}

void TEdraneWin::openAttributeRestrictions()
{
    if (m_windows)
        m_windows->openAttributeRestrictions();
    else
        nothingToShow();
}

// The find window is not one of the dialogs that disable the window, so without one there is
// nothing to give back.
void TEdraneWin::openFind()
{
    if (m_windows)
        m_windows->openFind();
}
