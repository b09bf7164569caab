/* QuorlisWin1.h - the main window: three pages of fields, OK, Close and the status bar */
#pragma once

#include "QuorlisForm.h"

#include <QMainWindow>

#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TDirForm;

/* The widgets show the values of a quorlis::QuorlisForm and hand every
   event to its handlers; after each one they show the values again. */
class TQuorlisWin1 : public QMainWindow {
    Q_OBJECT
public:
    /* startDirectory: where the directory dialog starts. */
    TQuorlisWin1(desktop::Dialogs &dialogs, const std::string &startDirectory,
                 QWidget *parent = nullptr);
    ~TQuorlisWin1() override;

    quorlis::QuorlisForm &form() { return m_form; }
    TDirForm *dirForm() const { return m_dirForm; }
    /* Shows the form's values in the widgets. */
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PageControlChange(int page);
    void OKBtnClick();
    void CloseBtnClick();

    enum class Kind { Plain, Edit, FileField, Check, DropDown };
    struct Bound {
        QWidget *widget;
        quorlis::Control *control;
        Kind kind;
    };
    QWidget *bind(QWidget *widget, quorlis::Control &control, Kind kind);
    QLineEdit *edit(const char *name, quorlis::Control &control);
    QLineEdit *fileField(const char *name, quorlis::Control &control,
                         void (quorlis::QuorlisForm::*keyUp)());
    QCheckBox *checkBox(const char *name, const char *caption, quorlis::Control &control,
                        const char *tip = nullptr);
    QComboBox *dropDown(const char *name, quorlis::Control &control);
    QPushButton *browseButton(const char *name, const char *browsesFor, void (quorlis::QuorlisForm::*handler)());
    /* A file field under its caption, with its "..." button where it has
       one; the enabled state of caption and button follows the form where
       their controls are given. */
    struct FileRow {
        const char *labelName;
        const char *caption;
        const char *fieldName;
        quorlis::Control &field;
        void (quorlis::QuorlisForm::*keyUp)();
        const char *buttonName = nullptr;
        /* What the button browses for, as screen readers name it. */
        const char *browsesFor = nullptr;
        void (quorlis::QuorlisForm::*browse)() = nullptr;
        quorlis::Control *labelControl = nullptr;
        quorlis::Control *buttonControl = nullptr;
    };
    /* The page's layout with its file fields and the line below them. */
    QVBoxLayout *fileFields(QWidget *page, std::initializer_list<FileRow> rows, const char *bevelName);
    /* A label frame's row: the caption (its enabled state following the
       form where its control is given) and the field. */
    void labelRow(QGridLayout *grid, int row, const char *labelName, const char *caption,
                  QWidget *field, quorlis::Control *labelControl = nullptr, const char *tip = nullptr);
    QWidget *createPage();
    QWidget *updatePage();
    QWidget *msgPage();
    QGroupBox *flagsFrame(const char *name, quorlis::ExtractorFlagBoxes &flags, char digit);
    void placeChangeLabelBox();

    quorlis::QuorlisForm m_form;
    std::vector<Bound> m_bound;
    std::vector<std::pair<QObject *, void (quorlis::QuorlisForm::*)()>> m_keyUps;
    bool m_showing = false;
    QTabWidget *PageControl = nullptr;
    QLabel *StatusText = nullptr;
    QGroupBox *LabelGBox1 = nullptr;
    QCheckBox *ChangeLabelCBox1 = nullptr;
    TDirForm *m_dirForm = nullptr;
};
