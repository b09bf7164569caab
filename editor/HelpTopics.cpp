/* HelpTopics.cpp - the pages of the editor's help */
#include "HelpTopics.h"

namespace edrane {

const std::vector<HelpTopic> &HelpTopics()
{
    // The overview must stay first, because HelpTopicOf falls back to the front entry. The
    // overview's links name each topic by its context number written in decimal, because the
    // viewer reads a link's fragment with toInt: "#327682" is 0x50002, that is 5 × 65536 + 2, the
    // Message List. If a number in HelpContext changes, its link must change too, or the click
    // shows the overview. The pages are HTML for a QTextBrowser, so a ">" in the text is written
    // "&gt;".
    static const std::vector<HelpTopic> topics = {
        {HelpOverviewContext, "Overview",
         "<h2>Message Editor for XLIFF file</h2>"
         "<p>Edrane opens one XLIFF file of the message tool chain at a time and lists its "
         "messages: their type, number, source file, flags, source text and note. You can "
         "sort the list by any column, hide messages by their source file or by their flags "
         "and parameters, search the texts and notes, and change what a developer may change "
         "about a message: its notes, its parameter notes, its three flags and its length "
         "limit. The source texts and translations are shown, never changed.</p>"
         "<p>Every change is written to the file as soon as you save it in a dialog; there is "
         "nothing to save when you close the file or leave the program. While the file is "
         "written, the earlier one is kept beside it with <tt>_OLD</tt> after its name, and "
         "removed once the new file is complete. When a file of that name is already there, "
         "the file is not written: move that file away and save again.</p>"
         "<p>Every window works by keyboard alone: <b>Tab</b> and <b>Shift+Tab</b> move from "
         "control to control, <b>Alt</b> and the underlined letter choose a control or menu, "
         "<b>Return</b> presses the default button, <b>Escape</b> is <b>Cancel</b> (in the "
         "find window <b>Close</b>), <b>F1</b> shows the help of the window and <b>F10</b> "
         "opens the menus.</p>"
         "<ul><li><a href=\"#327682\">Message List</a></li>"
         "<li><a href=\"#327683\">Find</a></li>"
         "<li><a href=\"#327684\">File Restrictions</a></li>"
         "<li><a href=\"#327685\">Attribute Restrictions</a></li>"
         "<li><a href=\"#327686\">Message dialog</a></li>"
         "<li><a href=\"#327687\">Multiple Message Flags</a></li></ul>"},
        {HelpMessageListContext, "Message List",
         "<h2>Message List</h2>"
         "<p>Open a file with <b>File &gt; Open</b>, or name it on the command line "
         "(<tt>edrane sample.xlf</tt>). The list shows one row for each message that passes "
         "the restrictions; the status bar shows the file, the product name and version from "
         "the file's header, and how many messages are listed.</p>"
         "<table border=\"0\" cellspacing=\"4\">"
         "<tr><td><b>Msg Type</b></td><td>S for a C string, M for a message-library message</td></tr>"
         "<tr><td><b>Msg Number</b></td><td>the message number</td></tr>"
         "<tr><td><b>Source File</b></td><td>the source file the message comes from</td></tr>"
         "<tr><td><b>Flags</b></td><td>T should be translated, L length preceded, X has been "
         "translated, N has notes, P parameters named, I internal use only; a dot where a flag "
         "is not set</td></tr>"
         "<tr><td><b>Text</b></td><td>the source text, each parameter shown as its format "
         "(<tt>%s</tt>)</td></tr>"
         "<tr><td><b>Notes</b></td><td>the developer's note</td></tr></table>"
         "<p>Click a column's caption to sort the rows by it: numbers by their value, every "
         "other column by the bytes of its text, so capitals come before small letters. The "
         "list stays sorted by that column when you open the next file.</p>"
         "<p>Select a row and press <b>OK</b> or <b>Return</b>, or double-click it, to see and "
         "change the message. Select several rows to set or clear a flag of all of them at once.</p>"},
        {HelpFindContext, "Find",
         "<h2>Find</h2>"
         "<p><b>Search &gt; Find</b> looks for a text in the rows the list shows, in the order "
         "they are shown: in the Text column alone, or in the Text and Notes columns. "
         "<b>Match case</b> tells capitals and small letters apart; <b>Match whole words</b> "
         "takes a text only where no letter, digit or underscore stands right before or after "
         "it. Each hit is listed with the message's type and number; <b>Print</b> prints the "
         "list.</p>"},
        {HelpFileRestrictionsContext, "File Restrictions",
         "<h2>File Restrictions</h2>"
         "<p><b>Restrictions &gt; File Restrictions</b> lists the source files of the listed "
         "messages. Select files and press <b>Exclude</b> to hide their messages, or "
         "<b>Include</b> to show them again; <b>OK</b> lists the messages of the included "
         "files, <b>Cancel</b> forgets the changes. A change of the attribute restrictions "
         "includes every file again.</p>"},
        {HelpAttributeRestrictionsContext, "Attribute Restrictions",
         "<h2>Attribute Restrictions</h2>"
         "<p><b>Restrictions &gt; Attribute Restictions</b> lists only the messages whose flags "
         "and number of parameters you choose. For each flag, <b>Exclude if TRUE</b> hides "
         "the messages that have it and <b>Exclude if FALSE</b> those that do not; "
         "<b>Ignore this flag</b> hides none. Messages with fewer parameters than the minimum "
         "or more than the maximum are hidden too. The restrictions go back to their defaults "
         "whenever a file is opened.</p>"},
        {HelpMessageDialogContext, "Message dialog",
         "<h2>Message dialog</h2>"
         "<p>The dialog shows one message in full: its source text, its translation, its "
         "source file and its number of parameters. You can change its parameter notes and "
         "note (a line break is stored as <tt>\\n</tt>; <b>Tab</b> moves on to the next "
         "control, <b>Ctrl+Tab</b> types a tab, stored as <tt>\\t</tt>), whether it should be "
         "translated, whether it is length preceded, whether it is for internal use only, and "
         "its length limit (<tt>None</tt> for none). <b>Save</b> writes the file at once; "
         "<b>Cancel</b> leaves the message as it was.</p>"},
        {HelpMultiFlagContext, "Multiple Message Flags",
         "<h2>Multiple Message Flags</h2>"
         "<p>With several rows selected, <b>OK</b> opens this dialog. For each of the three "
         "flags choose <b>Yes</b> to set it on every selected message, <b>No</b> to clear it, "
         "or <b>Unchanged</b> to leave it as each message has it. <b>Save</b> writes the "
         "file.</p>"},
    };
    // Every call returns this one vector; no caller gets a copy.
    return topics;
}

// A linear search in table order; the first entry with the number wins.
const HelpTopic &HelpTopicOf(int context)
{
    // The topics are few and fixed, so no index is kept, and a lookup costs at most seven
    // comparisons.
    for (const HelpTopic &topic : HelpTopics())
        if (topic.context == context)
            return topic;
    // A number with no topic gets the overview rather than an error. A link whose fragment is not
    // a number arrives as 0, the value QString::toInt gives on failure, and so opens the overview,
    // as 0x50008 would.
    return HelpTopics().front();
}

} // namespace edrane
