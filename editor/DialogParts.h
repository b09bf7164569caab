/* DialogParts.h - what the editor's dialogs make alike: buttons, texts, the close box, the way back to the main window */
#pragma once

#include <QString>
#include <Qt>

#include <string>

class QPushButton;
class TEdraneWin;

namespace edrane_window {

/* A dialog's frame with its title and the close box only. */
constexpr Qt::WindowFlags CloseBoxOnly =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

/* A UTF-8 text as Qt's. */
inline QString qs(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

/* A push button with its object name and caption, never the default by
   itself taking the focus. */
QPushButton *dialogButton(const char *name, const char *caption, int minimumWidth = 90);

/* A dialog that changed messages or restrictions is left: the main
   window's list and the window are enabled again (the selection list is
   freed), and the window comes to the front. */
void returnToMainWindow(TEdraneWin &main);

} // namespace edrane_window
