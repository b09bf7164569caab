/* QtDialogs.h - the message boxes and file dialogs, as Qt shows them */
#pragma once

#include "Dialogs.h"

#include <QDialog>

class QPlainTextEdit;
class QWidget;

namespace desktop {

/* A run's report box: the text, read-only, scrolling when it is long, and
   an OK button, which has the focus. Screen readers meet it as a message
   box: an alert whose description is the text. */
class StatusBox : public QDialog {
    Q_OBJECT
public:
    StatusBox(const QString &caption, const QString &text, QWidget *parent);
    QPlainTextEdit *text() const { return m_text; }

private:
    QPlainTextEdit *m_text;
};

class QtDialogs : public Dialogs {
public:
    /* The window the boxes and dialogs belong to. */
    void setParent(QWidget *parent) { m_parent = parent; }

    std::vector<std::string> openFiles(const std::string &filter) override;
    std::optional<std::string> openFile(const std::string &filter) override;
    void showMessage(const std::string &caption, const std::string &text) override;
    bool askYesNo(const std::string &caption, const std::string &text) override;
    void showReport(const std::string &caption, const std::string &text) override;
    /* A box captioned with the application's name. */
    void showException(const std::string &text) override;

private:
    QWidget *m_parent = nullptr;
};

/* "Source file|*.c;*.h" as Qt's filter: "Source file (*.c *.h)"; several
   pairs of description and patterns become several filters ("XLIFF Files
   (*.xlf)|*.xlf|All Files (*.*)| *.*" gives "XLIFF Files (*.xlf);;All
   Files (*)": here every name matches *, while *.* wants a dot). Qt's
   dialog tells letter case apart, so a pattern in capitals is followed by
   its form in small letters: "*.MDB" matches "msgs.mdb" too. */
QString qtFilter(const std::string &filter);
/* A message text as it is shown: CR LF as a line break, one trailing
   break dropped; bytes that are no UTF-8 shown as replacement characters. */
QString boxText(const std::string &text);

} // namespace desktop
