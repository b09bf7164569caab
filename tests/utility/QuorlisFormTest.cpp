/* QuorlisFormTest.cpp - the main window's rules, page resets, browse handlers, directory dialog and runs, without a display */
#include "DesktopRuns.h"
#include "FakeDialogs.h"
#include "KortelRun.h"
#include "QuorlisForm.h"

#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

using quorlis::Control;
using quorlis::QuorlisForm;
using desktop_test::FakeDialogs;
using test_files::readFile;
using test_files::ScratchDir;
using test_files::writeFile;

namespace {

// The tests expect A.c alone to yield three messages: the MSG string with its %s format, plus the
// bare "Done" and the comment-free puts text counted by the create runs (3 in
// everyRunStartsFromAResetLibrary).
const char SourceA[] = "/* A.c */\n"
                       "int main(void)\n"
                       "{\n"
                       "    printf(MSG(\"Disk %s is full\\n\"), \"C:\");\n"
                       "    puts(\"Done\");\n"
                       "    return 0;\n"
                       "}\n";
// One MSG string, so A.c together with B.c is expected to report 4 new messages (3 + 1) in
// createRunEndToEnd.
const char SourceB[] = "void b(void) { puts(MSG(\"From B\")); }\n";

/* One window's logic over a scratch directory. */
struct Window {
    // Declaration order matters: dir and dialogs are built before form, whose initializer takes
    // both the dialogs and dir.path(); moving form above them would hand it unconstructed members.
    ScratchDir dir;
    FakeDialogs dialogs;
    // The scratch path given here is the directory dialog's starting selection, which
    // directoryDialogFillsTheTargetPathOfThePageShown checks through dirForm.selected.
    QuorlisForm form{dialogs, dir.path()};

    // Joins a bare file name onto the scratch directory so each test names its files without
    // spelling the temporary path.
    std::string path(const std::string &name) const { return dir.path(name); }
    /* The create page filled for A.c (and B.c) into X.xlf. */
    void fillCreate(const std::string &sources, const std::string &xliff = "X.xlf")
    {
        // Both sources are rewritten on every call, so a test that edited A.c gets the original
        // text back when it calls fillCreate again.
        writeFile(path("A.c"), SourceA);
        writeFile(path("B.c"), SourceB);
        // Several sources go in one field separated by ';', as the browse handler also writes
        // them.
        form.SrcFileNM0.text = sources;
        // The target path is the scratch directory, so output like X.xlf lands there and the tests
        // can read it back through path().
        form.TargetPath0.text = dir.path();
        form.XliffFileNM0.text = xliff;
        form.ProgName0.text = "PROG";
        form.ProgVer0.text = "1.0";
    }
    /* Runs OK and returns the "Status" box's text ("" when none came). */
    std::string ok()
    {
        // Counting boxes before the click makes only a box added by this run count; without it a
        // later run that shows no box would return the previous run's report.
        const size_t before = dialogs.reports.size();
        form.OKBtnClick();
        // Empty means the run showed no report box, as when an exception box ends the run (see
        // maximumLengthThatIsNoNumberEndsTheRun).
        return dialogs.reports.size() > before ? dialogs.reports.back().text : "";
    }
};

} // namespace

// QTest runs each private slot as its own test; every slot builds its own Window, so no form,
// dialog answers or files carry over between them.
class QuorlisFormTest : public QObject {
    Q_OBJECT
private slots:
    void startingValues();
    void dependentEditsFollowTheirBoxes();
    void changeLabelAndLabelOnly();
    void exclusiveBoxes();
    void pageResets();
    void messagePageCarriesTheXliffName();
    void sourceBrowseRefusesExtraLibraryFiles();
    void xliffBrowseAndKeyUpSetTooltips();
    void directoryDialogFillsTheTargetPathOfThePageShown();
    void createRunEndToEnd();
    void createRunAsksBeforeDeleting();
    void createRunErrors();
    void maximumLengthThatIsNoNumberEndsTheRun();
    void updateRunEndToEnd();
    void updateRunErrors();
    void labelOnlyUpdates();
    void messageFileRunEndToEnd();
    void messageFileRunNamesAndErrors();
    void everyRunStartsFromAResetLibrary();
    void aLongReportIsKeptWhole();
};

// Checks the values the window holds before any user action: first page, empty status bar, default
// versions, string type and format, and the placeholder words in the disabled flag edits.
void QuorlisFormTest::startingValues()
{
    Window w;
    const QuorlisForm &f = w.form;
    QCOMPARE(f.PageControl.index, 0);
    QCOMPARE(f.StatusBar1.text, std::string());
    QCOMPARE(f.TranVer0.text, std::string("1.0"));
    QCOMPARE(f.TranVer1.text, std::string("1.0"));
    QCOMPARE(f.StrType0.text, std::string("CString"));
    QCOMPARE(f.FFormat1.text, std::string("TVM"));
    // The KeepLanguage item shows as "Unchange", meaning an update keeps the file's target
    // language unless another item is picked.
    QCOMPARE(f.LangName1.index, quorlis::KeepLanguage);
    QCOMPARE(f.LangName1.text, std::string("Unchange"));
    QCOMPARE(quorlis::Languages.size(), size_t(29));
    // Both flag groups, flags0 on the create page and flags1 on the update page, must start alike:
    // placeholder texts with their edits disabled.
    for (const quorlis::ExtractorFlagBoxes *flags : {&f.flags0, &f.flags1}) {
        QCOMPARE(flags->DisregardText.text, std::string("TEXT"));
        QCOMPARE(flags->MaxLength.text, std::string("LENGTH"));
        QCOMPARE(flags->Tag.text, std::string("TAG"));
        QVERIFY(!flags->DisregardText.enabled && !flags->MaxLength.enabled && !flags->Tag.enabled);
    }
    // The update page's label frame stays disabled until "Change Label" is ticked, while the
    // source field and its browse button start enabled.
    for (const Control *c : {&f.LabelGBox1, &f.ProgName1, &f.LangName1, &f.FFormatLbl1, &f.LabelOnlyCBox1})
        QVERIFY(!c->enabled);
    QVERIFY(f.SrcFileNM1.enabled && f.Browse1Btn1.enabled && f.ChangeLabelCBox1.enabled);
}

