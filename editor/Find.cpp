/* Find.cpp - the find window's widgets, its search shown while it runs, and the printing of its result */
#include "Find.h"

#include "AccessibleNames.h"
#include "DialogParts.h"
#include "EdraneWin.h"
#include "HelpTopics.h"
#include "WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

using edrane_window::qs;

namespace {

// The default chooser, used when no m_chooser is set: it shows the standard print dialog on the
// printer and returns true only when the dialog is accepted.
class QtPrintChooser : public PrintChooser {
public:
    bool choose(QPrinter &printer, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        return dialog.exec() == QDialog::Accepted;
    }
};

// All buttons of the find window are 80 pixels wide.
QPushButton *button(const char *name, const char *caption) { return edrane_window::dialogButton(name, caption, 80); }

} // namespace

// As a Qt::Window child of the main window, the find window is a separate top-level window that is
// destroyed together with the main window.
TFindWin::TFindWin(TEdraneWin &main) : QWidget(&main, Qt::Window), m_main(main), m_form(main.form())
{
    setObjectName(QStringLiteral("FindWin"));
    setWindowTitle(QStringLiteral("Find"));
    desktop::setAccessibleRole(*this, QAccessible::Dialog);
    auto *findLbl = new QLabel(QStringLiteral("Text to find:"));
    findLbl->setObjectName(QStringLiteral("FindLbl"));
    TextToFind = new QLineEdit;
    TextToFind->setObjectName(QStringLiteral("TextToFind"));
    desktop::nameAfterLabel(findLbl, TextToFind);

    auto *conditions = new QGroupBox(QStringLiteral("Conditions:"));
    conditions->setObjectName(QStringLiteral("ConditionsGBox"));
    MatchCaseCBox = new QCheckBox(QStringLiteral("Match case"));
    MatchCaseCBox->setObjectName(QStringLiteral("MatchCaseCBox"));
    MatchWholeCBox = new QCheckBox(QStringLiteral("Match whole words"));
    MatchWholeCBox->setObjectName(QStringLiteral("MatchWholeCBox"));
    auto *conditionsLayout = new QVBoxLayout(conditions);
    conditionsLayout->addWidget(MatchCaseCBox);
    conditionsLayout->addWidget(MatchWholeCBox);
    auto *scope = new QGroupBox(QStringLiteral("Scope:"));
    scope->setObjectName(QStringLiteral("ScopeGBox"));
    TextOnlyRBtn = new QRadioButton(QStringLiteral("Text Only"));
    TextOnlyRBtn->setObjectName(QStringLiteral("TextOnlyRBtn"));
    TextAndNoteRBtn = new QRadioButton(QStringLiteral("Text and Notes"));
    TextAndNoteRBtn->setObjectName(QStringLiteral("TextAndNoteRBtn"));
    auto *scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(TextOnlyRBtn);
    scopeLayout->addWidget(TextAndNoteRBtn);

    QPushButton *find = button("FindBtn", "&Find");
    QPushButton *close = button("CloseBtn", "&Close");
    QPushButton *help = button("HelpBtn", "&Help");
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &TFindWin::FindBtnClick);
    connect(close, &QPushButton::clicked, this, &TFindWin::CloseBtnClick);
    connect(help, &QPushButton::clicked, this, &TFindWin::HelpBtnClick);

    Bevel = new QFrame;
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    SrhResultLbl = new QLabel(QStringLiteral("Search Result:"));
    SrhResultLbl->setObjectName(QStringLiteral("SrhResultLbl"));
    ResultMemo = new QPlainTextEdit;
    ResultMemo->setObjectName(QStringLiteral("ResultMemo"));
    ResultMemo->setReadOnly(true);
    ResultMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ResultMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ResultMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ResultMemo->setFocusPolicy(Qt::ClickFocus); /* not a tab stop */
    /* The lines' columns are made of blanks: they line up in a fixed font. */
    ResultMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    desktop::nameAfterLabel(SrhResultLbl, ResultMemo);
    PrintBtn = button("PrintBtn", "&Print");
    connect(PrintBtn, &QPushButton::clicked, this, &TFindWin::PrintBtnClick);

    auto *upper = new QGridLayout;
    upper->addWidget(findLbl, 0, 0);
    upper->addWidget(TextToFind, 0, 1, 1, 2);
    upper->addWidget(conditions, 1, 0, 1, 2);
    upper->addWidget(scope, 1, 2);
    upper->setColumnStretch(1, 1);
    upper->setColumnStretch(2, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(close);
    buttons->addWidget(help);
    buttons->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(upper, 1);
    top->addLayout(buttons);
    auto *resultHead = new QHBoxLayout;
    resultHead->addWidget(SrhResultLbl);
    resultHead->addStretch();
    resultHead->addWidget(PrintBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Bevel);
    layout->addLayout(resultHead);
    layout->addWidget(ResultMemo, 1);

    /* Return is Find, the default button; Escape is Close; F1 is Help. */
    desktop::giveWindowKeys(*this, close, help);
    // Each result line the search adds calls showPending(false); the destructor clears this
    // callback so the form never calls into a destroyed window.
    m_form.entryAdded = [this] { showPending(false); };
    refresh();
    resize(406, edrane::FindForm::CollapsedHeight);
}

