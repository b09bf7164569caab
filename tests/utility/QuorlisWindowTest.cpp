/* QuorlisWindowTest.cpp - the real windows on Qt's offscreen platform: controls, captions, binding, the directory dialog, keys and screen readers */
#include "AnnouncedName.h"
#include "Dirlist.h"
#include "FakeDialogs.h"
#include "KeyboardAccess.h"
#include "QtDialogs.h"
#include "QuorlisWin1.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using desktop_test::FakeDialogs;

namespace {

// Bundles what each window test needs: a scratch directory, fake dialogs that record reports and
// hand out queued answers, and the main window built on both. The member order matters because win
// is initialised from dialogs and dir.path(), so those two must be declared before it; they are
// destroyed in reverse, the window first.
struct Window {
    test_files::ScratchDir dir;
    FakeDialogs dialogs;
    TQuorlisWin1 win{dialogs, dir.path()};

    // Looks up a child control by object name and stops the whole run with qFatal when none is
    // found, so a renamed control fails loudly instead of handing a null pointer to the checks
    // after it. findChild only matches objects of type T, so a control of another class also
    // counts as missing; T defaults to QWidget, which matches any control.
    template <class T = QWidget> T *get(const char *name)
    {
        T *w = win.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
};

/* The text a control shows as its caption or value. */
QString shown(QWidget *w)
{
    // Each kind is tried in turn and the first cast that succeeds decides which property is read;
    // anything else, such as a tab page or a plain text edit, yields an empty string, which the
    // tables below write as "".
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return QString();
}

} // namespace

// Each private slot is one test that QTest runs in declaration order; every one of them builds its
// own Window or status boxes, so no widget state passes from one test to the next.
class QuorlisWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowAndPages();
    void controlsAsTheyStart();
    void widgetsFollowTheRules();
    void keyReleaseSetsTheTooltip();
    void screenReadersHearTheLabels();
    void directoryDialog();
    void okShowsTheOutcome();
    void statusBoxScrollsWhenLong();
    void everyWindowByKeyboardAndScreenReader();
    void returnPressesTheDefaultButton();
    void browseButtonsAndTheStatusBoxForScreenReaders();
};

void QuorlisWindowTest::windowAndPages()
{
    Window w;
    // The title is compared whole, version text included.
    QCOMPARE(w.win.windowTitle(), QStringLiteral("Quorlis Utility v2.2.1"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QVERIFY(w.win.minimumSize() == w.win.maximumSize()); /* cannot be resized */
    // Only lower bounds are checked, so a larger font or style still passes.
    QVERIFY(w.win.width() >= 419 && w.win.height() >= 489);
    QVERIFY(!(w.win.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.win.windowFlags() & Qt::WindowMinimizeButtonHint);
    auto *pages = w.get<QTabWidget>("PageControl");
    // Three pages are expected, with the first one selected at start.
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->currentIndex(), 0);
    const char *names[] = {"CreateXLiff", "UpdateXLiff", "CreateMsg"};
    const char *captions[] = {"Create XLIFF", "Update XLIFF", "Create Msg"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), QString::fromLatin1(names[i]));
        QCOMPARE(pages->tabText(i), QString::fromLatin1(captions[i]));
    }
    QCOMPARE(shown(w.get("OKBtn")), QStringLiteral("OK"));
    QCOMPARE(shown(w.get("CloseBtn")), QStringLiteral("Close"));
    // The status line starts empty; okShowsTheOutcome checks what a run writes there.
    QCOMPARE(w.get<QLabel>("StatusText")->text(), QString());
}

