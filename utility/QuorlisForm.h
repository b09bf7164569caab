/* QuorlisForm.h - the values of the main window and the directory dialog, and their rules */
#pragma once

#include "Control.h"
#include "Dialogs.h"
#include "DirFormLogic.h"
#include "FrontEnd.h"
#include "ReportBuffer.h"

#include <functional>
#include <string>
#include <vector>

namespace quorlis {

using desktop::Control;
using desktop::Dialogs;

extern const std::vector<std::string> StringTypes; /* "CString", "MsgLib" */
extern const std::vector<std::string> FileFormats; /* "TVM", "DVSysMsg", "ZUVAve" */
/* Positions 0 to 27 are the language identifiers; 28, "Unchange", keeps
   the loaded target language. */
extern const std::vector<std::string> Languages;
constexpr int KeepLanguage = 28;

extern const char SourceFilter[];
extern const char XliffFilter[];

/* The flag controls of the create and the update page (digit 0 or 1 in
   the window's names: NestedCBox0, DisregardText1 ...). */
struct ExtractorFlagBoxes {
    ExtractorFlagBoxes();
    Control NestedCBox, DisregardCBox, DisregardText, EquateCBox, LengthPreCBox;
    Control MaxLengthCBox, MaxLength, TagCBox, Tag, WriteSourceCBox, NoTaggingCBox;
};

/* The main window without its widgets: every control the rules and runs
   touch, under its name, and every handler. The window shows these values
   and calls the handlers; the handlers change the values. */
class QuorlisForm {
public:
    enum Page { CreateXLiff = 0, UpdateXLiff = 1, CreateMsg = 2 };

    /* startDirectory: where the directory dialog starts. */
    QuorlisForm(Dialogs &dialogs, std::string startDirectory);
    QuorlisForm(const QuorlisForm &) = delete;
    QuorlisForm &operator=(const QuorlisForm &) = delete;

    Control PageControl; /* index: the page shown */
    Control StatusBar1;

    /* "Create XLIFF" */
    Control SrcFileNM0, TargetPath0, XliffFileNM0;
    Control ProgName0, ProgVer0, TranVer0, StrType0, FFormat0;
    ExtractorFlagBoxes flags0;

    /* "Update XLIFF" */
    Control SrcFileNMLbl1, SrcFileNM1, Browse1Btn1, XliffFileNM1;
    Control ChangeLabelCBox1, LabelGBox1;
    Control ProgNMLbl1, ProgName1, ProgVerLbl1, ProgVer1, TranVerLbl1, TranVer1;
    Control LangNMLbl1, LangName1, StrTypeLbl1, StrType1, FFormatLbl1, FFormat1;
    Control LabelOnlyCBox1;
    ExtractorFlagBoxes flags1;

    /* "Create Msg" */
    Control XliffFileNM2, TargetPath2, MsgFileNM2;
    Control ExpandCBox2, ExplicitCBox2, DOSCBox2, WatcomCBox2, BorlandCBox2, InternalCBox2,
        TranCBox2, FarPtrCBox2, NearPtrCBox2;

    /* The directory dialog: it starts at startDirectory, and later opens
       the entry selected when it was last hidden; a click takes an entry.
       Its OK puts the directory, as it stands, into TargetPath0 when the
       main window shows its first page, else into TargetPath2; both
       target paths take their own text as tooltip. */
    desktop::DirFormLogic dirForm;

    /* ---- Handlers ---- */
    /* The user switched to the page at position page: it is reset. */
    void PageControlChange(int page);
    /* Init, the run of the page shown, then its outcome in the status bar
       and the report in the "Status" box. An error that ends the run (a
       maximum length that is no whole number) is shown instead, with no
       "Status" box; the status bar keeps the run's last text. */
    void OKBtnClick();

