/* Msged.cpp - the message dialog's widgets, bound to its form's values and handlers */
#include "Msged.h"

#include "AccessibleNames.h"
#include "DialogParts.h"
#include "EdraneWin.h"
#include "HelpTopics.h"
#include "WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using edrane_window::qs;

namespace {

// Multi-line field: no line wrapping, and both scroll bars are always shown; the name becomes the
// widget's object name.
QPlainTextEdit *multiLine(const char *name, bool readOnly)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

QLineEdit *oneLine(const char *name, bool readOnly)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    // A read-only one-line field takes focus only by a click.
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus); /* not a tab stop */
    return edit;
}

QLabel *label(const char *name, const char *caption, QWidget *field)
{
    // Captions are read as UTF-8 and object names as Latin-1.
    auto *l = new QLabel(QString::fromUtf8(caption));
    l->setObjectName(QString::fromLatin1(name));
    desktop::nameAfterLabel(l, field);
    return l;
}

} // namespace

TMsgMessageDialog::TMsgMessageDialog(TEdraneWin &main)
    : QDialog(&main, edrane_window::CloseBoxOnly),
      m_main(main), m_form(main.form())
{
    setObjectName(QStringLiteral("MsgMessageDialog"));
    // Every close deletes the dialog, so no pointer to it may be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs(m_form.caption));

    auto *numLabel = new QLabel(QStringLiteral("Message Number: "));
    numLabel->setObjectName(QStringLiteral("MsgNumLabel"));
    MsgNum = new QLabel;
    MsgNum->setObjectName(QStringLiteral("MsgNum"));
    /* Screen readers read the number as labelled by the caption before it. */
    numLabel->setBuddy(MsgNum);
    // Of these fields, the original text, translation, source name and the two counts are
    // read-only; Params, Notes and LengthLimit can be edited.
    OrgText = multiLine("OrgText", true);
    TranText = multiLine("TranText", true);
    SrcName = oneLine("SrcName", true);
    Params = multiLine("Params", false);
    Notes = multiLine("Notes", false);
    NeedTran = new QCheckBox(QStringLiteral("&Should be translated"));
    NeedTran->setObjectName(QStringLiteral("NeedTran"));
    LengthPreceed = new QCheckBox(QStringLiteral("&Length preceeded"));
    LengthPreceed->setObjectName(QStringLiteral("LengthPreceed"));
    InternalUse = new QCheckBox(QStringLiteral("&Internal use only"));
    InternalUse->setObjectName(QStringLiteral("InternalUse"));
    LengthLimit = oneLine("LengthLimit", false);
    OrgLength = oneLine("OrgLength", true);
    NumParam = oneLine("NumParam", true);
    for (QLineEdit *field : {LengthLimit, OrgLength, NumParam})
        field->setMaximumWidth(90);

    auto *grid = new QGridLayout;
    auto *number = new QHBoxLayout;
    number->addWidget(numLabel);
    number->addWidget(MsgNum);
    number->addStretch();
    grid->addLayout(number, 0, 0, 1, 2);
    grid->addWidget(label("OrgLabel", "Original Text:", OrgText), 1, 0, Qt::AlignTop);
    grid->addWidget(OrgText, 1, 1);
    grid->addWidget(label("TranLabel", "Translated Text:", TranText), 2, 0, Qt::AlignTop);
    grid->addWidget(TranText, 2, 1);
    grid->addWidget(label("SrcLabel", "Source:", SrcName), 3, 0);
    grid->addWidget(SrcName, 3, 1);
    grid->addWidget(label("ParmLabel", "&Params:", Params), 4, 0, Qt::AlignTop);
    grid->addWidget(Params, 4, 1);
    grid->addWidget(label("NoteLabel", "&Notes:", Notes), 5, 0, Qt::AlignTop);
    grid->addWidget(Notes, 5, 1);
    // The two texts in rows 1 and 2 take 3 parts of spare height each, the source line in row 3
    // none, and Params and Notes in rows 4 and 5 take 2 parts each.
    for (int row = 1; row <= 5; ++row)
        grid->setRowStretch(row, row == 3 ? 0 : row <= 2 ? 3 : 2);
    grid->setColumnStretch(1, 1);

    auto *flags = new QHBoxLayout;
    for (QCheckBox *box : {NeedTran, LengthPreceed, InternalUse})
        flags->addWidget(box);
    flags->addStretch();
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(label("LenLimit", "Length Li&mit:", LengthLimit));
    numbers->addWidget(LengthLimit);
    numbers->addSpacing(24);
    numbers->addWidget(label("OrgLen", "Original length:", OrgLength));
    numbers->addWidget(OrgLength);
    numbers->addSpacing(24);
    numbers->addWidget(label("NumParams", "Number of parameters:", NumParam));
    numbers->addWidget(NumParam);
    numbers->addStretch();

    QPushButton *save = edrane_window::dialogButton("SaveBtn", "Sa&ve");
    QPushButton *cancel = edrane_window::dialogButton("CancelBtn", "&Cancel");
    QPushButton *help = edrane_window::dialogButton("HelpBtn", "&Help");
    connect(save, &QPushButton::clicked, this, &TMsgMessageDialog::SaveBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TMsgMessageDialog::CancelBtnClick);
    connect(help, &QPushButton::clicked, this, &TMsgMessageDialog::HelpBtnClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {save, cancel, help})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(flags);
    layout->addLayout(numbers);
    layout->addLayout(buttons);
    // Each change to Params or Notes runs limitLength; its own removal sends textChanged again,
    // which then finds no excess.
    connect(Params, &QPlainTextEdit::textChanged, this, [this] { limitLength(Params); });
    connect(Notes, &QPlainTextEdit::textChanged, this, [this] { limitLength(Notes); });
    /* Tab leaves Params and Notes (Ctrl+Tab types a tab into them); Escape
       is Cancel; F1 is Help. */
    desktop::giveWindowKeys(*this, cancel, help);
    resize(775, 626);
}

