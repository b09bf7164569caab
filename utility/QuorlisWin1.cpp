/* QuorlisWin1.cpp - the main window's widgets, bound to the form's values and handlers */
#include "QuorlisWin1.h"

#include "AccessibleNames.h"
#include "Dirlist.h"
#include "WindowKeys.h"
#include "ToolchainVersion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using quorlis::Control;
using quorlis::QuorlisForm;

namespace {

// Converts a std::string holding UTF-8 text from the form into a QString for display.
QString qs(const std::string &s) { return QString::fromStdString(s); }

// Builds a caption whose object name is taken as Latin-1 and whose caption and tooltip are taken
// as UTF-8; a null tip leaves the label without a tooltip.
QLabel *label(const char *name, const char *caption, const char *tip = nullptr)
{
    auto *l = new QLabel(QString::fromUtf8(caption));
    l->setObjectName(QString::fromLatin1(name));
    if (tip)
        l->setToolTip(QString::fromUtf8(tip));
    return l;
}

// Builds the sunken horizontal line that fileFields puts under each page's file rows.
QFrame *bevel(const char *name)
{
    auto *line = new QFrame;
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QGroupBox *frame(const char *name, const char *caption)
{
    auto *box = new QGroupBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// Widgets are built and bound to m_form's controls first, then refresh fills them from the form,
// and only then is the size fixed. The size must come after refresh so that sizeHint measures the
// real captions.
TQuorlisWin1::TQuorlisWin1(desktop::Dialogs &dialogs, const std::string &startDirectory,
                           QWidget *parent)
    : QMainWindow(parent), m_form(dialogs, startDirectory)
{
    setObjectName(QStringLiteral("QuorlisWin1"));
    setWindowTitle(QStringLiteral("Quorlis Utility v" TOOLCHAIN_VERSION));
    // The window can be minimized and closed but offers no maximize button, which suits the fixed
    // size set below.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(createPage(), QStringLiteral("Create XLIFF"));
    PageControl->addTab(updatePage(), QStringLiteral("Update XLIFF"));
    PageControl->addTab(msgPage(), QStringLiteral("Create Msg"));
    // The pages are named only after addTab, because the page builders return unnamed widgets.
    PageControl->widget(0)->setObjectName(QStringLiteral("CreateXLiff"));
    PageControl->widget(1)->setObjectName(QStringLiteral("UpdateXLiff"));
    PageControl->widget(2)->setObjectName(QStringLiteral("CreateMsg"));
    // refresh calls setCurrentIndex while m_showing is set, so PageControlChange ignores changes
    // the window makes itself.
    connect(PageControl, &QTabWidget::currentChanged, this, &TQuorlisWin1::PageControlChange);
    layout->addWidget(PageControl);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TQuorlisWin1::OKBtnClick);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &QPushButton::clicked, this, &TQuorlisWin1::CloseBtnClick);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setCentralWidget(central);

    /* One text across the whole bar. */
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    StatusText = new QLabel;
    StatusText->setObjectName(QStringLiteral("StatusText"));
    statusBar()->addWidget(StatusText, 1);
    // The form calls this while a handler is still running, so the status line changes before
    // control returns to the event loop. repaint paints at once, where update would wait for that
    // loop.
    m_form.statusChanged = [this] {
        StatusText->setText(qs(m_form.StatusBar1.text));
        StatusText->repaint();
    };

    // TDirForm is created before the first refresh because refresh also refreshes it whenever
    // m_dirForm is set.
    m_dirForm = new TDirForm(*this);
    /* Return in a field runs OK, the default button, as in a dialog. */
    desktop::giveWindowKeys(*this);
    refresh();
    /* The window keeps its size; it grows only where the fonts need more
       room, so that no caption is cut. */
    setFixedSize(QSize(419, 489).expandedTo(sizeHint()));
    // The checkbox is placed over the frame's title once the final size is known; later moves are
    // caught by eventFilter.
    placeChangeLabelBox();
}

// Setting m_showing makes every bound handler ignore signals from widgets as they are destroyed.
// Clearing statusChanged keeps the form from calling into a half-destroyed window. Removing the
// filters keeps eventFilter from running during teardown. The central widget is deleted here,
// while m_form still exists, because the base destructor would delete it only after the members
// are gone.
TQuorlisWin1::~TQuorlisWin1()
{
    /* The widgets go while the form they show is still there, and without
       running a handler on the way. */
    m_showing = true;
    m_form.statusChanged = nullptr;
    LabelGBox1->removeEventFilter(this);
    for (const auto &keyUp : m_keyUps)
        keyUp.first->removeEventFilter(this);
    delete m_dirForm;
    delete takeCentralWidget();
}

// Records the widget, control and kind so that refresh can copy the control back into the widget,
// and connects the widget so user changes flow into the control. The control is captured by
// reference and must outlive the widget, which holds because it lives in m_form.
QWidget *TQuorlisWin1::bind(QWidget *widget, Control &control, Kind kind)
{
    m_bound.push_back({widget, &control, kind});
    switch (kind) {
    // Typing only stores the text, with no refresh, so the field is not rewritten while the user
    // types. File fields run their form handler from eventFilter on key release instead.
    case Kind::Edit:
    case Kind::FileField:
        connect(static_cast<QLineEdit *>(widget), &QLineEdit::textChanged, this,
                [this, &control](const QString &text) {
                    if (!m_showing)
                        control.text = text.toStdString();
                });
        break;
    // A tick goes through the form because it can change other controls, such as their enabled
    // state. That is why every other widget is refreshed afterwards.
    case Kind::Check:
        connect(static_cast<QCheckBox *>(widget), &QCheckBox::toggled, this,
                [this, &control](bool on) {
                    if (m_showing)
                        return;
                    m_form.tick(control, on);
                    refresh();
                });
        break;
    // A pick from the list stores both the index and the text. Typed text stores the text and the
    // index of an exact, case-sensitive match, or -1 if there is none. Example: with items "C" and
    // "Pascal", typing "c" gives index -1.
    case Kind::DropDown: {
        auto *box = static_cast<QComboBox *>(widget);
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, &control](int index) {
            if (m_showing)
                return;
            control.index = index;
            control.text = box->currentText().toStdString();
        });
        connect(box, &QComboBox::editTextChanged, this, [this, box, &control](const QString &text) {
            if (m_showing)
                return;
            control.text = text.toStdString();
            control.index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        });
        break;
    }
    // Plain widgets only have their enabled state follow the control, in refresh.
    case Kind::Plain:
        break;
    }
    return widget;
}