void QuorlisWindowTest::controlsAsTheyStart()
{
    // One expected starting state per control: the caption or value as shown() reads it, the
    // tooltip, and whether it is enabled.
    struct Row {
        const char *name;
        const char *shown;
        const char *tip;
        bool enabled;
    };
    // These two tooltips are shared by the same labels on the first and second pages.
    const char *often = "Often TVM name or application name.";
    const char *which = "Which type of strings is used to create MSG file?";
    // On the second page, everything inside the Change Label frame starts disabled, while the
    // checkbox itself, the file fields and the Flags frame start enabled.
    const Row rows[] = {
        {"SrcFileNMLbl0", "Source Filename:", "", true}, {"SrcFileNM0", "", "", true},
        {"Browse1Btn0", "...", "", true}, {"TargetPathLbl0", "Target Path:", "", true},
        {"TargetPath0", "", "", true}, {"Browse2Btn0", "...", "", true},
        {"XliffFNMLbl0", "XLIFF Filename:", "", true}, {"XliffFileNM0", "", "", true},
        {"LabelGBox0", "Label", "", true}, {"ProgNMLbl0", "Program Name:", often, true},
        {"ProgName0", "", "", true}, {"ProgVerLbl0", "Program Version:", "", true},
        {"ProgVer0", "", "", true}, {"TranVerLbl0", "Trans Version:", "", true},
        {"TranVer0", "1.0", "", true}, {"StrTypeLbl0", "String Type:", which, true},
        {"StrType0", "CString", "", true}, {"FFormatLbl0", "File Format:", "", true},
        {"FFormat0", "TVM", "", true}, {"FlagsGBox0", "Flags", "", true},
        {"SrcFileNMLbl1", "Source Filename:", "", true}, {"SrcFileNM1", "", "", true},
        {"Browse1Btn1", "...", "", true}, {"XliffFNMLbl1", "XLIFF Filename:", "", true},
        {"XliffFileNM1", "", "", true}, {"Browse2Btn1", "...", "", true},
        {"ChangeLabelCBox1", "Change Label", "", true}, {"LabelGBox1", "Change Label", "", false},
        {"ProgNMLbl1", "Program Name:", often, false}, {"ProgName1", "", "", false},
        {"ProgVerLbl1", "Program Version:", "", false}, {"ProgVer1", "", "", false},
        {"TranVerLbl1", "Trans Version:", "", false}, {"TranVer1", "1.0", "", false},
        {"LangNMLbl1", "Target Language:", "", false}, {"LangName1", "Unchange", "", false},
        {"StrTypeLbl1", "String Type:", which, false}, {"StrType1", "CString", "", false},
        {"FFormatLbl1", "File Format:", "", false}, {"FFormat1", "TVM", "", false},
        {"LabelOnlyCBox1", "Update Label Only", "", false}, {"FlagGBox1", "Flags", "", true},
        {"XliffFNMLbl2", "XLIFF Filename:", "", true}, {"XliffFileNM2", "", "", true},
        {"Browse1Btn2", "...", "", true}, {"TargetPathLbl2", "Target Path:", "", true},
        {"TargetPath2", "", "", true}, {"Browse2Btn2", "...", "", true},
        {"MsgFNMLbl2", "Msg Filename:", "", true}, {"MsgFileNM2", "", "", true},
        {"FlagGBox2", "Flags", "", true},
        {"ExpandCBox2", "Don't expand '%' to '%%'", "", true}, {"ExplicitCBox2", "Explicit mode", "", true},
        {"DOSCBox2", "Use DOS data sizes", "", true}, {"WatcomCBox2", "Use Watcom 386 data sizes", "", true},
        {"BorlandCBox2", "Use Borland Floating point data sizes", "", true},
        {"InternalCBox2", "Don't export  Internal Messages", "", true},
        {"TranCBox2", "Export target messages", "", true}, {"FarPtrCBox2", "Pointers are far", "", true},
        {"NearPtrCBox2", "Pointers are near", "", true},
    };
    Window w;
    for (const Row &r : rows) {
        QWidget *c = w.get(r.name);
        QVERIFY2(shown(c) == QString::fromUtf8(r.shown), r.name);
        QVERIFY2(c->toolTip() == QString::fromUtf8(r.tip), r.name);
        QVERIFY2(c->isEnabled() == r.enabled, r.name);
        // Every button in the table, checkbox or "..." button alike, must start unchecked; a push
        // button that cannot be checked reports false and so passes.
        if (auto *box = qobject_cast<QAbstractButton *>(c))
            QVERIFY2(!box->isChecked(), r.name);
    }
    // Each flag checkbox exists once on the first and once on the second page. Some have a
    // companion edit that shows a placeholder text, starts disabled, and keeps its hint in the
    // dynamic property "hint" rather than in its tooltip.
    struct Flag {
        const char *box, *caption, *tip, *edit, *text, *hint;
    };
    const Flag flags[] = {
        {"NestedCBox", "-c", "Allow nested comments in C files", nullptr, nullptr, nullptr},
        {"DisregardCBox", "-d", "Disregard text", "DisregardText", "TEXT", "Text to be disregarded"},
        {"EquateCBox", "-e", "Equate messages with same text", nullptr, nullptr, nullptr},
        {"LengthPreCBox", "-f", "Check length preceded strings", nullptr, nullptr, nullptr},
        {"MaxLengthCBox", "-l", "Set maximum length of all messages", "MaxLength", "LENGTH",
         "Maximum Length to be set to all messages"},
        {"TagCBox", "-t", "Tag for isolating strings", "Tag", "TAG", "Tag to be set as; default is \"Msg\""},
        {"WriteSourceCBox", "-w", "Write output over the source file", nullptr, nullptr, nullptr},
        {"NoTaggingCBox", "-x", "Disable automatic message tagging", nullptr, nullptr, nullptr},
    };
    // Names are built by appending the page digit, e.g. "TagCBox" + "1" gives "TagCBox1" and its
    // edit "Tag1".
    for (const char *digit : {"0", "1"}) {
        for (const Flag &f : flags) {
            const QByteArray box = QByteArray(f.box) + digit;
            auto *b = w.get<QAbstractButton>(box.constData());
            QCOMPARE(b->text(), QString::fromLatin1(f.caption));
            QCOMPARE(b->toolTip(), QString::fromLatin1(f.tip));
            QVERIFY(!b->isChecked());
            if (!f.edit)
                continue;
            const QByteArray edit = QByteArray(f.edit) + digit;
            auto *e = w.get<QLineEdit>(edit.constData());
            QCOMPARE(e->text(), QString::fromLatin1(f.text));
            QVERIFY(!e->isEnabled());
            QCOMPARE(e->toolTip(), QString());
            QCOMPARE(e->property("hint").toString(), QString::fromLatin1(f.hint));
        }
    }
    // 29 target languages, with the last one (index 28), "Unchange" as the rows table shows,
    // selected at start.
    auto *languages = w.get<QComboBox>("LangName1");
    QCOMPARE(languages->count(), 29);
    QCOMPARE(languages->itemText(10), QStringLiteral("Krean"));
    QCOMPARE(languages->currentIndex(), 28);
    QCOMPARE(w.get<QComboBox>("FFormat0")->count(), 3);
    QCOMPARE(w.get<QComboBox>("StrType1")->itemText(1), QStringLiteral("MsgLib"));
}

