/* AccessibleNames.cpp - fields named after their labels, for screen readers */
#include "AccessibleNames.h"

#include <QLabel>

namespace desktop {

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

} // namespace desktop