QLineEdit *TQuorlisWin1::edit(const char *name, Control &control)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    bind(e, control, Kind::Edit);
    return e;
}

// The event filter sends this field's key releases to eventFilter, which looks up keyUp in
// m_keyUps and calls it on the form.
QLineEdit *TQuorlisWin1::fileField(const char *name, Control &control,
                                   void (QuorlisForm::*keyUp)())
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    bind(e, control, Kind::FileField);
    e->installEventFilter(this);
    m_keyUps.emplace_back(e, keyUp);
    return e;
}

QCheckBox *TQuorlisWin1::checkBox(const char *name, const char *caption, Control &control,
                                  const char *tip)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    if (tip)
        box->setToolTip(QString::fromUtf8(tip));
    bind(box, control, Kind::Check);
    return box;
}

// control.items is dereferenced, so it must point to a list. NoInsert keeps typed text out of the
// item list, so the items stay those of the form.
QComboBox *TQuorlisWin1::dropDown(const char *name, Control &control)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string &item : *control.items)
        box->addItem(qs(item));
    bind(box, control, Kind::DropDown);
    return box;
}

// The handler is a member of the form and is called on m_form. The refresh afterwards shows what
// it changed, such as a chosen path.
QPushButton *TQuorlisWin1::browseButton(const char *name, const char *browsesFor, void (QuorlisForm::*handler)())
{
    QPushButton *button = desktop::browseButton(name, browsesFor);
    connect(button, &QPushButton::clicked, this, [this, handler] {
        (m_form.*handler)();
        refresh();
    });
    return button;
}

