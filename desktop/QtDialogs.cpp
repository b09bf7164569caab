/* QtDialogs.cpp - the file dialogs, message boxes and the scrolling report box */
#include "QtDialogs.h"

#include "AccessibleNames.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace desktop {

// Splits the text at '|' and reads the parts in pairs of description and patterns; an odd last
// part is dropped. The header's example splits into four parts, so it becomes two filters.
QString qtFilter(const std::string &filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    // split always yields at least one part, so front() exists; a text without '|', or an empty
    // one, comes back as it is.
    if (parts.size() < 2)
        return parts.front();
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        /* A description may name its patterns itself: "XLIFF Files (*.xlf)". */
        QString description = parts[i];
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        // Only a parenthesis after the first character cuts the description: "XLIFF Files (*.xlf)"
        // becomes "XLIFF Files ", trimmed below, so the patterns are not named twice.
        if (paren > 0)
            description = description.left(paren);
        QStringList given;
        // Patterns are split at ';', empty pieces skipped and each trimmed, so " *.*" becomes
        // "*.*" and then "*".
        for (const QString &pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            given << (pattern.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : pattern.trimmed());
        QStringList patterns;
        for (const QString &pattern : given) {
            patterns << pattern;
            const QString small = pattern.toLower();
            // The small form is added only when it differs from the pattern and was not given
            // already: "*.MDB;*.mdb" stays two patterns.
            if (small != pattern && !given.contains(small))
                patterns << small;
        }
        filters << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString boxText(const std::string &text)
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only one trailing break is dropped: "a\n\n" is shown as "a" followed by an empty line.
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    return shown;
}

StatusBox::StatusBox(const QString &caption, const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StatusBox"));
    setWindowTitle(caption);
    /* A message box to a screen reader: an alert, read with its text, the
       focus on OK. The text can still be reached with Tab and read line
       by line. */
    setAccessibleRole(*this, QAccessible::AlertMessage);
    setAccessibleDescription(text);
    m_text = new QPlainTextEdit(text);
    m_text->setObjectName(QStringLiteral("StatusText"));
    m_text->setAccessibleName(caption);
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->viewport()->setAutoFillBackground(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    /* As large as the text, up to two thirds of the screen; beyond that
       the text scrolls. */
    const QFontMetrics metrics = m_text->fontMetrics();
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The width is that of the widest line in the text control's own font.
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Without a primary screen the limits come from 1024 by 768.
    const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableSize()
                                                      : QSize(1024, 768);
    // 30 pixels of room beyond the widest line, at least 300 and at most two thirds of the screen:
    // a 500-pixel line on a 1920-pixel-wide screen gives 530.
    const int textWidth = std::clamp(width + 30, 300, screen.width() * 2 / 3);
    // One line spacing per line plus 20, kept between 60 and two thirds of the screen's height; 3
    // lines of 16-pixel spacing give 68.
    const int textHeight = std::clamp(static_cast<int>(lines.size()) * metrics.lineSpacing() + 20, 60,
                                      screen.height() * 2 / 3);
    m_text->setMinimumWidth(textWidth);
    // The width is only a minimum, so the box may grow wider, while the height is fixed, so a
    // longer text scrolls inside it.
    m_text->setFixedHeight(textHeight);
}

std::vector<std::string> QtDialogs::openFiles(const std::string &filter)
{
    // A cancelled dialog gives an empty list and so an empty vector; each name is converted with
    // QFile::encodeName to the local file-name encoding.
    const QStringList files =
        QFileDialog::getOpenFileNames(m_parent, QString(), QString(), qtFilter(filter));
    std::vector<std::string> out;
    for (const QString &file : files)
        out.push_back(QFile::encodeName(file).toStdString());
    return out;
}

std::optional<std::string> QtDialogs::openFile(const std::string &filter)
{
    const QString file = QFileDialog::getOpenFileName(m_parent, QString(), QString(), qtFilter(filter));
    // The dialog returns an empty name when cancelled.
    if (file.isEmpty())
        return std::nullopt;
    return QFile::encodeName(file).toStdString();
}

void QtDialogs::showMessage(const std::string &caption, const std::string &text)
{
    // Only the exact caption "Warning" gets a warning box; "Error", "Error Message" and any other
    // caption get a critical one.
    if (caption == "Warning")
        QMessageBox::warning(m_parent, QString::fromStdString(caption), boxText(text));
    else
        QMessageBox::critical(m_parent, QString::fromStdString(caption), boxText(text));
}

bool QtDialogs::askYesNo(const std::string &caption, const std::string &text)
{
    // True only when Yes was pressed; any other way of closing the box gives false.
    return QMessageBox::question(m_parent, QString::fromStdString(caption), boxText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::showReport(const std::string &caption, const std::string &text)
{
    // The box lives on the stack, and exec blocks until OK or Escape closes it.
    StatusBox box(QString::fromStdString(caption), boxText(text), m_parent);
    box.exec();
}

void QtDialogs::showException(const std::string &text)
{
    QMessageBox::critical(m_parent, QApplication::applicationName(), boxText(text));
}

} // namespace desktop
