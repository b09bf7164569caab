/* EditorDialogs.cpp - making and showing the editor's dialogs for the main window */
#include "EditorDialogs.h"

#include "EdraneForm.h"
#include "EdraneWin.h"
#include "Find.h"
#include "Msged.h"
#include "Multflag.h"
#include "RestrictDialogs.h"

TEditorDialogs::TEditorDialogs(TEdraneWin &main)
    : m_main(main), m_fileRestrictions(new TFRestDialog(main)), m_attributeRestrictions(new TARestDialog(main)),
      m_find(new TFindWin(main))
{
}

/* The dialogs are the main window's children and go with it. */
TEditorDialogs::~TEditorDialogs() = default;

TMsgMessageDialog *TEditorDialogs::messageDialog() const { return m_message; }

TMultiFlagDialog *TEditorDialogs::multiFlagDialog() const { return m_multiFlag; }

bool TEditorDialogs::openMessageDialog(const edrane::SelectedMessage &message)
{
    // A new dialog is made each time; when fill fails it is deleted at once, and m_message keeps
    // whatever it held before.
    auto *dialog = new TMsgMessageDialog(m_main);
    dialog->setMessage(message.dataType, message.msgNum);
    if (!dialog->fill()) {
        delete dialog;
        return false;
    }
    // m_message is a QPointer, so it turns null by itself once the dialog is destroyed.
    m_message = dialog;
    // Centres the dialog over the main window's frame; rect() starts at the dialog's own origin,
    // so subtracting its centre makes the two centres meet.
    dialog->move(m_main.frameGeometry().center() - dialog->rect().center());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

void TEditorDialogs::openMultiFlagDialog()
{
    // The multi-flag dialog has no fill step that can fail, so it is always shown.
    auto *dialog = new TMultiFlagDialog(m_main);
    m_multiFlag = dialog;
    dialog->move(m_main.frameGeometry().center() - dialog->rect().center());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// The restriction dialogs and the find window are reused, not made again.
void TEditorDialogs::openFileRestrictions() { m_fileRestrictions->open(); }

void TEditorDialogs::openAttributeRestrictions() { m_attributeRestrictions->open(); }

void TEditorDialogs::openFind() { m_find->showWindow(); }