    void Browse1Btn0Click() { browseSources(SrcFileNM0); }
    void Browse1Btn1Click() { browseSources(SrcFileNM1); }
    void Browse2Btn1Click() { browseXliff(XliffFileNM1); }
    void Browse1Btn2Click() { browseXliff(XliffFileNM2); }
    void Browse2Btn0Click() { dirForm.Open(); }
    void Browse2Btn2Click() { dirForm.Open(); }

    /* A check box's tick changes (by the user or by a handler): the tick
       is set and the box's rule runs. Nothing happens when the tick stays. */
    void tick(Control &box, bool on);

    void DisregardCBox0Click() { dependentEdit(flags0.DisregardCBox, flags0.DisregardText); }
    void MaxLengthCBox0Click() { dependentEdit(flags0.MaxLengthCBox, flags0.MaxLength); }
    void TagCBox0Click() { dependentEdit(flags0.TagCBox, flags0.Tag); }
    void DisregardCBox1Click() { dependentEdit(flags1.DisregardCBox, flags1.DisregardText); }
    void MaxLengthCBox1Click() { dependentEdit(flags1.MaxLengthCBox, flags1.MaxLength); }
    void TagCBox1Click() { dependentEdit(flags1.TagCBox, flags1.Tag); }
    void ChangeLabelCBox1Click();
    void LabelOnlyCBox1Click();
    void DOSCBox2Click() { exclusive(DOSCBox2, {&WatcomCBox2, &BorlandCBox2}); }
    void WatcomCBox2Click() { exclusive(WatcomCBox2, {&DOSCBox2, &BorlandCBox2}); }
    void BorlandCBox2Click() { exclusive(BorlandCBox2, {&DOSCBox2, &WatcomCBox2}); }
    void FarPtrCBox2Click() { exclusive(FarPtrCBox2, {&NearPtrCBox2}); }
    void NearPtrCBox2Click() { exclusive(NearPtrCBox2, {&FarPtrCBox2}); }

    /* A key was released in one of the file fields: its text becomes its
       tooltip, so that a long path can be read in full. */
    void fieldKeyUp(Control &field) { field.tip = field.text; }
    void SrcFileNM0KeyUp() { fieldKeyUp(SrcFileNM0); }
    void TargetPath0KeyUp() { fieldKeyUp(TargetPath0); }
    void XliffFileNM0KeyUp() { fieldKeyUp(XliffFileNM0); }
    void SrcFileNM1KeyUp() { fieldKeyUp(SrcFileNM1); }
    void XliffFileNM1KeyUp() { fieldKeyUp(XliffFileNM1); }
    void XliffFileNM2KeyUp() { fieldKeyUp(XliffFileNM2); }
    void TargetPath2KeyUp() { fieldKeyUp(TargetPath2); }
    void MsgFileNM2KeyUp() { fieldKeyUp(MsgFileNM2); }

    /* ---- For the runs ---- */
    /* The report of the last run (or of the one in progress). */
    const char *messageText() const { return m_report.data(); }
    const runs::FrontEnd &frontEnd() const { return m_frontEnd; }
    Dialogs &dialogs() { return m_dialogs; }
    /* Sets a field's text and its tooltip. */
    static void setField(Control &field, const std::string &text);
    /* Sets the status bar's text and shows it at once. */
    void setStatus(const std::string &text);
    /* Called whenever the status bar's text changes, so that the window can
       show it while a run goes on. */
    std::function<void()> statusChanged;

private:
    void browseSources(Control &field);
    void browseXliff(Control &field);
    void dependentEdit(const Control &box, Control &edit) { edit.enabled = box.checked; }
    /* When box becomes ticked, the others are unticked. */
    void exclusive(const Control &box, std::initializer_list<Control *> others);
    void resetFlags(ExtractorFlagBoxes &flags);
    void click(Control &box);
    void targetPathChosen(const std::string &directory);

    Dialogs &m_dialogs;
    /* Registered with the library for its whole size while the window lives. */
    runs::ReportBuffer m_report;
    runs::FrontEnd m_frontEnd;
};

} // namespace quorlis
