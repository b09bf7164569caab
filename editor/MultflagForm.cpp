/* MultflagForm.cpp - the selected messages' flags changed together, the file written once */
#include "MultflagForm.h"

#include "EdraneForm.h"

namespace edrane {

const std::vector<std::string> MultiFlagForm::Items = {"Unchanged", "Yes", "No"};

MultiFlagForm::MultiFlagForm(EdraneForm &main) : m_main(main) {}

namespace {

void apply(int item, int &flag)
{
    if (item == MultiFlagForm::Yes)
        flag = 1;
    else if (item == MultiFlagForm::No)
        flag = 0;
}

} // namespace

bool MultiFlagForm::update()
{
    TXlfList *list = m_main.list();
    if (!list)
        return false;
    /* Many rows change at once: a text that does not convert for display
       is counted, and said once, as a fill says it. */
    EdraneForm::ConversionFailures failures;
    for (const SelectedMessage &selected : m_main.selection()) {
        XlfMessage *m = list->FindMessage(selected.dataType, selected.msgNum);
        if (!m) {
            m_main.WarnConversions(failures);
            m_main.dialogs().showMessage("Error Message", "Error in Reading a message.");
            return false;
        }
        apply(Trans, m->translate);
        apply(LenPrec, m->lengthPreceded);
        apply(Internal, m->internalOnly);
        if (!m_main.UpdateRow(*m, selected.row, &failures)) {
            m_main.WarnConversions(failures);
            return false;
        }
    }
    m_main.WarnConversions(failures);
    if (!list->Save()) {
        m_main.dialogs().showMessage("Error Message", "Error in Reading a message.");
        return false;
    }
    return true;
}

void MultiFlagForm::SaveBtnClick()
{
    if (!update())
        m_main.dialogs().showMessage("Error Message", "Some problem occurred while updating new flags.");
    m_main.SortRows();
    closed = true;
}

} // namespace edrane
