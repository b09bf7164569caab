/* Dirlist.h - the target directory dialog "Select Target Path" */
#pragma once

#include "DirDialog.h"

class TQuorlisWin1;

/* Shows the main window's directory dialog (QuorlisForm::dirForm); its OK
   shows the target path it filled in. */
class TDirForm : public desktop::DirDialog {
    Q_OBJECT
public:
    explicit TDirForm(TQuorlisWin1 &main);
};
