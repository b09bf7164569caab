/* Dirlist.cpp - the directory dialog "Select Destination" */
#include "Dirlist.h"

#include "Xliffmain.h"

TDirForm::TDirForm(TXliffMainWin &main)
    : DirDialog(main, main.form().dirForm, QStringLiteral("Select Destination"), [&main] { main.refresh(); })
{
}
