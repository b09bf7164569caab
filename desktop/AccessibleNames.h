/* AccessibleNames.h - what screen readers say of controls and windows: fields named after their labels, browse buttons, roles */
#pragma once

#include <QAccessible>

class QLabel;
class QPushButton;
class QWidget;

namespace desktop {

/* Makes field the label's buddy, which tells screen readers which label a
   drop-down list has, and gives the field the label's text as its name:
   a list takes no name from its buddy, and an edit takes it only from a
   label beside it in the same frame (else the frame's title). */
void nameAfterLabel(QLabel *label, QWidget *field);

/* A "..." button, as narrow as its caption, named for screen readers by
   what it browses for ("Browse for the source files"): the caption
   alone would be read as "dot dot dot". */
QPushButton *browseButton(const char *objectName, const char *browsesFor);

/* The role screen readers are told for the widget in place of Qt's own:
   a window of plain widgets is a frame (QAccessible::Window) or a dialog,
   not a filler; a box that reports is an alert (QAccessible::AlertMessage),
   read with its description. Set it before the widget is first shown. */
void setAccessibleRole(QWidget &widget, QAccessible::Role role);

} // namespace desktop
