/* Dirlist.cpp - the target directory dialog "Select Target Path" */
#include "Dirlist.h"

#include "QuorlisWin1.h"

TDirForm::TDirForm(TQuorlisWin1 &main)
    : DirDialog(main, main.form().dirForm, QStringLiteral("Select Target Path"), [&main] { main.refresh(); })
{
}