// Each flag checkbox must enable its own edit when ticked and disable it when unticked, in both
// groups.
void QuorlisFormTest::dependentEditsFollowTheirBoxes()
{
    Window w;
    QuorlisForm &f = w.form;
    const std::pair<Control *, Control *> pairs[] = {
        {&f.flags0.DisregardCBox, &f.flags0.DisregardText}, {&f.flags0.MaxLengthCBox, &f.flags0.MaxLength},
        {&f.flags0.TagCBox, &f.flags0.Tag},                 {&f.flags1.DisregardCBox, &f.flags1.DisregardText},
        {&f.flags1.MaxLengthCBox, &f.flags1.MaxLength},     {&f.flags1.TagCBox, &f.flags1.Tag},
    };
    for (const auto &[box, edit] : pairs) {
        // Going through tick, rather than writing checked, is what makes the form update the
        // edit's enabled state that the next line checks.
        f.tick(*box, true);
        QVERIFY(edit->enabled);
        f.tick(*box, false);
        QVERIFY(!edit->enabled);
    }
}

// Follows the "Change Label" and "Update Label Only" boxes: the first enables the label frame, and
// the second disables the source controls because a label-only run reads no source.
void QuorlisFormTest::changeLabelAndLabelOnly()
{
    Window w;
    QuorlisForm &f = w.form;
    const Control *frame[] = {&f.LabelGBox1, &f.ProgNMLbl1, &f.ProgName1, &f.ProgVerLbl1, &f.ProgVer1,
                              &f.TranVerLbl1, &f.TranVer1, &f.LangNMLbl1, &f.LangName1, &f.StrTypeLbl1,
                              &f.StrType1, &f.FFormatLbl1, &f.FFormat1, &f.LabelOnlyCBox1};
    // Ticking "Change Label" must enable every control in the frame, the "Update Label Only" box
    // included.
    f.tick(f.ChangeLabelCBox1, true);
    for (const Control *c : frame)
        QVERIFY(c->enabled);
    // A label-only run never reads sources (labelOnlyUpdates relies on this), so the source label,
    // field and browse button are disabled.
    f.tick(f.LabelOnlyCBox1, true);
    for (const Control *c : {&f.SrcFileNMLbl1, &f.SrcFileNM1, &f.Browse1Btn1})
        QVERIFY(!c->enabled);
    /* Unticking "Change Label" leaves "Update Label Only" ticked, so the
       source field stays disabled. */
    f.tick(f.ChangeLabelCBox1, false);
    for (const Control *c : frame)
        QVERIFY(!c->enabled);
    QVERIFY(f.LabelOnlyCBox1.checked);
    QVERIFY(!f.SrcFileNM1.enabled);
    // Unticking "Update Label Only" re-enables the source controls even though the frame around it
    // is now disabled.
    f.tick(f.LabelOnlyCBox1, false);
    for (const Control *c : {&f.SrcFileNMLbl1, &f.SrcFileNM1, &f.Browse1Btn1})
        QVERIFY(c->enabled);
}

// Walks the message page's target and pointer boxes through ticks and unticks; after each step all
// five checked states are compared against a fixed expectation.
void QuorlisFormTest::exclusiveBoxes()
{
    Window w;
    QuorlisForm &f = w.form;
    // One action and the five checked states expected after it, in the order given by the comment
    // on after.
    struct Step {
        Control *box;
        bool on;
        std::vector<bool> after; /* DOS, Watcom, Borland, far, near */
    };
    // Example: after Watcom is ticked, ticking DOS gives {true, false, false, false, false}, so
    // Watcom was cleared; unticking Borland leaves all five false, so nothing else comes back on.
    const Step steps[] = {
        {&f.WatcomCBox2, true, {false, true, false, false, false}},
        {&f.DOSCBox2, true, {true, false, false, false, false}},
        {&f.BorlandCBox2, true, {false, false, true, false, false}},
        {&f.BorlandCBox2, false, {false, false, false, false, false}},
        {&f.FarPtrCBox2, true, {false, false, false, true, false}},
        {&f.NearPtrCBox2, true, {false, false, false, false, true}},
        {&f.NearPtrCBox2, false, {false, false, false, false, false}},
        {&f.FarPtrCBox2, true, {false, false, false, true, false}},
        {&f.FarPtrCBox2, false, {false, false, false, false, false}},
    };
    // Step counter used only to name the failing step in the message.
    int i = 0;
    for (const Step &s : steps) {
        f.tick(*s.box, s.on);
        const std::vector<bool> now = {f.DOSCBox2.checked, f.WatcomCBox2.checked, f.BorlandCBox2.checked,
                                       f.FarPtrCBox2.checked, f.NearPtrCBox2.checked};
        QVERIFY2(now == s.after, qPrintable(QString::number(i)));
        ++i;
    }
}

