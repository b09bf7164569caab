/* QtDialogs.h - the message boxes and file dialogs, as Qt shows them */
#pragma once

#include "QuorlisDialogs.h"

#include <QDialog>

class QPlainTextEdit;
class QWidget;

/* The "Status" box: the run's report in a read-only text that scrolls when
   it is long, and an OK button. */
class StatusBox : public QDialog {
    Q_OBJECT
public:
    StatusBox(const QString &text, QWidget *parent);
    QPlainTextEdit *text() const { return m_text; }

private:
    QPlainTextEdit *m_text;
};

class QtDialogs : public quorlis::QuorlisDialogs {
public:
    /* The window the boxes and dialogs belong to. */
    void setParent(QWidget *parent) { m_parent = parent; }

    std::vector<std::string> openSourceFiles(const std::string &filter) override;
    std::optional<std::string> openXliffFile(const std::string &filter) override;
    void showError(const std::string &text) override;
    bool askFileExist(const std::string &text) override;
    void showStatus(const std::string &text) override;
    void showException(const std::string &text) override;

private:
    QWidget *m_parent = nullptr;
};

/* "Source file|*.c;*.h" as Qt's filter: "Source file (*.c *.h)". */
QString qtFilter(const std::string &filter);
/* A message text as it is shown: CR LF as a line break, one trailing
   break dropped; bytes that are no UTF-8 shown as replacement characters. */
QString boxText(const std::string &text);