TFindWin::~TFindWin() { m_form.entryAdded = nullptr; }

void TFindWin::refresh()
{
    TextToFind->setText(qs(m_form.TextToFind));
    MatchCaseCBox->setChecked(m_form.MatchCase);
    MatchWholeCBox->setChecked(m_form.MatchWhole);
    (m_form.TextAndNotes ? TextAndNoteRBtn : TextOnlyRBtn)->setChecked(true);
    // The result area (bevel, label, memo, Print) is visible only while the form is expanded.
    for (QWidget *w : {static_cast<QWidget *>(Bevel), static_cast<QWidget *>(SrhResultLbl),
                       static_cast<QWidget *>(ResultMemo), static_cast<QWidget *>(PrintBtn)})
        w->setVisible(m_form.expanded);
    if (height() != m_form.height()) {
        // The minimum height is cleared first so that the resize can shrink the window to the
        // collapsed height.
        setMinimumHeight(0);
        resize(width(), m_form.height());
    }
}

QString TFindWin::resultText() const { return ResultMemo->toPlainText(); }

void TFindWin::showWindow()
{
    m_form.Show();
    show();
    raise();
    activateWindow();
}

// Draws the lines added since the last draw. Unless `now` is set, it returns when the last draw
// was under 50 ms ago. For example, 200 lines arriving within 30 ms are not drawn until a later
// call after 50 ms or the final call with `now`. The waiting lines go in with one append, and
// repaint paints at once rather than waiting for the event loop.
void TFindWin::showPending(bool now)
{
    if (!now && m_sinceDrawn.isValid() && m_sinceDrawn.elapsed() < 50)
        return;
    QString lines;
    for (; m_shown < m_form.result.size(); ++m_shown) {
        if (!lines.isEmpty())
            lines += QLatin1Char('\n');
        lines += qs(m_form.result[m_shown]);
    }
    if (!lines.isEmpty())
        ResultMemo->appendPlainText(lines);
    ResultMemo->repaint();
    m_sinceDrawn.start();
}

void TFindWin::FindBtnClick()
{
    // The widgets' settings are copied into the form before the search reads them.
    m_form.TextToFind = TextToFind->text().toStdString();
    m_form.MatchCase = MatchCaseCBox->isChecked();
    m_form.MatchWhole = MatchWholeCBox->isChecked();
    m_form.TextAndNotes = TextAndNoteRBtn->isChecked();
    ResultMemo->clear();
    m_shown = 0;
    m_form.expanded = true;
    refresh();
    // Invalidating the timer makes the first line found draw at once.
    m_sinceDrawn.invalidate();
    m_form.FindBtnClick();
    // The final draw shows the lines that arrived within the last 50 ms and were held back.
    showPending(true);
}

void TFindWin::CloseBtnClick()
{
    m_form.CloseBtnClick();
    ResultMemo->clear();
    m_shown = 0;
    refresh();
    hide();
}

void TFindWin::HelpBtnClick() { m_main.showHelp(edrane::HelpFindContext); }

// The close box only tells the form; unlike the Close button, it leaves the memo's lines in place.
void TFindWin::closeEvent(QCloseEvent *event)
{
    m_form.OnClose();
    event->accept();
}

void TFindWin::PrintBtnClick()
{
    QtPrintChooser qtChooser;
    QPrinter printer;
    printer.setDocName(QString::fromLatin1(edrane::FindForm::PrintJobName));
    if (!(m_chooser ? m_chooser : &qtChooser)->choose(printer, this))
        return;
    // The name is set again after the chooser returns, since the chooser gets the printer by
    // reference and the job must carry this name.
    printer.setDocName(QString::fromLatin1(edrane::FindForm::PrintJobName));

    /* The lines go through the work file and back, which makes the two
       lines of a hit in text and note two lines of the result. The file
       is private (0600) under a name no one can take first, and goes
       when this block ends. */
    {
        // QTemporaryFile replaces the XXXXXX with unique characters and removes the file when
        // `work` leaves the block.
        QTemporaryFile work(QDir::tempPath() + QStringLiteral("/Edran_Find-XXXXXX.txt"));
        if (work.open()) {
            std::string text;
            for (const std::string &line : m_form.ResultLines())
                text.append(line).append("\n");
            std::vector<std::string> lines;
            // If the write falls short or the flush or seek fails, the result and memo stay as
            // they were, and the memo's current text is still printed.
            if (work.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                work.flush() && work.seek(0)) {
                while (!work.atEnd()) {
                    QByteArray line = work.readLine();
                    if (line.endsWith('\n'))
                        line.chop(1);
                    lines.push_back(line.toStdString());
                }
                // The result becomes the lines read back, and the memo is rebuilt from them in a
                // single immediate draw.
                m_form.result = std::move(lines);
                ResultMemo->clear();
                m_shown = 0;
                showPending(true);
            }
        }
        // The memo is printed even when the work file could not be opened.
        ResultMemo->print(&printer);
    }
    // A printer left in the error state gets one message box.
    if (printer.printerState() == QPrinter::Error)
        m_main.form().dialogs().showMessage("Error Message", "The search result could not be printed.");
}