// Fills all three pages with non-default values, then switches pages and checks what the form
// resets and what it keeps.
void QuorlisFormTest::pageResets()
{
    Window w;
    QuorlisForm &f = w.form;
    // Filled through setField, so after the reset both text and tooltip must read empty.
    for (Control *c : {&f.SrcFileNM0, &f.TargetPath0, &f.XliffFileNM0, &f.ProgName0, &f.ProgVer0})
        QuorlisForm::setField(*c, "x");
    // The create page's translation version is expected to survive the reset, unlike the update
    // page's (TranVer1 returns to "1.0" below).
    f.TranVer0.text = "3.1";
    f.StrType0.index = 1;
    f.StrType0.text = "MsgLib";
    f.FFormat0.text = "typed";
    // Index -1 stands for typed text that matches no list item; the reset must bring back index 0
    // with its text "TVM".
    f.FFormat0.index = -1;
    // Every create-page flag is ticked through tick, so the edits they enable are on and the reset
    // must turn them off again.
    for (Control *box : {&f.flags0.NestedCBox, &f.flags0.DisregardCBox, &f.flags0.EquateCBox,
                         &f.flags0.LengthPreCBox, &f.flags0.MaxLengthCBox, &f.flags0.TagCBox,
                         &f.flags0.WriteSourceCBox, &f.flags0.NoTaggingCBox})
        f.tick(*box, true);
    f.flags0.Tag.text = "MY_TAG";

    // Leaving the create page and coming back must empty its file fields and tooltips, clear every
    // flag and restore the placeholder texts.
    f.PageControlChange(QuorlisForm::CreateMsg);
    f.PageControlChange(QuorlisForm::CreateXLiff);
    for (const Control *c : {&f.SrcFileNM0, &f.TargetPath0, &f.XliffFileNM0}) {
        QCOMPARE(c->text, std::string());
        QCOMPARE(c->tip, std::string());
    }
    QCOMPARE(f.ProgName0.text, std::string());
    QCOMPARE(f.ProgVer0.text, std::string());
    QCOMPARE(f.TranVer0.text, std::string("3.1")); /* kept */
    QCOMPARE(f.StrType0.text, std::string("CString"));
    QCOMPARE(f.FFormat0.index, 0);
    QCOMPARE(f.FFormat0.text, std::string("TVM"));
    QVERIFY(!f.flags0.NestedCBox.checked && !f.flags0.TagCBox.checked && !f.flags0.NoTaggingCBox.checked);
    QCOMPARE(f.flags0.Tag.text, std::string("TAG"));
    QVERIFY(!f.flags0.Tag.enabled && !f.flags0.MaxLength.enabled && !f.flags0.DisregardText.enabled);

    f.tick(f.ChangeLabelCBox1, true);
    f.tick(f.LabelOnlyCBox1, true);
    f.TranVer1.text = "2.0";
    f.LangName1.index = 7;
    f.LangName1.text = "German";
    f.tick(f.flags1.MaxLengthCBox, true);
    f.flags1.MaxLength.text = "60";
    // Switching to the update page must untick both label boxes, disable the frame, re-enable the
    // source controls and restore version, language and flag defaults.
    f.PageControlChange(QuorlisForm::UpdateXLiff);
    QVERIFY(!f.ChangeLabelCBox1.checked && !f.LabelGBox1.enabled && !f.LabelOnlyCBox1.enabled);
    QVERIFY(!f.LabelOnlyCBox1.checked && f.SrcFileNM1.enabled && f.Browse1Btn1.enabled);
    QCOMPARE(f.TranVer1.text, std::string("1.0"));
    QCOMPARE(f.LangName1.index, quorlis::KeepLanguage);
    QCOMPARE(f.LangName1.text, std::string("Unchange"));
    QVERIFY(!f.flags1.MaxLengthCBox.checked && !f.flags1.MaxLength.enabled);
    QCOMPARE(f.flags1.MaxLength.text, std::string("LENGTH"));

    // DOS and near pointers are ticked together here; they sit in the two separate groups checked
    // by exclusiveBoxes.
    for (Control *box : {&f.ExpandCBox2, &f.ExplicitCBox2, &f.DOSCBox2, &f.InternalCBox2, &f.TranCBox2,
                         &f.NearPtrCBox2})
        f.tick(*box, true);
    QuorlisForm::setField(f.TargetPath2, "/t");
    QuorlisForm::setField(f.MsgFileNM2, "m.msg");
    // Switching to the message page must untick all these boxes and clear its target path and
    // message name.
    f.PageControlChange(QuorlisForm::CreateMsg);
    for (const Control *box : {&f.ExpandCBox2, &f.ExplicitCBox2, &f.DOSCBox2, &f.InternalCBox2, &f.TranCBox2,
                               &f.NearPtrCBox2})
        QVERIFY(!box->checked);
    // The four texts are joined, so one empty comparison asserts that all of them are empty.
    QCOMPARE(f.TargetPath2.text + f.TargetPath2.tip + f.MsgFileNM2.text + f.MsgFileNM2.tip, std::string());
}

// When the message page is shown, its XLIFF field takes the create page's name (after its target
// path, if any), or else the update page's name, or else nothing, replacing what it held.
void QuorlisFormTest::messagePageCarriesTheXliffName()
{
    struct Case {
        const char *target, *create, *update, *expected;
    };
    // Traces: "/out" with "c.xlf" gives "/out/c.xlf"; with no create name, "u.xlf" is taken
    // without the create page's target path; all empty clears the old "old.xlf".
    const Case cases[] = {{"", "c.xlf", "u.xlf", "c.xlf"},
                          {"/out", "c.xlf", "u.xlf", "/out/c.xlf"},
                          {"/out", "", "u.xlf", "u.xlf"},
                          {"", "", "", ""}};
    for (const Case &c : cases) {
        // A fresh window for each case, so a value carried into XliffFileNM2 by one case cannot
        // mask the next.
        Window w;
        w.form.TargetPath0.text = c.target;
        w.form.XliffFileNM0.text = c.create;
        w.form.XliffFileNM1.text = c.update;
        QuorlisForm::setField(w.form.XliffFileNM2, "old.xlf");
        w.form.PageControlChange(QuorlisForm::CreateMsg);
        QCOMPARE(w.form.XliffFileNM2.text, std::string(c.expected));
        QCOMPARE(w.form.XliffFileNM2.tip, std::string(c.expected));
    }
}

