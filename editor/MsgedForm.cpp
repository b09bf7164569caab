/* MsgedForm.cpp - filling the message dialog from a message, and storing it back and writing the file

   Display and storage of the editable texts, for a note typed as two
   lines with a tab in the first:

       field:   "first\tline\r\nsecond"      (CR LF between the lines)
       stored:  "first\\tline\\nsecond"       (the escapes \t and \n)
       shown again: "first\\tline\\n\r\nsecond" (each \n escape ends a line) */
#include "MsgedForm.h"

#include "DialogText.h"
#include "EdraneForm.h"
#include "MessageCells.h"
#include "TXlfList.h"

#include <cstring>

namespace edrane {

MessageForm::MessageForm(EdraneForm &main) : m_main(main), m_list(main.list()) {}

void MessageForm::SetType(char dataType)
{
    m_type = dataType;
    if (dataType == 'M')
        caption = "Message Library Message";
    else if (dataType == 'S')
        caption = "C String Message";
}

XlfMessage *MessageForm::message() const
{
    return m_list ? m_list->FindMessage(m_type, LeadingNumber(MsgNum)) : nullptr;
}

bool MessageForm::converts(std::string_view text, bool target)
{
    m_work.assign(text);
    const bool ok = (target ? m_list->Utf8ToTargetAnsi(m_work.data()) : m_list->Utf8ToSourceAnsi(m_work.data())) != 0;
    if (ok)
        m_work.resize(std::strlen(m_work.c_str())); /* converted in place, never longer */
    return ok;
}

void MessageForm::warnUnless(bool converted, const char *what)
{
    if (!converted)
        m_main.dialogs().showMessage("Warning", std::string("UTF-8 to Ansi coversion for ") + what +
                                                    " failed.\nIt'll be displayed in UTF-8.");
}

std::string MessageForm::noteForField(std::string_view stored, const char *emptyText, const char *what)
{
    if (stored.empty())
        return emptyText;
    warnUnless(converts(stored, false), what);
    std::string shown;
    TXlfList::DisplayText(shown, stored);
    ReplaceAll(shown, "\n", "\r\n");
    ReplaceAll(shown, "\\r\\n", "\r\n");
    ReplaceAll(shown, "\\n", "\r\n");
    return shown;
}

int MessageForm::Fill()
{
    if (!m_list)
        return 0;
    orgCharset = m_list->SourceCharset();
    tranCharset = m_list->TargetCharset();
    XlfMessage *m = message();
    if (!m) {
        m_main.dialogs().showMessage("Error Message", "Error in reading message: #" + MsgNum);
        return 0;
    }
    SrcName = m->srcFile();

    /* The original text is shown in UTF-8 (the window shows every
       script); its length is counted in the bytes of the source
       language's code page when it converts, as the run-time string holds
       it: each \n escape one byte, each placeholder its specification. */
    const std::string_view source = ShownSource(*m);
    const bool converted = converts(source, false);
    warnUnless(converted, "the original text");
    std::string counted;
    TXlfList::DisplayText(counted, converted ? std::string_view(m_work) : source);
    TXlfList::DisplayText(OrgText, source);
    if (OrgText.find("\\n") != std::string::npos) {
        ReplaceAll(counted, "\\n", "\n");
        ReplaceAll(OrgText, "\\n", "\n");
        ReplaceAll(OrgText, "\n", "\\n\r\n");
    }
    OrgLength = std::to_string(counted.size());

    const std::string_view target = m->text(XlfText::Target);
    TranText.clear();
    if (!target.empty()) {
        const std::string_view shownTarget = m->lengthPreceded ? target.substr(LengthPrefixSize(target)) : target;
        warnUnless(converts(shownTarget, true), "the translated text");
        TXlfList::DisplayTarget(TranText, shownTarget);
        ReplaceAll(TranText, "\\n", "\\n\r\n");
    }

    Params = noteForField(m->text(XlfText::ParamsNotes), "Not given", "the parameter notes");
    Notes = noteForField(m->text(XlfText::Note), "None", "the notes");
    NeedTran = m->translate != 0;
    LengthPreceed = m->lengthPreceded != 0;
    InternalUse = m->internalOnly != 0;
    LengthLimit = m->maxBytes == 0 ? std::string("None") : std::to_string(m->maxBytes);
    NumParam = std::to_string(m->numParams);
    return 1;
}

bool MessageForm::storedNote(const std::string &field, const char *emptyText, std::string &stored)
{
    stored.clear();
    if (field.empty() || SameIgnoringCase(field, emptyText))
        return true;
    stored = field;
    ReplaceAll(stored, "\r\n", "\\n");
    ReplaceAll(stored, "\t", "\\t");
    /* The text is kept as typed (UTF-8); it must be a text of the source
       language, as one typed in its code page is. */
    return converts(stored, false);
}

int MessageForm::Save()
{
    if (!m_list)
        return 0;
    if (XlfMessage *m = message()) {
        std::string stored;
        if (!storedNote(Params, "Not given", stored) || !m_list->SetText(*m, XlfText::ParamsNotes, stored))
            return 0;
        if (!storedNote(Notes, "None", stored) || !m_list->SetText(*m, XlfText::Note, stored))
            return 0;
        m->translate = NeedTran ? 1 : 0;
        m->lengthPreceded = LengthPreceed ? 1 : 0;
        m->internalOnly = InternalUse ? 1 : 0;
        m->maxBytes = SameIgnoringCase(LengthLimit, "None") ? 0 : LeadingNumber(LengthLimit);
        const int row = m_main.selection().empty() ? -1 : m_main.selection().front().row;
        if (!m_main.UpdateRow(*m, row))
            return 0;
    }
    if (!m_list->Save()) {
        m_main.dialogs().showMessage("Error Message", "Error in Reading a message.");
        return 0;
    }
    return 1;
}

void MessageForm::SaveBtnClick()
{
    if (!Save())
        m_main.dialogs().showMessage("Error Message", "Error in saving Msg #" + MsgNum);
    closed = true;
}

void MessageForm::CancelBtnClick() { closed = true; }

} // namespace edrane
