/* Status.cpp - the progress window, drawn at most every 50 ms */
#include "Status.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr qint64 DrawEveryMs = 50;

} // namespace

TStatusDialog::TStatusDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("StatusDialog"));
    setWindowTitle(QStringLiteral("Adding messages to list...."));
    auto *caption = new QLabel(QStringLiteral("Adding Message Number:"));
    caption->setObjectName(QStringLiteral("Label1"));
    MsgNum = new QLabel;
    MsgNum->setObjectName(QStringLiteral("MsgNum"));
    MsgNum->setMinimumWidth(MsgNum->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(caption);
    layout->addWidget(MsgNum);
    setModal(false);
}

void TStatusDialog::start()
{
    m_repaints = 0;
    MsgNum->setText(QStringLiteral("0"));
    QDialog::show();
    draw();
}

void TStatusDialog::show(int64_t slot)
{
    if (m_sinceDrawn.isValid() && m_sinceDrawn.elapsed() < DrawEveryMs)
        return;
    MsgNum->setText(QString::number(slot));
    draw();
}

/* The window is drawn and the display is kept alive; what the user types
   meanwhile waits for the fill to end. */
void TStatusDialog::draw()
{
    ++m_repaints;
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceDrawn.start();
}

void TStatusDialog::finish()
{
    hide();
    m_sinceDrawn.invalidate();
}