// Browsing for sources keeps only the first MLC or MLH file, in any letter case, and shows one
// error box per library file dropped; the other files keep their order and are joined with ';'.
void QuorlisFormTest::sourceBrowseRefusesExtraLibraryFiles()
{
    const std::string refusal = "Only one MLC or MLH file is processed at a time.\r\n";
    struct Case {
        std::vector<std::string> chosen;
        const char *field;
        // How many error boxes the choice must raise, one per library file after the first.
        size_t refused;
    };
    // Trace of the third case: a.mlc is kept, a.mlh and c.MLC are refused (2 boxes), and the field
    // becomes "/s/a.mlc;/s/b.c;/s/d.c".
    const Case cases[] = {
        {{"/s/a.c", "/s/b.mlc", "/s/c.mlh"}, "/s/a.c;/s/b.mlc", 1},
        {{"/s/X.MLH", "/s/y.mlc"}, "/s/X.MLH", 1},
        {{"/s/a.mlc", "/s/b.c", "/s/a.mlh", "/s/c.MLC", "/s/d.c"}, "/s/a.mlc;/s/b.c;/s/d.c", 2},
        {{"/s/a.c", "/s/b.asm"}, "/s/a.c;/s/b.asm", 0},
    };
    for (const Case &c : cases) {
        Window w;
        // The old text must be replaced by the chosen files, not appended to.
        QuorlisForm::setField(w.form.SrcFileNM1, "old.c");
        // Queues the file list that the next multi-file dialog answers with.
        w.dialogs.filesAnswers.push_back(c.chosen);
        w.form.Browse1Btn1Click();
        QCOMPARE(w.form.SrcFileNM1.text, std::string(c.field));
        QCOMPARE(w.form.SrcFileNM1.tip, std::string(c.field));
        // The expected list is the refusal text repeated refused times; for the last case that is
        // no error box at all.
        QCOMPARE(w.dialogs.texts("Error"), std::vector<std::string>(c.refused, refusal));
    }
    /* Cancelled: the text stays, and becomes the tooltip. */
    Window w;
    // No answer is queued, so the dialog is cancelled and the typed text must survive.
    w.form.SrcFileNM0.text = "typed.c";
    w.form.Browse1Btn0Click();
    QCOMPARE(w.form.SrcFileNM0.text, std::string("typed.c"));
    QCOMPARE(w.form.SrcFileNM0.tip, std::string("typed.c"));
    // The filter passed must equal both the shared SourceFilter constant and this literal, so
    // neither can drift alone.
    QCOMPARE(w.dialogs.filters.back(), std::string(quorlis::SourceFilter));
    QCOMPARE(w.dialogs.filters.back(), std::string("Source file|*.c;*.cpp;*.h;*.txt;*.y;*.asm;*.386;*.inc;"
                                                   "*.mlc;*.mlh;*.ld&;*.ld$;*.dd$"));
}

// The single-file XLIFF browse and every edit's key-up handler must keep the tooltip equal to the
// field's text.
void QuorlisFormTest::xliffBrowseAndKeyUpSetTooltips()
{
    Window w;
    QuorlisForm &f = w.form;
    // This answer serves Browse2Btn1Click; the later Browse1Btn2Click finds no answer left and is
    // cancelled.
    w.dialogs.fileAnswers.push_back(std::string("/x/a.xlf"));
    f.Browse2Btn1Click();
    QCOMPARE(f.XliffFileNM1.text + "|" + f.XliffFileNM1.tip, std::string("/x/a.xlf|/x/a.xlf"));
    QCOMPARE(w.dialogs.filters.back(), std::string("XLiff|*.xlf"));
    f.XliffFileNM2.text = "typed";
    f.Browse1Btn2Click(); /* cancelled */
    QCOMPARE(f.XliffFileNM2.text + "|" + f.XliffFileNM2.tip, std::string("typed|typed"));

    // Pairs each edit with its key-up handler as a pointer to member, so one loop covers all
    // eight.
    const std::pair<Control *, void (QuorlisForm::*)()> keyUps[] = {
        {&f.SrcFileNM0, &QuorlisForm::SrcFileNM0KeyUp},   {&f.TargetPath0, &QuorlisForm::TargetPath0KeyUp},
        {&f.XliffFileNM0, &QuorlisForm::XliffFileNM0KeyUp}, {&f.SrcFileNM1, &QuorlisForm::SrcFileNM1KeyUp},
        {&f.XliffFileNM1, &QuorlisForm::XliffFileNM1KeyUp}, {&f.XliffFileNM2, &QuorlisForm::XliffFileNM2KeyUp},
        {&f.TargetPath2, &QuorlisForm::TargetPath2KeyUp},   {&f.MsgFileNM2, &QuorlisForm::MsgFileNM2KeyUp},
    };
    for (const auto &[field, keyUp] : keyUps) {
        field->text = "/a/long/path/typed";
        (f.*keyUp)();
        QCOMPARE(field->tip, field->text);
    }
}

// One directory dialog serves all pages: it opens at the last selected entry and, on OK, writes
// the target path of the page shown at that moment, not of the page that opened it.
void QuorlisFormTest::directoryDialogFillsTheTargetPathOfThePageShown()
{
    Window w;
    QuorlisForm &f = w.form;
    // The dialog's logic is a member of the form, so its selection carries over from one opening
    // to the next.
    desktop::DirFormLogic &d = f.dirForm;
    QCOMPARE(d.selected, w.dir.path());

    /* Opened from the first page, OK pressed after switching to "Create Msg". */
    f.Browse2Btn0Click();
    QVERIFY(d.visible);
    QCOMPARE(d.DestDir.text, w.dir.path());
    d.DirListBoxClick("/tmp");
    // The page changes while the dialog is open, so the result goes to TargetPath2 and TargetPath0
    // stays empty.
    f.PageControlChange(QuorlisForm::CreateMsg);
    d.OKButtonClick();
    QVERIFY(!d.visible);
    QCOMPARE(f.TargetPath2.text + "|" + f.TargetPath2.tip, std::string("/tmp|/tmp"));
    QCOMPARE(f.TargetPath0.text, std::string());

    /* "Update XLIFF" has no target path of its own: TargetPath2 takes it.
       A path typed is taken as typed, existing or not. */
    f.PageControlChange(QuorlisForm::UpdateXLiff);
    f.Browse2Btn2Click();
    // The dialog reopens at "/tmp", the entry clicked last, not at what the page's field holds.
    QCOMPARE(d.DestDir.text, std::string("/tmp")); /* the entry selected last */
    d.DestDir.text = "/no/such/dir";
    d.OKButtonClick();
    QCOMPARE(f.TargetPath2.text, std::string("/no/such/dir"));

    f.PageControlChange(QuorlisForm::CreateXLiff);
    f.Browse2Btn0Click();
    // A double-click selects an entry just as a single click does.
    d.DirListBoxDblClick("/usr");
    d.OKButtonClick();
    QCOMPARE(f.TargetPath0.text + "|" + f.TargetPath0.tip, std::string("/usr|/usr"));

    /* Cancel changes no field. */
    f.Browse2Btn0Click();
    d.DirListBoxClick("/var");
    d.CancelButtonClick();
    QVERIFY(!d.visible);
    QCOMPARE(f.TargetPath0.text + "|" + f.TargetPath0.tip, std::string("/usr|/usr"));
    QCOMPARE(f.TargetPath2.text, std::string("/no/such/dir"));
}

