/* main.cpp - Quorlis, the desktop front end of the message tool */
#include "Application.h"
#include "QtDialogs.h"
#include "QuorlisWin1.h"

#include <QDir>
#include <QIcon>

int main(int argc, char **argv)
{
    desktop::Application app(argc, argv, QStringLiteral("Quorlis"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorlis.png")));
    desktop::QtDialogs dialogs;
    TQuorlisWin1 window(dialogs, QDir::currentPath().toStdString());
    dialogs.setParent(&window);
    desktop::centreOnScreen(window);
    window.show();
    return app.exec();
}
