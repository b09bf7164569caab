/* AnnouncedName.h - the label a screen reader announces for a control, read from Qt's accessibility tree */
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QWidget>

namespace desktop_test {

/* The control's accessible name. A drop-down list's name is its value on
   this platform, and screen readers read its label from the relation to
   the label that labels it: that label's name is given instead. */
inline QString announcedName(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return QStringLiteral("<no accessible interface>");
    if (iface->role() != QAccessible::ComboBox)
        return iface->text(QAccessible::Name);
    for (const auto &[other, relation] : iface->relations(QAccessible::Label))
        if (qobject_cast<QLabel *>(other->object()))
            return other->text(QAccessible::Name);
    return QString();
}

} // namespace desktop_test
