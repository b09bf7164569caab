/* QtEdraneDialogs.cpp - file-open dialog and message boxes */
#include "QtEdraneDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

QString qtFilters(const std::string &filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // The filter alternates a description and its patterns separated by '|'. A last description
    // with no pattern part fails i + 1 < size and is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        // Anything from the first '(' on is cut, so the pattern list built here replaces the
        // parenthesised text, e.g. "Text (*.txt)|*.txt;*.log" gives "Text (*.txt *.log)".
        if (paren >= 0)
            description = description.left(paren);
        QStringList patterns;
        for (QString pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
        }
        filters << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> QtEdraneDialogs::openFile(const std::string &filter)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFilters(filter));
    dialog.setDefaultSuffix(QStringLiteral("xlf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // encodeName turns the chosen path into the local 8-bit file name encoding for the
    // std::string.
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void QtEdraneDialogs::showMessage(const std::string &caption, const std::string &text)
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // CR LF becomes Qt's line break, and trailing breaks are chopped so the box has no empty last
    // lines.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    const QString title = QString::fromStdString(caption);
    // Only the caption "Warning" gets the warning icon; every other caption shows as critical.
    QMessageBox::Icon icon = caption == "Warning" ? QMessageBox::Warning : QMessageBox::Critical;
    QMessageBox box(icon, title, shown, QMessageBox::Ok, m_parent);
    box.exec();
}