void QuorlisWindowTest::widgetsFollowTheRules()
{
    Window w;
    // The window is shown so that the isVisible checks below mean something; an unshown widget
    // never reports visible.
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    auto *pages = w.get<QTabWidget>("PageControl");

    // Ticking a flag box enables its companion edit.
    w.get<QAbstractButton>("TagCBox0")->click();
    QVERIFY(w.get("Tag0")->isEnabled());

    pages->setCurrentIndex(1);
    auto *changeLabel = w.get<QAbstractButton>("ChangeLabelCBox1");
    QVERIFY(changeLabel->isVisible());
    // Ticking Change Label enables the frame and the language list.
    changeLabel->click();
    QVERIFY(w.get("LabelGBox1")->isEnabled() && w.get("LangName1")->isEnabled());
    // Update Label Only disables the source file field and its browse button.
    w.get<QAbstractButton>("LabelOnlyCBox1")->click();
    QVERIFY(!w.get("SrcFileNM1")->isEnabled() && !w.get("Browse1Btn1")->isEnabled());
    // Unticking Change Label disables the frame again but keeps Update Label Only ticked and the
    // source field disabled: the inner state is kept, not reset.
    changeLabel->click();
    QVERIFY(changeLabel->isEnabled()); /* it stands outside the frame it disables */
    QVERIFY(!w.get("LabelGBox1")->isEnabled() && !w.get("LabelOnlyCBox1")->isEnabled());
    QVERIFY(w.get<QAbstractButton>("LabelOnlyCBox1")->isChecked());
    QVERIFY(!w.get("SrcFileNM1")->isEnabled());

    /* Choosing a language in the list is its position; going back to the
       page resets it. */
    changeLabel->click();
    // The form mirrors the list as both position and text, so index 7 must read back as "German".
    w.get<QComboBox>("LangName1")->setCurrentIndex(7);
    QCOMPARE(w.win.form().LangName1.index, 7);
    QCOMPARE(w.win.form().LangName1.text, std::string("German"));
    // Leaving the page and coming back resets the language to "Unchange" and unticks Update Label
    // Only, which enables the source field again.
    pages->setCurrentIndex(2);
    pages->setCurrentIndex(1);
    QCOMPARE(w.get<QComboBox>("LangName1")->currentText(), QStringLiteral("Unchange"));
    QVERIFY(!w.get<QAbstractButton>("LabelOnlyCBox1")->isChecked() && w.get("SrcFileNM1")->isEnabled());

    pages->setCurrentIndex(2);
    // The Watcom and DOS boxes exclude each other: ticking DOS unticks Watcom.
    w.get<QAbstractButton>("WatcomCBox2")->click();
    w.get<QAbstractButton>("DOSCBox2")->click();
    QVERIFY(!w.get<QAbstractButton>("WatcomCBox2")->isChecked());
    // Ticking and then unticking far pointers must leave the near-pointer box unticked as well.
    w.get<QAbstractButton>("FarPtrCBox2")->click();
    w.get<QAbstractButton>("FarPtrCBox2")->click();
    QVERIFY(!w.get<QAbstractButton>("NearPtrCBox2")->isChecked());
}

