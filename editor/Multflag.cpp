/* Multflag.cpp - the multi-flag dialog's widgets, bound to its form's values and handlers */
#include "Multflag.h"

#include "AccessibleNames.h"
#include "DialogParts.h"
#include "EdraneWin.h"
#include "HelpTopics.h"
#include "WindowKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TMultiFlagDialog::TMultiFlagDialog(TEdraneWin &main)
    : QDialog(&main, edrane_window::CloseBoxOnly),
      m_main(main), m_form(main.form())
{
    setObjectName(QStringLiteral("MultiFlagDialog"));
    // The attribute destroys the dialog and its form on each close, so a fresh MultiFlagForm with
    // all lists at Unchanged is built for every opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Multiple Message Flags"));
    // The member is a reference to a pointer, so the assignment in the loop fills the dialog's own
    // Trans, LenPrec and Internal pointers.
    struct List {
        QComboBox *&list;
        const char *name, *labelName, *caption;
    };
    /* Alt+S is Save's: the first list answers to Alt+T. */
    const List lists[] = {{Trans, "Trans", "TransLabel", "Should be &translated:"},
                          {LenPrec, "LenPrec", "LengthLabel", "&Length preceeded:"},
                          {Internal, "Internal", "InternalLabel", "&Internal use only:"}};
    auto *grid = new QGridLayout;
    int row = 0;
    for (const List &l : lists) {
        l.list = new QComboBox;
        l.list->setObjectName(QString::fromLatin1(l.name));
        for (const std::string &item : edrane::MultiFlagForm::Items)
            l.list->addItem(QString::fromStdString(item));
        // Items are added in MultiFlagForm::Items order, so each combo index equals the form's
        // Item value: 0 Unchanged, 1 Yes, 2 No. Starting at Unchanged leaves a flag untouched
        // unless the user picks Yes or No.
        l.list->setCurrentIndex(edrane::MultiFlagForm::Unchanged);
        auto *label = new QLabel(QString::fromUtf8(l.caption));
        label->setObjectName(QString::fromLatin1(l.labelName));
        desktop::nameAfterLabel(label, l.list);
        grid->addWidget(label, row, 0);
        grid->addWidget(l.list, row++, 1);
    }
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::pair<const char *, const char *> captions[] = {
        {"SaveBtn", "&Save"}, {"CancelBtn", "&Cancel"}, {"HelpBtn", "&Help"}};
    // The handlers line up with the captions by index: made[0] is Save, made[1] is Cancel and
    // made[2] is Help, the order that giveWindowKeys and setDefault rely on.
    void (TMultiFlagDialog::*handlers[])() = {&TMultiFlagDialog::SaveBtnClick, &TMultiFlagDialog::CancelBtnClick,
                                               &TMultiFlagDialog::HelpBtnClick};
    QPushButton *made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = edrane_window::dialogButton(captions[i].first, captions[i].second);
        connect(made[i], &QPushButton::clicked, this, handlers[i]);
        buttons->addWidget(made[i]);
    }
    /* Return is Save; Escape is Cancel; F1 is Help. */
    made[0]->setDefault(true);
    desktop::giveWindowKeys(*this, made[1], made[2]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(349, 173);
}

void TMultiFlagDialog::SaveBtnClick()
{
    // The combo index is stored as is, because it already is the Item value that MultiFlagForm's
    // apply tests.
    m_form.Trans = Trans->currentIndex();
    m_form.LenPrec = LenPrec->currentIndex();
    m_form.Internal = Internal->currentIndex();
    // The form changes the messages, writes the file and sorts the rows before close() runs.
    // close() then triggers closeEvent and the deletion.
    m_form.SaveBtnClick();
    close();
}

void TMultiFlagDialog::CancelBtnClick()
{
    // Escape reaches this through reject(), so it does the same as the Cancel button.
    m_form.CancelBtnClick();
    close();
}

void TMultiFlagDialog::HelpBtnClick() { m_main.showHelp(edrane::HelpMultiFlagContext); }

void TMultiFlagDialog::closeEvent(QCloseEvent *event)
{
    // m_left makes returnToMainWindow run once, even if a second close event arrives while the
    // dialog is closing.
    if (!m_left) {
        m_left = true;
        edrane_window::returnToMainWindow(m_main);
    }
    event->accept();
}
