/* DirFormLogic.h - a directory dialog's values and handlers, without its widgets */
#pragma once

#include "Control.h"

#include <functional>
#include <string>

namespace desktop {

/* The entry selected in the dialog's directory list, the directory it
   offers (DestDir, which the user may also type into), and whether it is
   shown. The dialog does not block its main window. */
class DirFormLogic {
public:
    enum class Click {
        Chooses,     /* a single click puts the entry into DestDir */
        OnlySelects, /* only a double click does */
    };
    /* accept: what OK does with the text of DestDir, taken as it stands
       (the directory need not exist). */
    DirFormLogic(std::string startDirectory, std::function<void(const std::string &)> accept,
                 Click click = Click::Chooses);

    Control DestDir;
    /* The list's selected entry; at first the start directory. */
    std::string selected;
    bool visible = false;
    /* Counts the openings, so that the window repeats its opening steps
       when the dialog is opened again while it is shown. */
    int openings = 0;

    /* The list opens its selected entry, DestDir takes its path, and the
       dialog is shown (again). */
    void Open();
    /* The same, the list first set back to the start directory. */
    void OpenAtStart();
    void DirListBoxClick(const std::string &entry);
    /* DestDir takes the entry; the window's list also opens it. */
    void DirListBoxDblClick(const std::string &entry);
    /* DestDir is handed on and the dialog hides. */
    void OKButtonClick();
    void CancelButtonClick();

    bool clickChooses() const { return m_click == Click::Chooses; }

private:
    std::string m_start;
    std::function<void(const std::string &)> m_accept;
    Click m_click;
};

} // namespace desktop