// Passing page makes this layout the page's own. Each row gets its caption on one line and its
// field, with an optional button, on the next. A caption or button is bound as Plain only where
// its control is given, so its enabled state follows the form.
QVBoxLayout *TQuorlisWin1::fileFields(QWidget *page, std::initializer_list<FileRow> rows,
                                      const char *bevelName)
{
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(3);
    for (const FileRow &r : rows) {
        QLabel *caption = label(r.labelName, r.caption);
        if (r.labelControl)
            bind(caption, *r.labelControl, Kind::Plain);
        layout->addWidget(caption);
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        QLineEdit *field = fileField(r.fieldName, r.field, r.keyUp);
        desktop::nameAfterLabel(caption, field);
        row->addWidget(field);
        if (r.buttonName) {
            QPushButton *button = browseButton(r.buttonName, r.browsesFor, r.browse);
            if (r.buttonControl)
                bind(button, *r.buttonControl, Kind::Plain);
            row->addWidget(button);
        }
        layout->addLayout(row);
    }
    layout->addSpacing(4);
    layout->addWidget(bevel(bevelName));
    layout->addSpacing(4);
    return layout;
}

// The digit keeps object names unique across pages. Example: "NestedCBox" with '0' gives
// "NestedCBox0". A row that has editName must also pass dependent, because dependent is
// dereferenced.
QGroupBox *TQuorlisWin1::flagsFrame(const char *name, quorlis::ExtractorFlagBoxes &flags, char digit)
{
    auto n = [digit](const char *base) { return std::string(base) + digit; };
    auto *box = frame(name, "Flags");
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    int row = 0;
    auto add = [&](const char *boxName, const char *caption, Control &control, const char *tip,
                   const char *editName = nullptr, Control *dependent = nullptr,
                   const char *hint = nullptr) {
        grid->addWidget(checkBox(n(boxName).c_str(), caption, control, tip), row, 0);
        if (editName) {
            QLineEdit *e = edit(n(editName).c_str(), *dependent);
            /* The hint stays with the edit; it is not shown as a tooltip.
               It names the edit for screen readers, which would otherwise
               take the frame's title. */
            e->setProperty("hint", QString::fromUtf8(hint));
            e->setAccessibleName(QString::fromUtf8(hint));
            e->setMaximumWidth(90);
            grid->addWidget(e, row, 1);
        }
        // row ends at 8 after the eight adds, and the stretch row goes there.
        ++row;
    };
    add("NestedCBox", "-c", flags.NestedCBox, "Allow nested comments in C files");
    add("DisregardCBox", "-d", flags.DisregardCBox, "Disregard text", "DisregardText",
        &flags.DisregardText, "Text to be disregarded");
    add("EquateCBox", "-e", flags.EquateCBox, "Equate messages with same text");
    add("LengthPreCBox", "-f", flags.LengthPreCBox, "Check length preceded strings");
    add("MaxLengthCBox", "-l", flags.MaxLengthCBox, "Set maximum length of all messages",
        "MaxLength", &flags.MaxLength, "Maximum Length to be set to all messages");
    add("TagCBox", "-t", flags.TagCBox, "Tag for isolating strings", "Tag", &flags.Tag,
        "Tag to be set as; default is \"Msg\"");
    add("WriteSourceCBox", "-w", flags.WriteSourceCBox, "Write output over the source file");
    add("NoTaggingCBox", "-x", flags.NoTaggingCBox, "Disable automatic message tagging");
    // The stretch row below the last flag keeps the flags at the top of the frame.
    grid->setRowStretch(row, 1);
    return box;
}

