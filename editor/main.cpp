/* main.cpp - Edrane, the XLIFF message editor */
#include "EdraneWin.h"
#include "QtEdraneDialogs.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include <exception>

namespace {

/* An error that escapes a handler is shown, and the program goes on. */
class EdraneApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            QMessageBox::critical(activeWindow(), QStringLiteral("Message Editor for XLIFF file"),
                                  QString::fromUtf8(error.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    EdraneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Message Editor for XLIFF file"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/edrane.png")));
    QtEdraneDialogs dialogs;
    TEdraneWin window(dialogs);
    dialogs.setParent(&window);
    if (const QScreen *screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    /* Qt has taken its own options out of the arguments by now. */
    window.startUp(argc, argv);
    return app.exec();
}
