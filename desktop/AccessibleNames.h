/* AccessibleNames.h - fields named after their labels, for screen readers */
#pragma once

class QLabel;
class QWidget;

namespace desktop {

/* Makes field the label's buddy, which tells screen readers which label a
   drop-down list has, and gives the field the label's text as its name:
   a list takes no name from its buddy, and an edit takes it only from a
   label beside it in the same frame (else the frame's title). */
void nameAfterLabel(QLabel *label, QWidget *field);

} // namespace desktop