// The field is named after its caption for accessibility. Column 0 holds the caption and column 1
// the field.
void TQuorlisWin1::labelRow(QGridLayout *grid, int row, const char *labelName, const char *caption,
                            QWidget *field, Control *labelControl, const char *tip)
{
    QLabel *l = label(labelName, caption, tip);
    if (labelControl)
        bind(l, *labelControl, Kind::Plain);
    desktop::nameAfterLabel(l, field);
    grid->addWidget(l, row, 0);
    grid->addWidget(field, row, 1);
}

QWidget *TQuorlisWin1::createPage()
{
    QuorlisForm &f = m_form;
    auto *page = new QWidget;
    QVBoxLayout *layout = fileFields(
        page,
        {{"SrcFileNMLbl0", "Source Filename:", "SrcFileNM0", f.SrcFileNM0, &QuorlisForm::SrcFileNM0KeyUp,
          "Browse1Btn0", "Browse for the source files", &QuorlisForm::Browse1Btn0Click},
         {"TargetPathLbl0", "Target Path:", "TargetPath0", f.TargetPath0, &QuorlisForm::TargetPath0KeyUp,
          "Browse2Btn0", "Browse for the target path", &QuorlisForm::Browse2Btn0Click},
         {"XliffFNMLbl0", "XLIFF Filename:", "XliffFileNM0", f.XliffFileNM0,
          &QuorlisForm::XliffFileNM0KeyUp}},
        "Bevel0");

    // The label frame and the flags frame share the width three to two, as set below.
    auto *labelBox = frame("LabelGBox0", "Label");
    auto *grid = new QGridLayout(labelBox);
    labelRow(grid, 0, "ProgNMLbl0", "Program Name:", edit("ProgName0", f.ProgName0), nullptr,
             "Often TVM name or application name.");
    labelRow(grid, 1, "ProgVerLbl0", "Program Version:", edit("ProgVer0", f.ProgVer0));
    labelRow(grid, 2, "TranVerLbl0", "Trans Version:", edit("TranVer0", f.TranVer0));
    labelRow(grid, 3, "StrTypeLbl0", "String Type:", dropDown("StrType0", f.StrType0), nullptr,
             "Which type of strings is used to create MSG file?");
    labelRow(grid, 4, "FFormatLbl0", "File Format:", dropDown("FFormat0", f.FFormat0));
    // The stretch row keeps the five rows at the top of the frame.
    grid->setRowStretch(5, 1);

    auto *frames = new QHBoxLayout;
    frames->addWidget(labelBox, 3);
    frames->addWidget(flagsFrame("FlagsGBox0", f.flags0, '0'), 2);
    layout->addLayout(frames, 1);
    return page;
}