void QuorlisWindowTest::keyReleaseSetsTheTooltip()
{
    Window w;
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    auto *field = w.get<QLineEdit>("SrcFileNM0");
    // keyClicks sends a press and a release for each character, so the key-release handler runs;
    // it copies the text into the tooltip and into the form's SrcFileNM0.
    QTest::keyClicks(field, "/src/a.c");
    QCOMPARE(field->toolTip(), QStringLiteral("/src/a.c"));
    QCOMPARE(w.win.form().SrcFileNM0.text, std::string("/src/a.c"));

    /* A browse sets the field and its tooltip; refused library files get
       their box. */
    w.dialogs.filesAnswers.push_back({"/s/a.c", "/s/b.mlc", "/s/c.mlh"});
    // The queued answer returns three files; the field keeps the first two joined by ';', the .mlh
    // one is dropped, and exactly one "Error" report is recorded.
    w.get<QAbstractButton>("Browse1Btn0")->click();
    QCOMPARE(field->text(), QStringLiteral("/s/a.c;/s/b.mlc"));
    QCOMPARE(field->toolTip(), field->text());
    QCOMPARE(w.dialogs.texts("Error").size(), size_t(1));
}

void QuorlisWindowTest::screenReadersHearTheLabels()
{
    Window w;
    struct Row {
        const char *name;
        const char *label;
    };
    const Row rows[] = {
        {"SrcFileNM0", "Source Filename:"}, {"TargetPath0", "Target Path:"}, {"XliffFileNM0", "XLIFF Filename:"},
        {"ProgName0", "Program Name:"}, {"ProgVer0", "Program Version:"}, {"TranVer0", "Trans Version:"},
        {"StrType0", "String Type:"}, {"FFormat0", "File Format:"},
        {"SrcFileNM1", "Source Filename:"}, {"XliffFileNM1", "XLIFF Filename:"},
        {"ProgName1", "Program Name:"}, {"ProgVer1", "Program Version:"}, {"TranVer1", "Trans Version:"},
        {"LangName1", "Target Language:"}, {"StrType1", "String Type:"}, {"FFormat1", "File Format:"},
        {"XliffFileNM2", "XLIFF Filename:"}, {"TargetPath2", "Target Path:"}, {"MsgFileNM2", "Msg Filename:"},
    };
    // announcedName gives what a screen reader reads as the control's name; for each field it must
    // equal the caption of the label beside it.
    for (const Row &r : rows)
        QVERIFY2(desktop_test::announcedName(w.get(r.name)) == QString::fromUtf8(r.label), r.name);
    /* The edits beside the flag boxes have no label: their hints name them. */
    const Row dependent[] = {
        {"DisregardText", "Text to be disregarded"},
        {"MaxLength", "Maximum Length to be set to all messages"},
        {"Tag", "Tag to be set as; default is \"Msg\""},
    };
    for (const char *digit : {"0", "1"}) {
        for (const Row &r : dependent) {
            const QByteArray name = QByteArray(r.name) + digit;
            QVERIFY2(desktop_test::announcedName(w.get(name.constData())) == QString::fromUtf8(r.label),
                     name.constData());
        }
    }
    // The directory dialog already exists before any browse button is pressed, so its controls can
    // be checked without opening it.
    TDirForm *dialog = w.win.dirForm();
    QCOMPARE(desktop_test::announcedName(dialog->findChild<QWidget *>(QStringLiteral("DestDir"))),
             QStringLiteral("Selected Destination Directory:"));
    QCOMPARE(desktop_test::announcedName(dialog->findChild<QWidget *>(QStringLiteral("DirListBox"))),
             QStringLiteral("Directory:"));
}

