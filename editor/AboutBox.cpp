/* AboutBox.cpp - the About box, modeless */
#include "AboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

// Lays out the icon beside the name, title and description, with OK below; each widget gets an
// object name so that it can be found by that name.
TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // Not modal: the main window stays usable while the box is shown.
    setModal(false);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/edrane.png")).pixmap(64, 64));
    auto *name = new QLabel(QStringLiteral("<b>Edrane</b>"));
    name->setObjectName(QStringLiteral("ProductName"));
    auto *title = new QLabel(QStringLiteral("Message Editor for XLIFF file"));
    title->setObjectName(QStringLiteral("Comments"));
    auto *text = new QLabel(QStringLiteral(
        "Lists, sorts, filters and searches the messages of an XLIFF file of the message "
        "tool chain, and changes their notes, flags and length limits."));
    text->setObjectName(QStringLiteral("Description"));
    // Word wrap lets the long description fit within the fixed width set at the end.
    text->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setObjectName(QStringLiteral("OKButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *words = new QVBoxLayout;
    words->addWidget(name);
    words->addWidget(title);
    words->addSpacing(8);
    words->addWidget(text);
    auto *top = new QHBoxLayout;
    // Stretch 0 and top alignment keep the icon at its own size in the corner, while the words
    // take the rest with stretch 1.
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(words, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setFixedWidth(380);
}