QWidget *TQuorlisWin1::updatePage()
{
    QuorlisForm &f = m_form;
    auto *page = new QWidget;
    QVBoxLayout *layout = fileFields(
        page,
        {{"SrcFileNMLbl1", "Source Filename:", "SrcFileNM1", f.SrcFileNM1, &QuorlisForm::SrcFileNM1KeyUp,
          "Browse1Btn1", "Browse for the source files", &QuorlisForm::Browse1Btn1Click, &f.SrcFileNMLbl1,
          &f.Browse1Btn1},
         {"XliffFNMLbl1", "XLIFF Filename:", "XliffFileNM1", f.XliffFileNM1,
          &QuorlisForm::XliffFileNM1KeyUp, "Browse2Btn1", "Browse for the XLIFF file", &QuorlisForm::Browse2Btn1Click}},
        "Bevel1");

    /* The box stands on the frame's top edge, over its title; it is no
       child of the frame, so that it stays enabled when the frame is not. */
    LabelGBox1 = frame("LabelGBox1", "Change Label");
    // Binding the frame makes its enabled state follow f.LabelGBox1. Disabling it also disables
    // every field inside it.
    bind(LabelGBox1, f.LabelGBox1, Kind::Plain);
    ChangeLabelCBox1 = checkBox("ChangeLabelCBox1", "Change Label", f.ChangeLabelCBox1);
    // Parented to the page rather than the frame, so it stays usable when the frame is disabled.
    // Filling its background hides the frame's title behind it.
    ChangeLabelCBox1->setParent(page);
    ChangeLabelCBox1->setAutoFillBackground(true);
    // The frame is watched so the checkbox follows it whenever the layout moves or resizes it.
    LabelGBox1->installEventFilter(this);

    auto *grid = new QGridLayout(LabelGBox1);
    labelRow(grid, 0, "ProgNMLbl1", "Program Name:", edit("ProgName1", f.ProgName1), &f.ProgNMLbl1,
             "Often TVM name or application name.");
    labelRow(grid, 1, "ProgVerLbl1", "Program Version:", edit("ProgVer1", f.ProgVer1), &f.ProgVerLbl1);
    labelRow(grid, 2, "TranVerLbl1", "Trans Version:", edit("TranVer1", f.TranVer1), &f.TranVerLbl1);
    labelRow(grid, 3, "LangNMLbl1", "Target Language:", dropDown("LangName1", f.LangName1), &f.LangNMLbl1);
    labelRow(grid, 4, "StrTypeLbl1", "String Type:", dropDown("StrType1", f.StrType1), &f.StrTypeLbl1,
             "Which type of strings is used to create MSG file?");
    labelRow(grid, 5, "FFormatLbl1", "File Format:", dropDown("FFormat1", f.FFormat1), &f.FFormatLbl1);
    // The checkbox spans both columns of row 6.
    grid->addWidget(checkBox("LabelOnlyCBox1", "Update Label Only", f.LabelOnlyCBox1), 6, 0, 1, 2);
    grid->setRowStretch(7, 1);

    auto *frames = new QHBoxLayout;
    frames->addWidget(LabelGBox1, 3);
    frames->addWidget(flagsFrame("FlagGBox1", f.flags1, '1'), 2);
    layout->addLayout(frames, 1);
    return page;
}

QWidget *TQuorlisWin1::msgPage()
{
    QuorlisForm &f = m_form;
    auto *page = new QWidget;
    QVBoxLayout *layout = fileFields(
        page,
        {{"XliffFNMLbl2", "XLIFF Filename:", "XliffFileNM2", f.XliffFileNM2,
          &QuorlisForm::XliffFileNM2KeyUp, "Browse1Btn2", "Browse for the XLIFF file", &QuorlisForm::Browse1Btn2Click},
         {"TargetPathLbl2", "Target Path:", "TargetPath2", f.TargetPath2, &QuorlisForm::TargetPath2KeyUp,
          "Browse2Btn2", "Browse for the target path", &QuorlisForm::Browse2Btn2Click},
         {"MsgFNMLbl2", "Msg Filename:", "MsgFileNM2", f.MsgFileNM2, &QuorlisForm::MsgFileNM2KeyUp}},
        "Bevel2");

    // The Msg page's flags sit in two columns under the file rows, and a stretch keeps them at the
    // top.
    auto *flags = frame("FlagGBox2", "Flags");
    auto *grid = new QGridLayout(flags);
    grid->addWidget(checkBox("ExpandCBox2", "Don't expand '%' to '%%'", f.ExpandCBox2), 0, 0);
    grid->addWidget(checkBox("ExplicitCBox2", "Explicit mode", f.ExplicitCBox2), 1, 0);
    grid->addWidget(checkBox("DOSCBox2", "Use DOS data sizes", f.DOSCBox2), 2, 0);
    grid->addWidget(checkBox("WatcomCBox2", "Use Watcom 386 data sizes", f.WatcomCBox2), 3, 0);
    grid->addWidget(checkBox("BorlandCBox2", "Use Borland Floating point data sizes", f.BorlandCBox2), 4, 0);
    grid->addWidget(checkBox("InternalCBox2", "Don't export  Internal Messages", f.InternalCBox2), 0, 1);
    grid->addWidget(checkBox("TranCBox2", "Export target messages", f.TranCBox2), 1, 1);
    grid->addWidget(checkBox("FarPtrCBox2", "Pointers are far", f.FarPtrCBox2), 2, 1);
    grid->addWidget(checkBox("NearPtrCBox2", "Pointers are near", f.NearPtrCBox2), 3, 1);
    layout->addWidget(flags);
    layout->addStretch(1);
    return page;
}

