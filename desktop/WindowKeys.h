/* WindowKeys.h - the keys a keyboard user expects of every window: Return, Escape, F1, F10, Tab out of a text */
#pragma once

class QAbstractButton;
class QWidget;

namespace desktop {

/* Gives the window, once its controls exist, what Qt gives a dialog and
   more, so that every window works by keyboard alone:

   - Return and Enter, where the control that has the focus does not take
     them itself (a multi-line text does: a new line), press the push
     button that has the focus, else the window's default button; also in
     a window that is no dialog;
   - Escape presses cancel (a dialog's Cancel or Close, which does what
     the close box does); without one a dialog is rejected, as Qt does;
   - F1 presses help, the window's own help;
   - F10 opens the first menu of the window's menu bar;
   - Tab and Shift+Tab leave every multi-line text of the window, and
     Ctrl+Tab types a tab into one that may be edited.

   cancel and help may be null: the window has none. The keys go with the
   window. */
void giveWindowKeys(QWidget &window, QAbstractButton *cancel = nullptr, QAbstractButton *help = nullptr);

} // namespace desktop
