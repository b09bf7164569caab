/* WindowKeys.cpp - Return, Escape, F1 and F10 for a whole window, Tab out of its multi-line texts */
#include "WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace desktop {

namespace {

bool usable(const QWidget *widget) { return widget && widget->isVisible() && widget->isEnabled(); }

/* Watches the keys that reach the window because no control took them,
   and the keys of its editable multi-line texts. */
class WindowKeys : public QObject {
public:
    WindowKeys(QWidget &window, QAbstractButton *cancel, QAbstractButton *help)
        : QObject(&window), m_window(window), m_cancel(cancel), m_help(help)
    {
        window.installEventFilter(this);
        for (QPlainTextEdit *text : window.findChildren<QPlainTextEdit *>())
            watchText(text);
        for (QTextEdit *text : window.findChildren<QTextEdit *>())
            watchText(text);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched != &m_window)
            return typeTab(watched, *key);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return pressDefault();
        case Qt::Key_Escape:
            return press(m_cancel);
        case Qt::Key_F1:
            return press(m_help);
        case Qt::Key_F10:
            return openMenuBar();
        default:
            return false;
        }
    }

private:
    template <class Text> void watchText(Text *text)
    {
        if (text->window() != &m_window)
            return;
        text->setTabChangesFocus(true);
        text->installEventFilter(this);
    }

    static bool press(QAbstractButton *button)
    {
        if (!usable(button))
            return false;
        button->click();
        return true;
    }

    /* The focused push button, as a dialog's button would take the key
       itself, else the default button. */
    bool pressDefault()
    {
        if (auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            focused && focused->window() == &m_window)
            return press(focused);
        for (QPushButton *button : m_window.findChildren<QPushButton *>())
            if (button->isDefault() && button->window() == &m_window && button->isVisible()) {
                /* A default button that is disabled still takes the key. */
                press(button);
                return true;
            }
        return false;
    }

    bool openMenuBar()
    {
        auto *main = qobject_cast<QMainWindow *>(&m_window);
        auto *bar = main ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
        if (!usable(bar))
            return false;
        for (QAction *menu : bar->actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                bar->setActiveAction(menu);
                return true;
            }
        }
        return false;
    }

    /* Tab leaves the text; Ctrl+Tab types the tab it no longer takes. */
    static bool typeTab(QObject *watched, const QKeyEvent &key)
    {
        if (key.key() != Qt::Key_Tab || (key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        return typeTabInto(qobject_cast<QPlainTextEdit *>(watched)) || typeTabInto(qobject_cast<QTextEdit *>(watched));
    }

    template <class Text> static bool typeTabInto(Text *text)
    {
        if (!text || text->isReadOnly())
            return false;
        text->insertPlainText(QStringLiteral("\t"));
        return true;
    }

    QWidget &m_window;
    QPointer<QAbstractButton> m_cancel;
    QPointer<QAbstractButton> m_help;
};

} // namespace

void giveWindowKeys(QWidget &window, QAbstractButton *cancel, QAbstractButton *help)
{
    new WindowKeys(window, cancel, help);
}

} // namespace desktop
