/* AboutBox.h - the About box: the program, what it does, OK */
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent);
};
