/* QuorlisForm.cpp - starting values, page resets, enabling rules, browse and OK of the main window */
#include "QuorlisForm.h"

#include "DesktopRuns.h"
#include "FileNames.h"
#include "Pellora.h"

#include <exception>

namespace quorlis {

// A drop-down's index is a position in these lists, and position 0 is what each page reset
// selects.
const std::vector<std::string> StringTypes = {"CString", "MsgLib"};
const std::vector<std::string> FileFormats = {"TVM", "DVSysMsg", "ZUVAve"};
// The list has 29 entries, and position 28 is "Unchange", which matches KeepLanguage. Reordering
// the list would break that match.
const std::vector<std::string> Languages = {
    "French (Canadian)", "Chinese (Simplified)", "Danish", "Dutch", "English", "Finnish",
    "French", "German", "Italian", "Japanese", "Krean", "Norwegian", "Portuguese (Brazil)",
    "Russian", "Spanish", "Swedish", "Chinese (Traditional)", "Polish", "Portuguese (Portugal)",
    "Spanish (Spain)", "Czech", "Hungarian", "Arabic", "Hebrew", "Thai", "Turkish", "Greek",
    "Ukrainian", "Unchange"};

// The format is "description|pattern;pattern", with the patterns after '|' separated by ';'.
const char SourceFilter[] =
    "Source file|*.c;*.cpp;*.h;*.txt;*.y;*.asm;*.386;*.inc;*.mlc;*.mlh;*.ld&;*.ld$;*.dd$";
const char XliffFilter[] = "XLiff|*.xlf";

namespace {

// list.items must already point at a list; at() throws std::out_of_range for a position outside
// it.
void select(Control &list, int position)
{
    list.index = position;
    list.text = list.items->at(static_cast<size_t>(position));
}

Control dropDown(const std::vector<std::string> &items, int position)
{
    Control list;
    // Only a pointer to the list is stored, so the list must outlive the control; the global lists
    // above do.
    list.items = &items;
    select(list, position);
    return list;
}

Control edit(const char *text, bool enabled = true)
{
    Control c;
    c.text = text;
    c.enabled = enabled;
    return c;
}

} // namespace

// The dependent edits start disabled with placeholder texts, matching their unticked boxes;
// resetFlags restores the same texts.
ExtractorFlagBoxes::ExtractorFlagBoxes()
    : DisregardText(edit("TEXT", false)), MaxLength(edit("LENGTH", false)), Tag(edit("TAG", false))
{
}

// dirForm holds a callback that captures this, which is one reason the form cannot be copied.
QuorlisForm::QuorlisForm(Dialogs &dialogs, std::string startDirectory)
    : dirForm(std::move(startDirectory), [this](const std::string &dir) { targetPathChosen(dir); }),
      m_dialogs(dialogs)
{
    PageControl.index = CreateXLiff;
    TranVer0.text = "1.0";
    StrType0 = dropDown(StringTypes, 0);
    FFormat0 = dropDown(FileFormats, 0);

    TranVer1.text = "1.0";
    LangName1 = dropDown(Languages, KeepLanguage);
    StrType1 = dropDown(StringTypes, 0);
    FFormat1 = dropDown(FileFormats, 0);
    // The label group starts disabled because ChangeLabelCBox1 starts unticked;
    // ChangeLabelCBox1Click keeps the two in step after that.
    for (Control *c : {&LabelGBox1, &ProgNMLbl1, &ProgName1, &ProgVerLbl1, &ProgVer1, &TranVerLbl1,
                       &TranVer1, &LangNMLbl1, &LangName1, &StrTypeLbl1, &StrType1, &FFormatLbl1,
                       &FFormat1, &LabelOnlyCBox1})
        c->enabled = false;

    // The front end's buffer is the report's own storage, so whatever the runs write through
    // msgBuf is what messageText and the Status box show.
    m_frontEnd.msgBuf = m_report.data();
    m_frontEnd.lineEnd = "\r\n";
    m_frontEnd.toolId = TOOL_QUORLIS;
    m_frontEnd.badLanguage = "Error: Unable to get Target Language\r\n";
    // Progress texts go through setStatus, so statusChanged fires and the window can repaint
    // during a run.
    m_frontEnd.progress = [this](const std::string &text) { setStatus(text); };
}

void QuorlisForm::targetPathChosen(const std::string &directory)
{
    // Any page other than the create page sends the directory to TargetPath2.
    if (PageControl.index == CreateXLiff)
        TargetPath0.text = directory;
    else
        TargetPath2.text = directory;
    // Both tooltips are refreshed, so the field that was not written keeps its own text as its
    // tip.
    TargetPath0.tip = TargetPath0.text;
    TargetPath2.tip = TargetPath2.text;
}

void QuorlisForm::setField(Control &field, const std::string &text)
{
    field.text = text;
    field.tip = text;
}

void QuorlisForm::setStatus(const std::string &text)
{
    StatusBar1.text = text;
    if (statusChanged)
        statusChanged();
}

void QuorlisForm::tick(Control &box, bool on)
{
    // Returning on an unchanged tick keeps a handler from running for no change, and it ends the
    // chain when exclusive unticks boxes that are already clear.
    if (box.checked == on)
        return;
    box.checked = on;
    click(box);
}

void QuorlisForm::click(Control &box)
{
    using Handler = void (QuorlisForm::*)();
    // A box with no entry here, such as NestedCBox or ExpandCBox2, only changes its tick.
    const std::pair<Control *, Handler> handlers[] = {
        {&flags0.DisregardCBox, &QuorlisForm::DisregardCBox0Click},
        {&flags0.MaxLengthCBox, &QuorlisForm::MaxLengthCBox0Click},
        {&flags0.TagCBox, &QuorlisForm::TagCBox0Click},
        {&flags1.DisregardCBox, &QuorlisForm::DisregardCBox1Click},
        {&flags1.MaxLengthCBox, &QuorlisForm::MaxLengthCBox1Click},
        {&flags1.TagCBox, &QuorlisForm::TagCBox1Click},
        {&ChangeLabelCBox1, &QuorlisForm::ChangeLabelCBox1Click},
        {&LabelOnlyCBox1, &QuorlisForm::LabelOnlyCBox1Click},
        {&DOSCBox2, &QuorlisForm::DOSCBox2Click},
        {&WatcomCBox2, &QuorlisForm::WatcomCBox2Click},
        {&BorlandCBox2, &QuorlisForm::BorlandCBox2Click},
        {&FarPtrCBox2, &QuorlisForm::FarPtrCBox2Click},
        {&NearPtrCBox2, &QuorlisForm::NearPtrCBox2Click},
    };
    for (const auto &[control, handler] : handlers)
        if (control == &box)
            (this->*handler)();
}

void QuorlisForm::ChangeLabelCBox1Click()
{
    for (Control *c : {&LabelGBox1, &ProgNMLbl1, &ProgName1, &ProgVerLbl1, &ProgVer1, &TranVerLbl1,
                       &TranVer1, &LangNMLbl1, &LangName1, &StrTypeLbl1, &StrType1, &FFormatLbl1,
                       &FFormat1, &LabelOnlyCBox1})
        c->enabled = ChangeLabelCBox1.checked;
}

void QuorlisForm::LabelOnlyCBox1Click()
{
    for (Control *c : {&SrcFileNMLbl1, &SrcFileNM1, &Browse1Btn1})
        c->enabled = !LabelOnlyCBox1.checked;
}

void QuorlisForm::exclusive(const Control &box, std::initializer_list<Control *> others)
{
    // Only a box that becomes ticked clears the others. Each tick(false) runs the other box's
    // handler, which returns at once because that box is now unticked.
    if (!box.checked)
        return;
    for (Control *other : others)
        tick(*other, false);
}

void QuorlisForm::resetFlags(ExtractorFlagBoxes &flags)
{
    tick(flags.NestedCBox, false);
    tick(flags.EquateCBox, false);
    tick(flags.LengthPreCBox, false);
    tick(flags.DisregardCBox, false);
    // The placeholder is restored after the untick has already disabled the edit through its
    // handler.
    flags.DisregardText.text = "TEXT";
    tick(flags.MaxLengthCBox, false);
    flags.MaxLength.text = "LENGTH";
    tick(flags.TagCBox, false);
    flags.Tag.text = "TAG";
    tick(flags.WriteSourceCBox, false);
    tick(flags.NoTaggingCBox, false);
}

void QuorlisForm::PageControlChange(int page)
{
    // The index is stored first because targetPathChosen and OKBtnClick read it.
    PageControl.index = page;
    switch (page) {
    case CreateXLiff:
        setField(SrcFileNM0, "");
        setField(TargetPath0, "");
        setField(XliffFileNM0, "");
        ProgName0.text = "";
        ProgVer0.text = "";
        select(StrType0, 0);
        select(FFormat0, 0);
        resetFlags(flags0);
        break;
    case UpdateXLiff:
        setField(SrcFileNM1, "");
        setField(XliffFileNM1, "");
        // Unticking through tick runs ChangeLabelCBox1Click and disables the label group;
        // unticking LabelOnlyCBox1 below re-enables the source field in the same way.
        tick(ChangeLabelCBox1, false);
        ProgName1.text = "";
        ProgVer1.text = "";
        TranVer1.text = "1.0";
        select(LangName1, KeepLanguage);
        select(StrType1, 0);
        select(FFormat1, 0);
        tick(LabelOnlyCBox1, false);
        resetFlags(flags1);
        break;
    // For example, XliffFileNM0 "msgs.xlf" with TargetPath0 "out" gives "out/msgs.xlf". The other
    // pages' fields are read as they were last left, since leaving a page does not reset it.
    case CreateMsg:
        /* The XLIFF file last named on the create page, or else on the
           update page, is carried over: the create page's in its target
           directory, where its run writes it. */
        setField(XliffFileNM2, !XliffFileNM0.text.empty()
                                   ? inDirectory(TargetPath0.text, XliffFileNM0.text)
                                   : XliffFileNM1.text);
        setField(TargetPath2, "");
        setField(MsgFileNM2, "");
        // Unticking through tick runs each box's handler as well.
        for (Control *box : {&ExpandCBox2, &ExplicitCBox2, &DOSCBox2, &WatcomCBox2, &BorlandCBox2,
                             &InternalCBox2, &TranCBox2, &FarPtrCBox2, &NearPtrCBox2})
            tick(*box, false);
        break;
    default:
        break;
    }
}

void QuorlisForm::browseSources(Control &field)
{
    const std::vector<std::string> chosen = m_dialogs.openFiles(SourceFilter);
    // A cancelled dialog leaves the field's text unchanged, and the tooltip is refreshed either
    // way.
    if (!chosen.empty()) {
        /* At most one message-library file, wherever it stands among the
           files chosen; each further one is refused with its own box. */
        std::string text = chosen.front();
        // For example, choosing a.mlc, b.c and c.mlh gives "a.mlc;b.c" and one error box for
        // c.mlh.
        int libraries = runs::isLibraryFile(text) ? 1 : 0;
        for (size_t i = 1; i < chosen.size(); ++i) {
            const bool library = runs::isLibraryFile(chosen[i]);
            if (library && libraries != 0) {
                m_dialogs.showMessage("Error", "Only one MLC or MLH file is processed at a time.\r\n");
                continue;
            }
            text += ";" + chosen[i];
            libraries += library ? 1 : 0;
        }
        field.text = text;
    }
    field.tip = field.text;
}

void QuorlisForm::browseXliff(Control &field)
{
    if (const std::optional<std::string> chosen = m_dialogs.openFile(XliffFilter))
        field.text = *chosen;
    field.tip = field.text;
}

void QuorlisForm::OKBtnClick()
{
    struct Run {
        const char *status;
        const char *heading;
        int (*run)(QuorlisForm &);
    };
    static const Run pageRuns[] = {
        {"Creating XLIFF file...", "Creating XLIFF file\r\n\r\n", RunCreateXliff},
        {"Updating XLIFF file...", "Updating XLIFF file\r\n\r\n", RunUpdateXliff},
        {"Creating MSG file...", "Creating MSG file\r\n\r\n", RunCreateMsg},
    };
    // An index outside the three pages does nothing, not even clearing the report.
    if (PageControl.index < 0 || PageControl.index > CreateMsg)
        return;
    const Run &run = pageRuns[PageControl.index];

    Init();
    setStatus(run.status);
    // The report is cleared after the status is set and before the heading, so it holds only this
    // run's text.
    m_report.clear();
    m_frontEnd.report(run.heading);
    int ok = 0;
    // Only std::exception is caught, for example NotAWholeNumber from a maximum length. The
    // outcome status and the Status box are then skipped.
    try {
        ok = run.run(*this);
    } catch (const std::exception &error) {
        m_dialogs.showException(error.what());
        return;
    }
    setStatus(ok ? "Completed!" : "Did not complete!!");
    m_dialogs.showReport("Status", m_report.data());
}

} // namespace quorlis
