/* MsgedForm.h - the message dialog without its widgets: one message shown in full, its notes, flags and limit changed and saved */
#pragma once

#include <string>

namespace edrane {

class EdraneForm;
class TXlfList;
struct XlfMessage;

/* The values of the message dialog and its handlers. Multi-line texts
   hold their line breaks as CR LF, as the dialog's fields show them; the
   window turns them into its own line breaks and back.

   Fill shows the message the number label names; Save stores what the
   user may change (the parameter notes, the note, three flags and the
   length limit) into the message, shows its row again and writes the
   whole file. The source text, the translation, the number, the source
   file and the number of parameters are never changed. */
class MessageForm {
public:
    /* main: the main window, whose open list, selection list and rows the
       dialog uses. */
    explicit MessageForm(EdraneForm &main);

    std::string caption = "Message";
    /* The number label's text. */
    std::string MsgNum;
    std::string OrgText, TranText, SrcName, Params, Notes, LengthLimit, OrgLength, NumParam;
    bool NeedTran = false, LengthPreceed = false, InternalUse = false;
    /* The font character sets of OrgText and TranText. */
    int orgCharset = 0, tranCharset = 0;
    /* Set once the dialog is to close (after Save or Cancel). */
    bool closed = false;

    /* How many characters may be typed into Params and Notes. */
    static constexpr int MaxNoteLength = 400;

    /* The string type of the message: the caption, and which table the
       number is looked up in. */
    void SetType(char dataType);
    /* Shows the message in the fields. Returns 1; or 0, after a message
       box, when the open list has no such message. Texts that do not
       convert into the ANSI code page of their language bring a warning
       and are shown as they are. */
    int Fill();
    /* Stores the fields into the message and writes the file. Returns 1;
       0 when a text cannot be stored, the row cannot be shown again or
       the file cannot be written (that one after a message box). What was
       stored before a failure stays in memory, written with the next save
       that succeeds. */
    int Save();

    void SaveBtnClick();
    void CancelBtnClick();

private:
    XlfMessage *message() const;
    /* Whether a text converts into the ANSI code page of the source (or
       target) language; the converted text is left in m_work. */
    bool converts(std::string_view text, bool target);
    void warnUnless(bool converted, const char *what);
    /* A parameter note or note as the field shows it: emptyText when it
       is empty. */
    std::string noteForField(std::string_view stored, const char *emptyText, const char *what);
    /* A field's text as stored: empty for emptyText (in any case) or
       nothing. False when it is no text of the source language. */
    bool storedNote(const std::string &field, const char *emptyText, std::string &stored);

    EdraneForm &m_main;
    TXlfList *m_list;
    char m_type = 'S';
    std::string m_work;
};

} // namespace edrane