// Both widgets are children of the page, so the frame's geometry can be used directly as the
// checkbox's position. The box is centred on the title line. Example: a title 16 high and a box 20
// high give a y offset of -2. raise keeps it above the frame.
void TQuorlisWin1::placeChangeLabelBox()
{
    const QSize hint = ChangeLabelCBox1->sizeHint();
    const QRect frameRect = LabelGBox1->geometry();
    const int titleHeight = LabelGBox1->fontMetrics().height();
    ChangeLabelCBox1->setGeometry(frameRect.x(), frameRect.y() + (titleHeight - hint.height()) / 2,
                                  hint.width(), hint.height());
    ChangeLabelCBox1->raise();
}

// The filter watches LabelGBox1 and every file field, so a key release can only match fields in
// m_keyUps. Any released key runs that field's handler, then the window refreshes. The event is
// still passed on, so the field handles it as usual.
bool TQuorlisWin1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelGBox1 && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeChangeLabelBox();
    if (event->type() == QEvent::KeyRelease) {
        for (const auto &[field, keyUp] : m_keyUps) {
            if (field == watched) {
                (m_form.*keyUp)();
                refresh();
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// m_showing is set for the whole copy so that signals emitted by setText, setChecked and
// setCurrentIndex are not written back into the form.
void TQuorlisWin1::refresh()
{
    m_showing = true;
    for (const Bound &b : m_bound) {
        const Control &c = *b.control;
        b.widget->setEnabled(c.enabled);
        switch (b.kind) {
        case Kind::FileField:
            b.widget->setToolTip(qs(c.tip));
            // File fields also take their tooltip from the control, then share the text handling
            // of plain edits.
            [[fallthrough]];
        case Kind::Edit: {
            auto *e = static_cast<QLineEdit *>(b.widget);
            // The text is set only when it differs, because setText moves the cursor to the end
            // and clears the undo history.
            if (e->text() != qs(c.text))
                e->setText(qs(c.text));
            break;
        }
        case Kind::Check:
            static_cast<QCheckBox *>(b.widget)->setChecked(c.checked);
            break;
        case Kind::DropDown: {
            auto *box = static_cast<QComboBox *>(b.widget);
            // An index of -1, meaning typed text not in the list, leaves the selection as it is.
            // The text below is still shown.
            if (c.index >= 0)
                box->setCurrentIndex(c.index);
            if (box->currentText() != qs(c.text))
                box->setEditText(qs(c.text));
            break;
        }
        case Kind::Plain:
            break;
        }
    }
    // Shows the page the form asks for. PageControlChange ignores this because m_showing is still
    // set.
    PageControl->setCurrentIndex(m_form.PageControl.index);
    StatusText->setText(qs(m_form.StatusBar1.text));
    m_showing = false;
    // The directory form is refreshed after m_showing is cleared, so this window's handlers work
    // again by then.
    if (m_dirForm)
        m_dirForm->refresh();
}

// Runs only for changes the user makes, then shows whatever the form changed for the new page.
void TQuorlisWin1::PageControlChange(int page)
{
    if (m_showing)
        return;
    m_form.PageControlChange(page);
    refresh();
}

// The form does the run on OK. The refresh shows its results and status.
void TQuorlisWin1::OKBtnClick()
{
    m_form.OKBtnClick();
    refresh();
}

// Close goes through QMainWindow::close, like the title bar's close button.
void TQuorlisWin1::CloseBtnClick() { close(); }