void QuorlisWindowTest::directoryDialog()
{
    Window w;
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    TDirForm *dialog = w.win.dirForm();
    // The dialog exists but is hidden until a browse button opens it.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Target Path"));
    QCOMPARE(dialog->size(), QSize(350, 348));
    // Unlike Window::get, this lookup searches inside the dialog and returns null when nothing
    // matches.
    auto get = [&](const char *name) { return dialog->findChild<QWidget *>(QString::fromLatin1(name)); };
    QCOMPARE(shown(get("GroupBox1")), QStringLiteral("Destination Path:"));
    QCOMPARE(shown(get("DirLabel")), QStringLiteral("Directory:"));
    QCOMPARE(shown(get("DestDirLabel")), QStringLiteral("Selected Destination Directory:"));
    QCOMPARE(shown(get("OKButton")), QStringLiteral("OK"));
    QCOMPARE(shown(get("CancelButton")), QStringLiteral("Cancel"));
    QVERIFY(get("DirListBox"));

    /* Opened from "Create XLIFF", OK pressed while "Create Msg" is shown. */
    w.get<QAbstractButton>("Browse2Btn0")->click();
    QVERIFY(dialog->isVisible());
    // The dialog is not modal, so the main window stays usable and its page can be switched while
    // the dialog is open.
    QVERIFY(!dialog->isModal() && !QApplication::activeModalWidget());
    auto *destDir = static_cast<QLineEdit *>(get("DestDir"));
    // It starts at the directory the window was built with, here the scratch directory.
    QCOMPARE(destDir->text(), QString::fromStdString(w.dir.path()));
    // The chosen path goes to the target field of the page shown when OK is pressed (the third
    // one), not to the page that opened the dialog; the typed path need not exist.
    w.get<QTabWidget>("PageControl")->setCurrentIndex(2);
    destDir->setText(QStringLiteral("/typed/nowhere"));
    static_cast<QAbstractButton *>(get("OKButton"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.get<QLineEdit>("TargetPath2")->text(), QStringLiteral("/typed/nowhere"));
    QCOMPARE(w.get<QLineEdit>("TargetPath2")->toolTip(), QStringLiteral("/typed/nowhere"));
    QCOMPARE(w.get<QLineEdit>("TargetPath0")->text(), QString());

    /* Cancel leaves the fields as they were. */
    w.get<QAbstractButton>("Browse2Btn2")->click();
    QVERIFY(dialog->isVisible());
    destDir->setText(QStringLiteral("/elsewhere"));
    static_cast<QAbstractButton *>(get("CancelButton"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.get<QLineEdit>("TargetPath2")->text(), QStringLiteral("/typed/nowhere"));

    /* The dialog goes with the main window, also while it is shown. */
    w.get<QAbstractButton>("Browse2Btn0")->click();
    // The same dialog object is reopened after Cancel.
    QVERIFY(dialog->isVisible());
}

void QuorlisWindowTest::okShowsTheOutcome()
{
    Window w;
    w.win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.win));
    // OK on an empty first page fails: the status line says so and one Status report is recorded,
    // its lines ending in "\r\n".
    w.get<QAbstractButton>("OKBtn")->click();
    QCOMPARE(w.get<QLabel>("StatusText")->text(), QStringLiteral("Did not complete!!"));
    QCOMPARE(w.dialogs.texts("Status"),
             std::vector<std::string>{"Creating XLIFF file\r\n\r\nError: Source file name is not provided\r\n"});

    // The source holds one MSG call; with its path and a program name typed in, the second OK
    // completes.
    test_files::writeFile(w.dir.path("A.c"), "void a(void) { puts(MSG(\"Hi\")); }\n");
    QTest::keyClicks(w.get<QLineEdit>("SrcFileNM0"), QString::fromStdString(w.dir.path("A.c")));
    QTest::keyClicks(w.get<QLineEdit>("ProgName0"), QStringLiteral("P"));
    w.get<QAbstractButton>("OKBtn")->click();
    QCOMPARE(w.get<QLabel>("StatusText")->text(), QStringLiteral("Completed!"));
    // The XLIFF name is filled in from the source name, e.g. A.c in the scratch directory gives
    // A.xlf beside it, and its tooltip follows.
    QCOMPARE(w.get<QLineEdit>("XliffFileNM0")->text(), QStringLiteral("") + QString::fromStdString(w.dir.path("A.xlf")));
    QCOMPARE(w.get<QLineEdit>("XliffFileNM0")->toolTip(), w.get<QLineEdit>("XliffFileNM0")->text());
    // The last report recorded is the success message.
    QVERIFY(w.dialogs.reports.back().text.find("successfully created") != std::string::npos);
}

