/* Application.cpp - a desktop program's application object: its title, and errors that escape a handler */
#include "Application.h"

#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <exception>

namespace desktop {

Application::Application(int &argc, char **argv, const QString &title) : QApplication(argc, argv)
{
    setApplicationName(title);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        QMessageBox::critical(activeWindow(), applicationName(), QString::fromUtf8(error.what()));
    }
    return false;
}

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace desktop