// Creates X.xlf from two sources through the window, checks the report, the status bar sequence
// and the field text, then compares the file with one kortel writes from the same inputs.
void QuorlisFormTest::createRunEndToEnd()
{
    Window w;
    // "X" has no extension; the run must complete it to "X.xlf" and write that back into the
    // field.
    w.fillCreate(w.path("A.c") + ";" + w.path("B.c"), "X");
    std::vector<std::string> statuses;
    // Records every status bar text in the order the run sets them.
    w.form.statusChanged = [&] { statuses.push_back(w.form.StatusBar1.text); };
    const std::string report = w.ok();
    const std::string xliff = w.path("X.xlf");
    // Expected 4 new messages: three from A.c and one from B.c, followed by the full path of the
    // created file.
    QVERIFY2(report == "Creating XLIFF file\r\n\r\n4 new message(s) added.\r\n" + xliff +
                         " is successfully created.\r\n\r\n", report.c_str());
    QCOMPARE(w.form.XliffFileNM0.text + "|" + w.form.XliffFileNM0.tip, std::string("X.xlf|X.xlf"));
    QCOMPARE(statuses, (std::vector<std::string>{"Creating XLIFF file...", "Creating " + xliff + "...",
                                                  "Completed!"}));
    const std::string written = readFile(xliff);
    QVERIFY(written.find("tool=\"Quorlis\"") != std::string::npos);

    /* The same run by kortel writes the same file, but for the tool. */
    kortel_test::ScratchDir other;
    writeFile(other.path("A.c"), SourceA);
    writeFile(other.path("B.c"), SourceB);
    const kortel_test::RunResult r = kortel_test::runKortel(
        other.path(), {"-i", "-sA.c", "-sB.c", "-oX.xlf", "-pPROG", "-v1.0", "-stCString", "-ffTVM"});
    QCOMPARE(r.exitCode, 0);
    std::string byKortel = readFile(other.path("X.xlf"));
    // 13 is the length of tool="Kortel"; replacing it removes the one difference the test allows
    // between the two files.
    byKortel.replace(byKortel.find("tool=\"Kortel\""), 13, "tool=\"Quorlis\"");
    QCOMPARE(written, byKortel);
}

// With X.xlf already present, the run asks before deleting it: "no" ends the run and leaves the
// old file, "yes" replaces it.
void QuorlisFormTest::createRunAsksBeforeDeleting()
{
    Window w;
    // An empty XLIFF name with one source makes the name from the source: A.c gives A.xlf.
    w.fillCreate(w.path("A.c"), "");
    const std::string xliff = w.path("A.xlf");
    writeFile(xliff, "old");
    w.dialogs.yesAnswer = false;
    // Answering no leaves only the heading in the report and the status bar at "Did not
    // complete!!".
    QCOMPARE(w.ok(), std::string("Creating XLIFF file\r\n\r\n"));
    QCOMPARE(w.dialogs.texts("File Exist"), std::vector<std::string>{xliff + " exists.  Delete?"});
    QCOMPARE(w.form.StatusBar1.text, std::string("Did not complete!!"));
    QCOMPARE(readFile(xliff), std::string("old"));

    w.dialogs.yesAnswer = true;
    QVERIFY(w.ok().find(" is successfully created.") != std::string::npos);
    // "Disk " comes from SourceA's message, so finding it proves the old content was replaced.
    QVERIFY(readFile(xliff).find("Disk ") != std::string::npos);
    QCOMPARE(w.form.XliffFileNM0.text, std::string("A.xlf")); /* made from the source */
}

