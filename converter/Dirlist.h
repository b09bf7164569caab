/* Dirlist.h - the directory dialog "Select Destination" */
#pragma once

#include "DirDialog.h"

class TXliffMainWin;

/* Shows the main window's directory dialog (XliffMainForm::dirForm); its
   OK shows the destination it filled in. */
class TDirForm : public desktop::DirDialog {
    Q_OBJECT
public:
    explicit TDirForm(TXliffMainWin &main);
};
