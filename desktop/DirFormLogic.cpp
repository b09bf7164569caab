/* DirFormLogic.cpp - a directory dialog's opening, clicks, OK and Cancel */
#include "DirFormLogic.h"

namespace desktop {

// selected begins at the start directory; m_start is kept so that OpenAtStart can return to it at
// each opening.
DirFormLogic::DirFormLogic(std::string startDirectory, std::function<void(const std::string &)> accept,
                           Click click)
    : selected(startDirectory), m_start(std::move(startDirectory)), m_accept(std::move(accept)),
      m_click(click)
{
}

void DirFormLogic::Open()
{
    DestDir.text = selected;
    visible = true;
    // The count tells the dialog's widgets that a new opening happened, as opposed to a plain
    // refresh.
    ++openings;
}

void DirFormLogic::OpenAtStart()
{
    selected = m_start;
    Open();
}

void DirFormLogic::DirListBoxClick(const std::string &entry)
{
    // With Click::Chooses a single click works like a double click; otherwise single clicks change
    // nothing.
    if (m_click == Click::Chooses)
        DirListBoxDblClick(entry);
}

void DirFormLogic::DirListBoxDblClick(const std::string &entry)
{
    selected = entry;
    DestDir.text = entry;
}

void DirFormLogic::OKButtonClick()
{
    // The accept callback may be empty; the dialog is hidden either way.
    if (m_accept)
        m_accept(DestDir.text);
    visible = false;
}

void DirFormLogic::CancelButtonClick() { visible = false; }

} // namespace desktop