// Each case leaves one field wrong or missing; the report must be the heading followed by exactly
// one error line, and no exception box may appear.
void QuorlisFormTest::createRunErrors()
{
    const std::string heading = "Creating XLIFF file\r\n\r\n";
    struct Case {
        const char *name;
        std::function<void(Window &)> fill;
        std::function<std::string(Window &)> expected; /* after the heading */
    };
    // Expected texts are functions because several name paths inside the scratch directory of that
    // case's window.
    const Case cases[] = {
        {"every field empty", [](Window &) {},
         [](Window &) { return std::string("Error: Source file name is not provided\r\n"); }},
        {"only separators", [](Window &w) { w.form.SrcFileNM0.text = " ; ;"; },
         [](Window &) { return std::string("Error: Source file name is not provided\r\n"); }},
        {"a source missing", [](Window &w) { w.fillCreate(w.path("A.c") + ";" + w.path("Q.c")); },
         [](Window &w) { return "Error: Source file \"" + w.path("Q.c") + "\" does not exist\r\n"; }},
        {"two sources, no name", [](Window &w) { w.fillCreate(w.path("A.c") + ";" + w.path("B.c"), ""); },
         [](Window &) { return std::string("Error: XLIFF file name is not provided\r\n"); }},
        {"cannot be deleted",
         [](Window &w) {
             w.fillCreate(w.path("A.c"), "D.xlf");
             // A file written inside D.xlf makes D.xlf a non-empty directory, which the run cannot
             // delete.
             writeFile(w.path("D.xlf/inside"), "");
         },
         [](Window &w) {
             return "Error: " + w.path("D.xlf") + " already exists and could not be deleted.\r\n" +
                    "       Please check file attributes.\r\n";
         }},
        {"maximum length 39",
         [](Window &w) {
             w.fillCreate(w.path("A.c"));
             w.form.tick(w.form.flags0.MaxLengthCBox, true);
             // 39 must be refused while " 40 " below is accepted with its spaces, so 40 is the
             // smallest value the run takes.
             w.form.flags0.MaxLength.text = "39";
         },
         [](Window &) { return std::string("Error: Illegal maximum length value\r\n"); }},
        {"tag starting with a digit",
         [](Window &w) {
             w.fillCreate(w.path("A.c"));
             w.form.tick(w.form.flags0.TagCBox, true);
             w.form.flags0.Tag.text = "9X";
         },
         [](Window &) { return std::string("Error: 9X is not a valid tag\r\n"); }},
        {"tag with a dash",
         [](Window &w) {
             w.fillCreate(w.path("A.c"));
             w.form.tick(w.form.flags0.TagCBox, true);
             w.form.flags0.Tag.text = "MY-TAG";
         },
         [](Window &) { return std::string("Error:MY-TAG is not a valid tag\r\n"); }},
    };
    for (const Case &c : cases) {
        Window w;
        c.fill(w);
        QCOMPARE(w.ok(), heading + c.expected(w));
        // Every error case must also leave "Did not complete!!" in the status bar; c.name
        // identifies the failing case.
        QVERIFY2(w.form.StatusBar1.text == "Did not complete!!", c.name);
        QVERIFY(w.dialogs.exceptions.empty());
    }

    /* A name is completed with ".xlf" unless it ends so, letter case
       counting; the target path is put in front with one '/'. */
    Window w;
    // "Y.XLF" ends in upper case, so ".xlf" is still appended, giving Y.XLF.xlf; the trailing '/'
    // of the target path must not be doubled.
    w.fillCreate(w.path("A.c"), "Y.XLF");
    w.form.TargetPath0.text = w.dir.path() + "/";
    w.form.tick(w.form.flags0.TagCBox, true);
    w.form.flags0.Tag.text = "MSG";
    w.form.tick(w.form.flags0.MaxLengthCBox, true);
    w.form.flags0.MaxLength.text = " 40 ";
    QVERIFY(w.ok().find(w.path("Y.XLF.xlf") + " is successfully created.") != std::string::npos);
    QCOMPARE(w.form.XliffFileNM0.text, std::string("Y.XLF.xlf"));
}

// A maximum length that is not an integer raises an exception box instead of a report; the run
// stops after its first status, and no file is written.
void QuorlisFormTest::maximumLengthThatIsNoNumberEndsTheRun()
{
    // Traced values: the placeholder word, "4O" with a letter O, empty text, and 99999999999,
    // which is larger than 2147483647, the largest 32-bit int.
    for (const char *text : {"LENGTH", "4O", "", "99999999999"}) {
        Window w;
        w.fillCreate(w.path("A.c"));
        w.form.tick(w.form.flags0.MaxLengthCBox, true);
        w.form.flags0.MaxLength.text = text;
        QCOMPARE(w.ok(), std::string()); /* no "Status" box */
        QCOMPARE(w.dialogs.exceptions, std::vector<std::string>{"'" + std::string(text) +
                                                                "' is not a valid integer value"});
        QCOMPARE(w.form.StatusBar1.text, std::string("Creating XLIFF file..."));
        // X.xlf is absent because the run ended before it wrote anything.
        QVERIFY(!std::filesystem::exists(w.path("X.xlf")));
    }
}

// Creates X.xlf, adds a string to A.c, and updates the file; then relabels it with a new product,
// version and language.
void QuorlisFormTest::updateRunEndToEnd()
{
    Window w;
    w.fillCreate(w.path("A.c"));
    QVERIFY(w.ok().find("successfully created") != std::string::npos);
    // The added puts text has no MSG, yet the update must report it as 1 new message and write
    // ">New<" into the file.
    writeFile(w.path("A.c"), std::string(SourceA) + "void c(void) { puts(\"New\"); }\n");

    w.form.PageControlChange(QuorlisForm::UpdateXLiff);
    w.form.SrcFileNM1.text = w.path("A.c");
    w.form.XliffFileNM1.text = w.path("X"); /* completed with ".xlf" */
    std::vector<std::string> statuses;
    w.form.statusChanged = [&] { statuses.push_back(w.form.StatusBar1.text); };
    const std::string xliff = w.path("X.xlf");
    const std::string report = w.ok();
    // rfind at 0 checks only that the report starts with this text.
    QVERIFY2(report.rfind("Updating XLIFF file\r\n\r\n1 new message(s) added,\r\n", 0) == 0, report.c_str());
    QVERIFY(report.find(xliff + " is successfully updated.") != std::string::npos);
    QCOMPARE(w.form.XliffFileNM1.text, xliff);
    // An update loads the file before updating it, so it shows four statuses where a create run
    // shows three.
    QCOMPARE(statuses, (std::vector<std::string>{"Updating XLIFF file...", "Loading " + xliff + "...",
                                                  "Updating " + xliff + "...", "Completed!"}));
    QVERIFY(readFile(xliff).find(">New<") != std::string::npos);

    /* A new label: target language German, translation version as typed. */
    w.form.tick(w.form.ChangeLabelCBox1, true);
    w.form.ProgName1.text = "PROG2";
    w.form.ProgVer1.text = "2.0";
    w.form.TranVer1.text = "3.0";
    // Index 7 is the item the reset test types as German; it must come out as target-language
    // "de".
    w.form.LangName1.index = 7;
    QVERIFY(w.ok().find("successfully updated") != std::string::npos);
    const std::string relabelled = readFile(xliff);
    QVERIFY(relabelled.find("target-language=\"de\"") != std::string::npos);
    QVERIFY(relabelled.find("product-name=\"PROG2\"") != std::string::npos);
    QVERIFY(relabelled.find("tool=\"Quorlis\"") != std::string::npos);
}