void QuorlisWindowTest::statusBoxScrollsWhenLong()
{
    // With 3 lines the text fits without scrolling; with 2000 lines it scrolls while the box stays
    // under 2000 pixels tall.
    for (int lines : {3, 2000}) {
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("Warning: Msg #%1, Unrecognizable Parameter spec(s);  \"%y\"\n").arg(i);
        desktop::StatusBox box(QStringLiteral("Status"), text, nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowTitle(), QStringLiteral("Status"));
        QVERIFY(box.text()->isReadOnly());
        QCOMPARE(box.text()->toPlainText(), text);
        // The scrollbar range is above 0 exactly when the text is long: 0 for 3 lines, above 0 for
        // 2000.
        QCOMPARE(box.text()->verticalScrollBar()->maximum() > 0, lines > 100);
        QVERIFY(box.height() < 2000);
    }
    // boxText turns "\r\n" into "\n" and drops the trailing line break: "a\r\nb\r\n" gives "a\nb".
    QCOMPARE(desktop::boxText("a\r\nb\r\n"), QStringLiteral("a\nb"));
    // qtFilter turns "Name|patterns" into Qt's "Name (patterns)", with ';' between patterns
    // becoming a space.
    QCOMPARE(desktop::qtFilter("XLiff|*.xlf"), QStringLiteral("XLiff (*.xlf)"));
    QCOMPARE(desktop::qtFilter("Source file|*.c;*.h"), QStringLiteral("Source file (*.c *.h)"));
    /* Names in capitals on the platform the files come from; here also in small letters. */
    QCOMPARE(desktop::qtFilter("Message Database File|*.MDB"), QStringLiteral("Message Database File (*.MDB *.mdb)"));
    // When both cases are already listed, no extra lower-case pattern is added.
    QCOMPARE(desktop::qtFilter("Both|*.X;*.x"), QStringLiteral("Both (*.X *.x)"));
    // Several name|pattern pairs are joined by ";;", and " *.*", leading space included, becomes
    // "*".
    QCOMPARE(desktop::qtFilter("XLIFF Files (*.xlf)|*.xlf|All Files (*.*)| *.*"),
             QStringLiteral("XLIFF Files (*.xlf);;All Files (*)"));
}

