/* EditorDialogs.h - the main window's dialogs and find window, opened through its EditorWindows */
#pragma once

#include "EditorWindows.h"

#include <QPointer>

class TARestDialog;
class TEdraneWin;
class TFindWin;
class TFRestDialog;
class TMsgMessageDialog;
class TMultiFlagDialog;

/* Opens the real dialogs for the main window: a new message or
   multi-flag dialog for each opening, the two restriction dialogs and the
   find window made once, with the main window (they go with it).

       TEditorDialogs windows(win);
       win.setEditorWindows(&windows); */
class TEditorDialogs : public edrane::EditorWindows {
public:
    explicit TEditorDialogs(TEdraneWin &main);
    ~TEditorDialogs() override;

    bool openMessageDialog(const edrane::SelectedMessage &message) override;
    void openMultiFlagDialog() override;
    void openFileRestrictions() override;
    void openAttributeRestrictions() override;
    void openFind() override;

    TFRestDialog *fileRestrictions() const { return m_fileRestrictions; }
    TARestDialog *attributeRestrictions() const { return m_attributeRestrictions; }
    TFindWin *findWindow() const { return m_find; }
    /* The message or multi-flag dialog open now, if any. */
    TMsgMessageDialog *messageDialog() const;
    TMultiFlagDialog *multiFlagDialog() const;

private:
    TEdraneWin &m_main;
    TFRestDialog *m_fileRestrictions;
    TARestDialog *m_attributeRestrictions;
    TFindWin *m_find;
    QPointer<TMsgMessageDialog> m_message;
    QPointer<TMultiFlagDialog> m_multiFlag;
};