// Each fix to the update page uncovers the next check in order: source name, XLIFF name, file
// existence, then loading.
void QuorlisFormTest::updateRunErrors()
{
    const std::string heading = "Updating XLIFF file\r\n\r\n";
    Window w;
    w.fillCreate(w.path("A.c"));
    QVERIFY(w.ok().find("successfully created") != std::string::npos);
    // A file that is not XML, used to make the load fail.
    writeFile(w.path("bad.xlf"), "not xml\n");
    w.form.PageControlChange(QuorlisForm::UpdateXLiff);
    QuorlisForm &f = w.form;

    QCOMPARE(w.ok(), heading + "Error: Source file name is not provided\r\n");
    f.SrcFileNM1.text = w.path("A.c");
    QCOMPARE(w.ok(), heading + "Error: XLIFF file name is not provided\r\n");
    f.XliffFileNM1.text = w.path("none");
    // The name "none" is completed to none.xlf before the existence check, and the error names the
    // completed path.
    QCOMPARE(w.ok(), heading + "Error: " + w.path("none.xlf") + " does not exist.\r\n" +
                         "       Please check file.\r\n");
    f.XliffFileNM1.text = w.path("bad.xlf");
    const std::string failed = w.ok();
    /* The reader's fault replaces what the report held, the heading too. */
    QVERIFY2(failed.rfind("syntax error at line 1", 0) == 0, failed.c_str());
    // Checks that the load error is the report's last line by comparing its position with the
    // report size minus its length.
    QVERIFY(failed.find("Error: " + w.path("bad.xlf") + " could not be loaded.\r\n") ==
            failed.size() - ("Error: " + w.path("bad.xlf") + " could not be loaded.\r\n").size());

    /* A typed language that is no item names no language. */
    f.XliffFileNM1.text = w.path("X.xlf");
    f.tick(f.ChangeLabelCBox1, true);
    // Index -1 with typed text means no list item was chosen, which must stop the run before X.xlf
    // is written.
    f.LangName1.index = -1;
    f.LangName1.text = "Klingon";
    const std::string before = readFile(w.path("X.xlf"));
    QCOMPARE(w.ok(), heading + "Error: Unable to get Target Language\r\n");
    QCOMPARE(readFile(w.path("X.xlf")), before);
    QCOMPARE(f.StatusBar1.text, std::string("Did not complete!!"));
}

// A label-only run reads no source, refuses a string type the file does not hold, and keeps the
// loaded label when "Change Label" is unticked.
void QuorlisFormTest::labelOnlyUpdates()
{
    Window w;
    w.fillCreate(w.path("A.c"));
    QVERIFY(w.ok().find("successfully created") != std::string::npos);
    QuorlisForm &f = w.form;
    f.PageControlChange(QuorlisForm::UpdateXLiff);
    f.XliffFileNM1.text = w.path("X.xlf");
    f.tick(f.ChangeLabelCBox1, true);
    f.tick(f.LabelOnlyCBox1, true);
    f.SrcFileNM1.text = w.path("missing.c"); /* not read in a label-only run */
    // The file was created with CString strings, so asking for MsgLib must fail.
    f.StrType1.text = "MsgLib";
    QCOMPARE(w.ok(), "Updating XLIFF file\r\n\r\nError: Unable to change String Type.  String with "
                     "specified type does not exist.\r\n");

    // The lower-case "cstring" is accepted for the CString strings in the file.
    f.StrType1.text = "cstring";
    f.ProgName1.text = "RELABEL";
    QVERIFY(w.ok().find("Label is successfully changed.") != std::string::npos);
    QVERIFY(readFile(w.path("X.xlf")).find("product-name=\"RELABEL\"") != std::string::npos);

    /* "Change Label" unticked afterwards: a label-only run that keeps the
       label as loaded. */
    f.tick(f.ChangeLabelCBox1, false);
    f.ProgName1.text = "IGNORED";
    QVERIFY(w.ok().find("Label is successfully changed.") != std::string::npos);
    QVERIFY(readFile(w.path("X.xlf")).find("product-name=\"RELABEL\"") != std::string::npos);
}