void QuorlisWindowTest::everyWindowByKeyboardAndScreenReader()
{
    using desktop_test::WindowKind;
    // Builds one setup function per page index; each selects that page on a fresh Window and
    // returns the main window to be checked.
    const auto page = [](int index) {
        return [index](Window &w) -> QWidget * {
            w.get<QTabWidget>("PageControl")->setCurrentIndex(index);
            if (index == 1) /* every control of the page enabled */
                w.get<QAbstractButton>("ChangeLabelCBox1")->click();
            return &w.win;
        };
    };
    // Each case gives a title for the report, the kind of window, and a setup function that
    // returns the widget to check.
    const desktop_test::WindowCase<Window> windows[] = {
        {"Quorlis, Create XLIFF page", WindowKind::Window, page(0)},
        {"Quorlis, Update XLIFF page, Change Label ticked", WindowKind::Window, page(1)},
        {"Quorlis, Create Msg page", WindowKind::Window, page(2)},
        {"Quorlis, Select Target Path", WindowKind::Dialog,
         [](Window &w) -> QWidget * {
             w.win.show();
             w.get<QAbstractButton>("Browse2Btn0")->click();
             return w.win.dirForm();
         }},
        {"Quorlis, Status box", WindowKind::Dialog,
         [](Window &w) -> QWidget * {
             // The box is parented to the main window, so Qt deletes it along with the window.
             return new desktop::StatusBox(QStringLiteral("Status"),
                                           QStringLiteral("Creating XLIFF file\n\nError: Source file name is not provided"),
                                           &w.win);
         }},
    };
    // checkEveryWindow collects one string per problem found; the test passes only when there are
    // none, and fails listing them all.
    const QStringList problems = desktop_test::checkEveryWindow(windows);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

/* Return runs OK from a field, a drop-down list or a box of the main
   window, which is no dialog; on a focused button it presses that button.
   In the directory dialog it is OK. */
void QuorlisWindowTest::returnPressesTheDefaultButton()
{
    // One keypress: the control focused first, the key sent, and how many reports must follow.
    struct Case {
        const char *control;
        Qt::Key key;
        size_t reports;
    };
    // Return in a field or a list, and keypad Enter on a checkbox, each run OK once. On
    // Browse2Btn0 the key opens the dialog, and on Close it closes the window; neither records a
    // report.
    const Case cases[] = {
        {"SrcFileNM0", Qt::Key_Return, 1}, {"StrType0", Qt::Key_Return, 1}, {"NestedCBox0", Qt::Key_Enter, 1},
        {"Browse2Btn0", Qt::Key_Return, 0}, {"CloseBtn", Qt::Key_Return, 0},
    };
    for (const Case &c : cases) {
        // A fresh Window per case keeps reports and visibility from earlier cases out of the
        // counts.
        Window w;
        w.win.show();
        // The window must be active before focus can be set and keys delivered.
        QVERIFY(QTest::qWaitForWindowActive(&w.win));
        QWidget *control = w.get(c.control);
        control->setFocus();
        // The key goes to whatever widget holds focus after setFocus, so a focus proxy receives
        // it; keypad Enter carries KeypadModifier as it does from a real keypad.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY2(w.dialogs.reports.size() == c.reports, c.control);
        if (c.reports)
            QCOMPARE(w.get<QLabel>("StatusText")->text(), QStringLiteral("Did not complete!!"));
        QCOMPARE(w.win.dirForm()->isVisible(), std::string(c.control) == "Browse2Btn0");
        QCOMPARE(w.win.isVisible(), std::string(c.control) != "CloseBtn");
    }

    // Return in the dialog's path field works like its OK button: the dialog closes, the first
    // page's target path takes the text, and no report is recorded.
    Window w;
    w.win.show();
    w.get<QAbstractButton>("Browse2Btn0")->click();
    TDirForm *dialog = w.win.dirForm();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *destDir = dialog->findChild<QLineEdit *>(QStringLiteral("DestDir"));
    destDir->setFocus();
    destDir->setText(QStringLiteral("/typed"));
    QTest::keyClick(destDir, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.get<QLineEdit>("TargetPath0")->text(), QStringLiteral("/typed"));
    QVERIFY(w.dialogs.reports.empty());
}

/* The "..." buttons say what they browse for; a flag box's meaning (its
   tooltip) is its description; the "Status" box is an alert, read with its text, the
   focus on OK, closed by Return. */
void QuorlisWindowTest::browseButtonsAndTheStatusBoxForScreenReaders()
{
    Window w;
    const std::pair<const char *, const char *> buttons[] = {
        {"Browse1Btn0", "Browse for the source files"}, {"Browse2Btn0", "Browse for the target path"},
        {"Browse1Btn1", "Browse for the source files"}, {"Browse2Btn1", "Browse for the XLIFF file"},
        {"Browse1Btn2", "Browse for the XLIFF file"},   {"Browse2Btn2", "Browse for the target path"},
    };
    // Each "..." button keeps its caption, while its accessible name says what it browses for.
    for (const auto &[name, said] : buttons) {
        QCOMPARE(w.get<QAbstractButton>(name)->text(), QStringLiteral("..."));
        QCOMPARE(desktop_test::announcedName(w.get(name)), QString::fromUtf8(said));
    }
    // A flag box is read with its caption as name and its tooltip as description.
    QAccessibleInterface *nested = QAccessible::queryAccessibleInterface(w.get("NestedCBox0"));
    QCOMPARE(nested->text(QAccessible::Name), QStringLiteral("-c"));
    QCOMPARE(nested->text(QAccessible::Description), QStringLiteral("Allow nested comments in C files"));

    // Real dialogs are used here, so showReport opens an actual modal StatusBox.
    desktop::QtDialogs dialogs;
    dialogs.setParent(&w.win);
    w.win.show();
    /* What the box shows, looked at while it is open; Return on the
       focused OK closes it (else the box is rejected, so the test goes on). */
    QAccessible::Role role = QAccessible::NoRole;
    QString name, description, focused;
    // The showReport call below does not return until the box is closed, so this zero-delay timer
    // inspects the box from inside its event loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<desktop::StatusBox *>(QApplication::activeModalWidget());
        // Without a modal StatusBox nothing is recorded, and the comparisons after showReport
        // fail.
        if (!box)
            return;
        if (QTest::qWaitForWindowActive(box)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
            role = iface->role();
            name = iface->text(QAccessible::Name);
            description = iface->text(QAccessible::Description);
            if (auto *ok = qobject_cast<QAbstractButton *>(QApplication::focusWidget())) {
                // Any '&' is removed so that a mnemonic marker does not affect the comparison.
                focused = ok->text().remove(QLatin1Char('&'));
                QTest::keyClick(ok, Qt::Key_Return);
            }
        }
        // If Return did not close the box, it is rejected, so the test does not hang.
        if (box->isVisible())
            box->reject();
    });
    dialogs.showReport("Status", "Creating XLIFF file\r\n\r\nError: none\r\n");
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, QStringLiteral("Status"));
    // The description has "\r\n" turned into "\n" and the trailing break dropped, as boxText does.
    QCOMPARE(description, QStringLiteral("Creating XLIFF file\n\nError: none"));
    QCOMPARE(focused, QStringLiteral("OK"));
    // No modal widget is left once the box has closed.
    QVERIFY(!QApplication::activeModalWidget());
}

// QTEST_MAIN creates the QApplication and runs every private slot.
QTEST_MAIN(QuorlisWindowTest)
#include "QuorlisWindowTest.moc"
