/* Application.h - a desktop program's application object: its title, and errors that escape a handler */
#pragma once

#include <QApplication>

namespace desktop {

/* Sets the application title. An error that escapes a handler is shown in
   a box captioned with the title, and the program goes on. */
class Application : public QApplication {
public:
    Application(int &argc, char **argv, const QString &title);
    bool notify(QObject *receiver, QEvent *event) override;
};

/* Puts the window in the middle of the screen's free area. */
void centreOnScreen(QWidget &window);

} // namespace desktop