// Makes X.xlf from both sources, builds X.msg from it with DOS and near pointers, and compares the
// bytes with kortel's output.
void QuorlisFormTest::messageFileRunEndToEnd()
{
    Window w;
    w.fillCreate(w.path("A.c") + ";" + w.path("B.c"));
    QVERIFY(w.ok().find("successfully created") != std::string::npos);
    QuorlisForm &f = w.form;
    // The create page keeps the short name, while the message page receives it joined with the
    // create page's target directory.
    QCOMPARE(f.XliffFileNM0.text, std::string("X.xlf"));
    f.PageControlChange(QuorlisForm::CreateMsg);
    QCOMPARE(f.XliffFileNM2.text, w.path("X.xlf")); /* in the create page's target directory */
    f.TargetPath2.text = w.dir.path();
    /* Ticked in this order; applied as DOS, then near pointers. */
    f.tick(f.NearPtrCBox2, true);
    f.tick(f.DOSCBox2, true);
    std::vector<std::string> statuses;
    f.statusChanged = [&] { statuses.push_back(f.StatusBar1.text); };
    // With no message name given, X.msg is made from the XLIFF name and written into TargetPath2.
    QCOMPARE(w.ok(), std::string("Creating MSG file\r\n\r\nFinal file was successfully created.\r\n"));
    const std::string msg = w.path("X.msg");
    QCOMPARE(f.MsgFileNM2.text + "|" + f.MsgFileNM2.tip, std::string("X.msg|X.msg"));
    QCOMPARE(statuses, (std::vector<std::string>{"Creating MSG file...", "Loading " + w.path("X.xlf") + "...",
                                                  "Writing TVM: " + msg + "...", "Completed!"}));

    /* kortel writes the same bytes from the same file with the same flags. */
    const kortel_test::RunResult r =
        kortel_test::runKortel(w.dir.path(), {"-em", "-sX.xlf", "-oK.msg", "-n", "-d"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readFile(msg), readFile(w.path("K.msg")));
}

void QuorlisFormTest::messageFileRunNamesAndErrors()
{
    Window w;
    // A name with two dots, so the derived message name shows where it is cut.
    w.fillCreate(w.path("A.c"), "T.v1.xlf");
    QVERIFY(w.ok().find("successfully created") != std::string::npos);
    QuorlisForm &f = w.form;
    f.PageControlChange(QuorlisForm::CreateMsg);
    const std::string heading = "Creating MSG file\r\n\r\n";

    /* No name: the XLIFF file's name up to its first '.', in the target
       directory when one is given. */
    f.XliffFileNM2.text = w.path("T.v1.xlf");
    f.TargetPath2.text = w.path("out");
    // The output directory must exist before the run; the no/such case below shows that a missing
    // one is not created.
    std::filesystem::create_directory(w.path("out"));
    QCOMPARE(w.ok(), heading + "Final file was successfully created.\r\n");
    // "T.v1.xlf" is cut at its first '.', giving T.msg, which is written into "out".
    QCOMPARE(f.MsgFileNM2.text, std::string("T.msg"));
    QVERIFY(std::filesystem::exists(w.path("out/T.msg")));
    // A name already ending in ".MSG" is kept as typed, while "Named" is completed to "Named.msg".
    f.MsgFileNM2.text = "Named.MSG";
    w.ok();
    QCOMPARE(f.MsgFileNM2.text, std::string("Named.MSG"));
    f.MsgFileNM2.text = "Named";
    w.ok();
    QCOMPARE(f.MsgFileNM2.text, std::string("Named.msg"));

    f.TargetPath2.text = w.path("no/such");
    QCOMPARE(w.ok(), heading + "Error: Unable to create Msg file \"" + w.path("no/such/Named.msg") + "\".\r\n");

    /* Lines of the run end in CR LF, but for the few that end as on the
       console. */
    f.TargetPath2.text = "";
    f.MsgFileNM2.text = w.path("H.msg");
    std::string msgLib = readFile(w.path("T.v1.xlf"));
    // 18 is the length of datatype="CString"; changing the type leaves no message of the string
    // type the run looks for.
    msgLib.replace(msgLib.find("datatype=\"CString\""), 18, "datatype=\"MsgLib\"");
    writeFile(w.path("H.xlf"), msgLib);
    f.XliffFileNM2.text = w.path("H.xlf");
    QCOMPARE(w.ok(), heading + "Error: No message of specified string type is found.\n");
    // The run still leaves H.msg behind, and it reads back empty.
    QCOMPARE(readFile(w.path("H.msg")), std::string());

    /* Two messages of one text: the text is stored once, and said so. */
    writeFile(w.path("D.c"), "void d(void) { puts(MSG(\"Same\")); puts(MSG(\"Same\")); }\n");
    f.PageControlChange(QuorlisForm::CreateXLiff);
    f.SrcFileNM0.text = w.path("D.c");
    QVERIFY(w.ok().find("successfully created") != std::string::npos);
    f.PageControlChange(QuorlisForm::CreateMsg);
    QCOMPARE(f.XliffFileNM2.text, w.path("D.xlf"));
    f.TargetPath2.text = w.dir.path(); /* D.msg goes there, not into the working directory */
    QCOMPARE(w.ok(), heading + "1 message duplicated\r\nFinal file was successfully created.\r\n");
    QVERIFY(std::filesystem::exists(w.path("D.msg")));

    f.XliffFileNM2.text = w.path("none.xlf");
    // Only the start of the error is checked: the text after "Cannot open" is not pinned.
    const std::string missing = w.ok();
    QVERIFY2(missing.rfind(heading + "Error: Cannot open", 0) == 0, missing.c_str());
    QCOMPARE(f.StatusBar1.text, std::string("Did not complete!!"));
}

// Three OK clicks on one window must each report the same 3 new messages, so nothing from an
// earlier run is counted again.
void QuorlisFormTest::everyRunStartsFromAResetLibrary()
{
    Window w;
    w.fillCreate(w.path("A.c"));
    for (int run = 0; run < 3; ++run) {
        const std::string report = w.ok();
        QVERIFY2(report.find("Creating XLIFF file\r\n\r\n3 new message(s) added.\r\n") == 0, report.c_str());
    }
}

// 300 messages each with "%y" raise one "Warning: Msg #" line apiece; the report runs past 3000
// characters and must reach the box whole, through to its last line.
void QuorlisFormTest::aLongReportIsKeptWhole()
{
    Window w;
    std::string source;
    const int messages = 300;
    for (int i = 0; i < messages; ++i)
        source += "void f" + std::to_string(i) + "(void) { printf(MSG(\"bad %d %y " + std::to_string(i) + "\"), 1); }\n";
    writeFile(w.path("L.c"), source);
    w.form.SrcFileNM0.text = w.path("L.c");
    w.form.ProgName0.text = "P";
    const std::string report = w.ok();
    QVERIFY2(report.size() > 3000, report.c_str());
    size_t warnings = 0;
    // Starting the next search one past each hit counts every warning once and ends when find
    // returns npos.
    for (size_t at = 0; (at = report.find("Warning: Msg #", at)) != std::string::npos; ++at)
        ++warnings;
    QCOMPARE(warnings, size_t(messages));
    QVERIFY(report.find("L.xlf is successfully created.") != std::string::npos);
}

// Runs the slots without a GUI application; the moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_GUILESS_MAIN(QuorlisFormTest)
#include "QuorlisFormTest.moc"
