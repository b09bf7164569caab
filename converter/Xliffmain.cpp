/* Xliffmain.cpp - Holvane's main window's widgets, bound to the form's values and handlers */
#include "Xliffmain.h"

#include "AccessibleNames.h"
#include "Dirlist.h"
#include "WindowKeys.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/* Milliseconds between two drawings of the log during a run. */
constexpr qint64 DrawInterval = 25;

QString qs(const std::string &s) { return QString::fromStdString(s); }

QLabel *label(const char *name, const char *caption)
{
    auto *l = new QLabel(QString::fromUtf8(caption));
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TXliffMainWin::TXliffMainWin(desktop::Dialogs &dialogs, const std::string &startDirectory, QWidget *parent)
    : QWidget(parent), m_form(dialogs, startDirectory)
{
    setObjectName(QStringLiteral("XliffMainWin"));
    setWindowTitle(QStringLiteral("Holvane Conversion Tool v2.2"));
    /* The program's main window, though made of plain widgets. */
    desktop::setAccessibleRole(*this, QAccessible::Window);

    /* The files, the destination and the labels; the list keeps its
       height and widens with the window. */
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    QLabel *mdbLabel = label("MdbLabel", "MDB file(s):");
    FileListBox = new QListWidget;
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setFixedHeight(FileListBox->fontMetrics().lineSpacing() * 5 + 2 * FileListBox->frameWidth() + 4);
    FileListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    desktop::nameAfterLabel(mdbLabel, FileListBox);
    QPushButton *browse1 = desktop::browseButton("BrowseBtn1", "Browse for the MDB files");
    connect(browse1, &QPushButton::clicked, this, &TXliffMainWin::BrowseBtn1Click);

    QLabel *destLabel = label("DestLabel", "Destination :");
    Destination = new QLineEdit;
    Destination->setObjectName(QStringLiteral("Destination"));
    desktop::nameAfterLabel(destLabel, Destination);
    connect(Destination, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_form.Destination.text = text.toStdString();
    });
    QPushButton *browse2 = desktop::browseButton("BrowseBtn2", "Browse for the destination directory");
    connect(browse2, &QPushButton::clicked, this, &TXliffMainWin::BrowseBtn2Click);

    NativeSetCBox = new QCheckBox(QStringLiteral("Native Settings"));
    NativeSetCBox->setObjectName(QStringLiteral("NativeSetCBox"));
    NativeSetCBox->setToolTip(QStringLiteral("MSG file will not be a deliverable file."));
    connect(NativeSetCBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            m_form.NativeSetCBox.checked = on;
    });
    QLabel *logLabel = label("LogLabel", "Log:");

    grid->addWidget(mdbLabel, 0, 0, 1, 2);
    grid->addWidget(FileListBox, 1, 0);
    grid->addWidget(browse1, 1, 1, Qt::AlignTop);
    grid->addWidget(destLabel, 2, 0, 1, 2);
    grid->addWidget(Destination, 3, 0);
    grid->addWidget(browse2, 3, 1);
    grid->addWidget(NativeSetCBox, 4, 0, 1, 2);
    grid->addWidget(logLabel, 5, 0, 1, 2);

    /* The log grows with the window and scrolls both ways; it is read
       with the mouse, not reached with the tab key. */
    auto *messagePanel = new QFrame;
    messagePanel->setObjectName(QStringLiteral("MessagePanel"));
    messagePanel->setFrameShape(QFrame::StyledPanel);
    auto *memoLayout = new QVBoxLayout(messagePanel);
    memoLayout->setContentsMargins(2, 2, 2, 2);
    MessageMemo = new QPlainTextEdit;
    MessageMemo->setObjectName(QStringLiteral("MessageMemo"));
    MessageMemo->setReadOnly(true);
    MessageMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MessageMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MessageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MessageMemo->setFocusPolicy(Qt::ClickFocus);
    memoLayout->addWidget(MessageMemo);
    desktop::nameAfterLabel(logLabel, MessageMemo);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *ok = button("OKBtn", "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TXliffMainWin::OKBtnClick);
    QPushButton *close = button("CloseBtn", "Close");
    connect(close, &QPushButton::clicked, this, &TXliffMainWin::CloseBtnClick);
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(messagePanel, 1);
    layout->addLayout(buttons);

    m_form.lineAdded = [this](const std::string &line) { showLine(line); };
    m_form.runStarting = [this] { refresh(); };
    m_dirForm = new TDirForm(*this);
    /* Return runs OK, the default button, as in a dialog. */
    desktop::giveWindowKeys(*this);
    refresh();
    resize(QSize(378, 389).expandedTo(minimumSizeHint()));
}

TXliffMainWin::~TXliffMainWin()
{
    /* The widgets go before the form they show, and without running a
       handler on the way. */
    m_showing = true;
    m_form.lineAdded = nullptr;
    m_form.runStarting = nullptr;
    delete m_dirForm;
    m_dirForm = nullptr;
}

void TXliffMainWin::refresh()
{
    m_showing = true;
    QStringList files;
    for (const std::string &file : m_form.FileListBox)
        files << qs(file);
    QStringList listed;
    for (int i = 0; i < FileListBox->count(); ++i)
        listed << FileListBox->item(i)->text();
    if (listed != files) {
        FileListBox->clear();
        FileListBox->addItems(files);
    }
    if (Destination->text() != qs(m_form.Destination.text))
        Destination->setText(qs(m_form.Destination.text));
    NativeSetCBox->setChecked(m_form.NativeSetCBox.checked);
    m_showing = false;
    if (m_dirForm)
        m_dirForm->refresh();
}

void TXliffMainWin::showLine(const std::string &line)
{
    MessageMemo->appendPlainText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    /* The run holds the window's thread, so the log is drawn here: at once
       when lines come slowly, every few hundredths of a second when they
       come fast (drawing each of thousands of warnings would take longer
       than the run). What is left is drawn when the run ends. */
    if (!m_lastDrawn.isValid() || m_lastDrawn.elapsed() >= DrawInterval) {
        MessageMemo->repaint();
        m_lastDrawn.start();
    }
}

void TXliffMainWin::FormCreate(const std::vector<std::string> &files)
{
    m_form.FormCreate(files);
    refresh();
}

void TXliffMainWin::BrowseBtn1Click()
{
    m_form.BrowseBtn1Click();
    refresh();
}

void TXliffMainWin::BrowseBtn2Click()
{
    m_form.BrowseBtn2Click();
    refresh();
}

void TXliffMainWin::OKBtnClick()
{
    m_form.OKBtnClick();
    refresh();
}

void TXliffMainWin::CloseBtnClick() { close(); }
