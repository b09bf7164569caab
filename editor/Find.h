/* Find.h - the find window: a text searched for in the listed rows, the hits listed and printed */
#pragma once

#include "FindForm.h"

#include <QElapsedTimer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class TEdraneWin;

/* Asks which printer (or PDF file) to print to. The window's default
   shows Qt's print dialog; tests put in their own. */
class PrintChooser {
public:
    virtual ~PrintChooser() = default;
    /* Sets up printer; false when the user cancelled. */
    virtual bool choose(QPrinter &printer, QWidget *parent) = 0;
};

/* Shows an edrane::FindForm. Made once at start-up, it lives as long as
   the program and leaves the main window enabled. Collapsed (the search
   controls only) until the first search; expanded, with the result area
   and Print, until Close. */
class TFindWin : public QWidget {
    Q_OBJECT
public:
    explicit TFindWin(TEdraneWin &main);
    ~TFindWin() override;

    edrane::FindForm &form() { return m_form; }
    /* Replaces the print dialog (not owned; null for Qt's). */
    void setPrintChooser(PrintChooser *chooser) { m_chooser = chooser; }
    /* Shows the window, and brings it up. */
    void showWindow();
    /* The result area's text. */
    QString resultText() const;

    void FindBtnClick();
    void CloseBtnClick();
    void HelpBtnClick();
    /* Prints the result lines as the job "Edranor - Search Result". They
       pass through a private work file in the temporary directory,
       removed when printing ends, whether it succeeded or not. */
    void PrintBtnClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    /* Shows the form's values. */
    void refresh();
    /* Hits found since the result area was last drawn are drawn; at most
       every 50 ms while a search runs, and at its end. */
    void showPending(bool now);

    TEdraneWin &m_main;
    edrane::FindForm m_form;
    PrintChooser *m_chooser = nullptr;
    QLineEdit *TextToFind;
    QCheckBox *MatchCaseCBox, *MatchWholeCBox;
    QRadioButton *TextOnlyRBtn, *TextAndNoteRBtn;
    QFrame *Bevel;
    QLabel *SrhResultLbl;
    QPlainTextEdit *ResultMemo;
    QPushButton *PrintBtn;
    size_t m_shown = 0;
    QElapsedTimer m_sinceDrawn;
};
