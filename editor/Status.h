/* Status.h - the progress window of a fill */
#pragma once

#include "EditorWindows.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;

/* "Adding messages to list....": the slot being processed. It is drawn at
   most every 50 ms, so a fill of a million messages costs a few dozen
   repaints. */
class TStatusDialog : public QDialog, public edrane::FillProgress {
    Q_OBJECT
public:
    explicit TStatusDialog(QWidget *parent);

    void start() override;
    void show(int64_t slot) override;
    void finish() override;

    /* Repaints since the last start (tests look at it). */
    int repaints() const { return m_repaints; }

private:
    void draw();

    QLabel *MsgNum;
    QElapsedTimer m_sinceDrawn;
    int m_repaints = 0;
};