TMsgMessageDialog::~TMsgMessageDialog() = default;

void TMsgMessageDialog::setMessage(char dataType, int msgNum)
{
    // SetType changes the caption only for 'M' and 'S', so any other type keeps the caption the
    // form had.
    m_form.SetType(dataType);
    // The number is kept as text; the form parses it back with LeadingNumber to find the message.
    m_form.MsgNum = std::to_string(msgNum);
    setWindowTitle(qs(m_form.caption));
    MsgNum->setText(qs(m_form.MsgNum));
}

void TMsgMessageDialog::showText(QPlainTextEdit *edit, const std::string &text)
{
    QString shown = qs(text);
    // Turning CR LF into LF makes each line break one character, as the length limit counts them.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    edit->setPlainText(shown);
    // The limit is the larger of MaxNoteLength and the shown length, so a longer stored text is
    // not cut when it is shown.
    edit->setProperty("lengthLimit", std::max<qsizetype>(edrane::MessageForm::MaxNoteLength, shown.size()));
}

bool TMsgMessageDialog::fill()
{
    // When the form finds no list or no message, no field is touched.
    if (!m_form.Fill())
        return false;
    showText(OrgText, m_form.OrgText);
    showText(TranText, m_form.TranText);
    showText(Params, m_form.Params);
    showText(Notes, m_form.Notes);
    SrcName->setText(qs(m_form.SrcName));
    NeedTran->setChecked(m_form.NeedTran);
    LengthPreceed->setChecked(m_form.LengthPreceed);
    InternalUse->setChecked(m_form.InternalUse);
    LengthLimit->setText(qs(m_form.LengthLimit));
    OrgLength->setText(qs(m_form.OrgLength));
    NumParam->setText(qs(m_form.NumParam));
    return true;
}

void TMsgMessageDialog::limitLength(QPlainTextEdit *edit)
{
    const qsizetype limit = edit->property("lengthLimit").toLongLong();
    // characterCount includes the document's closing paragraph separator, hence the minus one.
    // With a limit of 10 and 12 characters typed, excess is 2.
    const qsizetype excess = edit->document()->characterCount() - 1 - limit;
    // A field with no lengthLimit property reads as 0 and is never limited.
    if (limit <= 0 || excess <= 0)
        return;
    QTextCursor cursor = edit->textCursor();
    // The excess is removed backwards from the cursor, where the text was just typed or pasted.
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, static_cast<int>(excess));
    cursor.removeSelectedText();
}

std::string TMsgMessageDialog::fieldText(const QPlainTextEdit *edit)
{
    // toRawText keeps paragraph and line separators (U+2029, U+2028); both become LF, then CR LF,
    // and toStdString gives UTF-8.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}

void TMsgMessageDialog::SaveBtnClick()
{
    // Only the editable fields go back to the form; the read-only texts are not written.
    m_form.Params = fieldText(Params);
    m_form.Notes = fieldText(Notes);
    m_form.NeedTran = NeedTran->isChecked();
    m_form.LengthPreceed = LengthPreceed->isChecked();
    m_form.InternalUse = InternalUse->isChecked();
    // The limit is stored as typed; the form's Save reads "None" or a leading number.
    m_form.LengthLimit = LengthLimit->text().toStdString();
    // The form reports a failed save itself and marks itself closed, so the dialog closes either
    // way.
    m_form.SaveBtnClick();
    close();
}

void TMsgMessageDialog::CancelBtnClick()
{
    // Escape reaches here through reject, which closes the dialog too.
    m_form.CancelBtnClick();
    close();
}

void TMsgMessageDialog::HelpBtnClick() { m_main.showHelp(edrane::HelpMessageDialogContext); }

void TMsgMessageDialog::closeEvent(QCloseEvent *event)
{
    // Save, Cancel, Escape and the close box all end in a closeEvent; m_left makes sure the main
    // window is given back only once.
    if (!m_left) {
        m_left = true;
        edrane_window::returnToMainWindow(m_main);
    }
    event->accept();
}
