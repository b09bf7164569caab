/* AccessibleNames.cpp - fields named after their labels, browse buttons named by what they browse for, roles of windows */
#include "AccessibleNames.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>

namespace desktop {

namespace {

const char RoleProperty[] = "desktopAccessibleRole";

/* Asked for each class of a widget, the most derived first: a widget
   given a role gets it whatever its class. */
QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void nameAfterLabel(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    /* The caption as read: a mnemonic's '&' is no letter, "&&" is one '&'. */
    const QString caption = label->text();
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i == caption.size())
            break;
        name += caption[i];
    }
    field->setAccessibleName(name);
}

QPushButton *browseButton(const char *objectName, const char *browsesFor)
{
    auto *button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    button->setAccessibleName(QString::fromUtf8(browsesFor));
    return button;
}

void setAccessibleRole(QWidget &widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
    widget.setProperty(RoleProperty, static_cast<int>(role));
}

} // namespace desktop
