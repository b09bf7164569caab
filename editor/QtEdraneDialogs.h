/* QtEdraneDialogs.h - the editor's message boxes and file-open dialog, as Qt shows them */
#pragma once

#include "EdraneDialogs.h"

#include <QString>

class QWidget;

class QtEdraneDialogs : public edrane::EdraneDialogs {
public:
    /* The window the boxes and the dialog belong to. */
    void setParent(QWidget *parent) { m_parent = parent; }

    std::optional<std::string> openFile(const std::string &filter) override;
    void showMessage(const std::string &caption, const std::string &text) override;

private:
    QWidget *m_parent = nullptr;
};

/* "XLIFF Files (*.xlf)|*.xlf|All Files (*.*)| *.*" as Qt's filters:
   "XLIFF Files (*.xlf);;All Files (*)" (on this system every name
   matches *, while *.* wants a dot). */
QString qtFilters(const std::string &filter);
