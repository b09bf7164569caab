/* DialogParts.cpp - buttons of the editor's dialogs, and the way back to the main window */
#include "DialogParts.h"

#include "EdraneWin.h"

#include <QPushButton>

namespace edrane_window {

QPushButton *dialogButton(const char *name, const char *caption, int minimumWidth)
{
    auto *b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(minimumWidth);
    return b;
}

void returnToMainWindow(TEdraneWin &main)
{
    main.form().leaveDialog();
    main.refresh();
    main.activateWindow();
    main.raise();
}

} // namespace edrane_window
