/* KeyboardAccess.h - every window as a keyboard and screen-reader user meets it: its letters, names, Tab chain and Escape
 *
 *     const desktop_test::WindowCase<Fixture> windows[] = {
 *         {"Quorlis, Create XLIFF page", WindowKind::Window, [](Fixture &f) -> QWidget * { return &f.win; }},
 *         {"Quorlis, Select Target Path", WindowKind::Dialog, [](Fixture &f) -> QWidget * { ... }},
 *     };
 *     const QStringList problems = desktop_test::checkEveryWindow(windows);
 *     QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
 *
 * A new window is checked by adding its line. With KEYBOARD_LISTING=1 in
 * the environment each window's Tab order and letters are printed, as a
 * screen reader announces them. */
#pragma once

#include "AnnouncedName.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace desktop_test {

/* A dialog is left with Escape, as with its Cancel (or Close) button. */
enum class WindowKind { Window, Dialog };

/* One window to check: how to open it on a fresh fixture. */
template <class Fixture> struct WindowCase {
    const char *name;
    WindowKind kind;
    std::function<QWidget *(Fixture &)> open;
};

namespace keyboard_detail {

inline QString roleWord(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton: return QStringLiteral("button");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    case QAccessible::RadioButton: return QStringLiteral("radio button");
    case QAccessible::ComboBox: return QStringLiteral("combo box");
    case QAccessible::EditableText: return QStringLiteral("edit");
    case QAccessible::StaticText: return QStringLiteral("text");
    case QAccessible::PageTabList: return QStringLiteral("page tab");
    case QAccessible::List: return QStringLiteral("list");
    case QAccessible::Table: return QStringLiteral("table");
    case QAccessible::Tree: return QStringLiteral("tree");
    case QAccessible::Window: return QStringLiteral("frame");
    case QAccessible::Dialog: return QStringLiteral("dialog");
    case QAccessible::AlertMessage: return QStringLiteral("alert");
    case QAccessible::Client: return QStringLiteral("filler");
    case QAccessible::MenuBar: return QStringLiteral("menu bar");
    case QAccessible::Grouping: return QStringLiteral("group box");
    default: return QStringLiteral("role %1").arg(int(role));
    }
}

inline QAccessible::Role roleOf(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->role() : QAccessible::NoRole;
}

/* The name a screen reader says for a control: its own, a drop-down
   list's label's, a page tab list's current tab's. */
inline QString spokenName(QWidget *control)
{
    QString name = announcedName(control);
    if (name.isEmpty()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        if (QAccessibleInterface *child = iface ? iface->focusChild() : nullptr)
            name = child->text(QAccessible::Name);
    }
    return name;
}

/* What a screen reader says of a control: its name and its role. */
inline QString announced(QWidget *control)
{
    return QStringLiteral("\"%1\" %2").arg(spokenName(control), roleWord(roleOf(control)));
}

inline bool understandable(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

/* Whether Tab passes over the radio button: of the buttons of a group
   only the one ticked is a tab stop (the arrow keys move among them). */
inline bool passedOver(QWidget *w)
{
    auto *radio = qobject_cast<QRadioButton *>(w);
    if (!radio || !radio->autoExclusive() || radio->isChecked())
        return false;
    const QList<QRadioButton *> group = radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    return std::any_of(group.begin(), group.end(), [](QRadioButton *b) { return b->isChecked(); });
}

/* The controls of this window (not of windows it owns) that take the
   focus by Tab: shown, not passing the focus to another. The chain leaves
   out the disabled ones and the radio buttons Tab passes over. */
inline QList<QWidget *> tabStops(QWidget &window, bool chainOnly)
{
    QList<QWidget *> stops;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !w->isVisibleTo(&window) || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() || (chainOnly && (!w->isEnabled() || passedOver(w))))
            continue;
        stops << w;
    }
    return stops;
}

/* The child of `ancestor` that holds w (or w itself). */
inline QWidget *childHolding(QWidget *ancestor, QWidget *w)
{
    while (w->parentWidget() != ancestor)
        w = w->parentWidget();
    return w;
}

/* Whether Tab going from a to b follows the screen: to the right into a
   new column, down into a new row, or further along in the same one
   (both compared as the children of the frame that holds them both). */
inline bool followsScreen(QWidget *a, QWidget *b)
{
    QWidget *common = a->parentWidget();
    while (common && !common->isAncestorOf(b))
        common = common->parentWidget();
    if (!common)
        return false;
    const QRect ra = childHolding(common, a)->geometry();
    const QRect rb = childHolding(common, b)->geometry();
    constexpr int slack = 2;
    return rb.left() >= ra.right() - slack || rb.top() >= ra.bottom() - slack ||
           (rb.top() >= ra.top() - slack && rb.left() >= ra.left() - slack);
}

inline QWidget *focusedStop(const QList<QWidget *> &stops)
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (stops.contains(w))
            return w;
    return nullptr;
}

inline QString listOf(const QList<QWidget *> &controls)
{
    QStringList said;
    for (int i = 0; i < controls.size(); ++i)
        said << QStringLiteral("%1. %2").arg(i + 1).arg(announced(controls[i]));
    return said.join(QStringLiteral(", "));
}

/* (a) Every Alt+letter answers to one control: buttons, boxes, labels
   (which hand the focus to their field), frames, page tabs, menus. */
inline void checkLetters(QWidget &window, QStringList &problems, QString &listing)
{
    QMap<QString, QStringList> owners;
    const auto add = [&](const QString &text, const QString &owner) {
        const QKeySequence letter = QKeySequence::mnemonic(text);
        if (!letter.isEmpty())
            owners[letter.toString()] << owner;
    };
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !w->isVisibleTo(&window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text(), announced(w));
        else if (auto *label = qobject_cast<QLabel *>(w))
            add(label->text(), QStringLiteral("label \"%1\"").arg(label->text()));
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(group->title(), QStringLiteral("frame \"%1\"").arg(group->title()));
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i), QStringLiteral("page tab \"%1\"").arg(tabs->tabText(i)));
    }
    if (auto *main = qobject_cast<QMainWindow *>(&window))
        if (auto *bar = qobject_cast<QMenuBar *>(main->menuWidget()))
            for (QAction *menu : bar->actions())
                add(menu->text(), QStringLiteral("menu \"%1\"").arg(menu->text()));
    QStringList letters;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        letters << it.key() + QStringLiteral(" ") + it.value().join(QStringLiteral(" and "));
        if (it.value().size() > 1)
            problems << QStringLiteral("%1 answers to %2").arg(it.key(), it.value().join(QStringLiteral(" and ")));
    }
    listing += QStringLiteral("  Letters: %1\n").arg(letters.isEmpty() ? QStringLiteral("none")
                                                                       : letters.join(QStringLiteral("; ")));
}

/* (b) Every control that takes the focus has a name a person
   understands, not bare punctuation ("...", "-"). */
inline void checkNames(QWidget &window, QStringList &problems)
{
    for (QWidget *control : tabStops(window, false))
        if (!understandable(spokenName(control)))
            problems << QStringLiteral("%1 (%2) has no name a person understands")
                            .arg(announced(control), control->objectName());
}

/* (c) Tab visits every enabled control once, each after the one before
   it on the screen, and comes back to the first; Shift+Tab walks the
   same way back. */
inline void checkTabChain(QWidget &window, QStringList &problems, QString &listing)
{
    const QList<QWidget *> stops = tabStops(window, true);
    if (stops.isEmpty()) {
        listing += QStringLiteral("  Tab: nothing takes the focus\n");
        return;
    }
    QWidget *start = stops.front();
    start->setFocus(Qt::TabFocusReason);
    if (focusedStop(stops) != start) {
        problems << QStringLiteral("%1 does not take the focus").arg(announced(start));
        return;
    }
    QList<QWidget *> cycle{start};
    for (int step = 0; step <= stops.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = focusedStop(stops);
        if (now == start)
            break;
        if (!now) {
            problems << QStringLiteral("Tab after %1 leaves the window's controls").arg(announced(cycle.back()));
            return;
        }
        if (now == cycle.back()) {
            problems << QStringLiteral("Tab stays in %1").arg(announced(now));
            return;
        }
        if (cycle.contains(now)) {
            problems << QStringLiteral("Tab after %1 comes back to %2, not to the first control")
                            .arg(announced(cycle.back()), announced(now));
            return;
        }
        cycle << now;
    }
    /* The chain as the screen shows it: from the control after the one
       place where it goes back up and left. */
    QList<int> backwards;
    for (int i = 0; i < cycle.size(); ++i)
        if (!followsScreen(cycle[i], cycle[(i + 1) % cycle.size()]))
            backwards << i;
    if (cycle.size() > 1 && backwards.size() == 1)
        std::rotate(cycle.begin(), cycle.begin() + (backwards.front() + 1) % cycle.size(), cycle.end());
    listing += QStringLiteral("  Tab: %1\n").arg(listOf(cycle));
    for (QWidget *w : stops)
        if (!cycle.contains(w))
            problems << QStringLiteral("Tab never reaches %1 (%2)").arg(announced(w), w->objectName());
    if (cycle.size() > 1 && backwards.size() != 1)
        for (int i : backwards)
            problems << QStringLiteral("Tab goes back on the screen from %1 to %2")
                            .arg(announced(cycle[i]), announced(cycle[(i + 1) % cycle.size()]));

    /* Shift+Tab from the first control: the last, and on backwards. */
    cycle.front()->setFocus(Qt::TabFocusReason);
    for (int i = cycle.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        if (focusedStop(stops) != cycle[i]) {
            problems << QStringLiteral("Shift+Tab before %1 goes to %2")
                            .arg(announced(cycle[(i + 1) % cycle.size()]),
                                 focusedStop(stops) ? announced(focusedStop(stops)) : QStringLiteral("nothing"));
            return;
        }
    }
}

/* (d) Escape leaves a dialog as its Cancel (or Close) button does; a
   dialog without one is closed. */
inline void checkEscape(QWidget &window, QStringList &problems, QString &listing)
{
    QAbstractButton *cancel = nullptr;
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>()) {
        const QString caption = QString(b->text()).remove(QLatin1Char('&'));
        if (b->window() == &window && b->isVisible() &&
            (caption == QStringLiteral("Cancel") || caption == QStringLiteral("Close")))
            cancel = b;
    }
    /* The dialog may be gone when Escape has closed it. */
    const QString does = cancel ? QStringLiteral("\"%1\"").arg(cancel->text()) : QStringLiteral("closes the dialog");
    std::optional<QSignalSpy> pressed;
    if (cancel)
        pressed.emplace(cancel, &QAbstractButton::clicked);
    QPointer<QWidget> shown(&window);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Escape);
    const bool closed = QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 2000);
    listing += QStringLiteral("  Escape: %1\n").arg(does);
    if (!closed)
        problems << QStringLiteral("Escape does not close the dialog");
    if (pressed && pressed->count() != 1)
        problems << QStringLiteral("Escape does not do what Cancel (or Close) does");
}

} // namespace keyboard_detail

/* Shows the window and gives it the keyboard. Qt's own wait can end
   while a window it owns still has the keyboard: this one waits for the
   window itself. */
inline bool activate(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000);
}

/* Checks one window, shown and active: (a) to (c), and (d) for a dialog,
   which Escape then closes. Returns the problems found; adds the window's
   Tab order and letters to listing. */
inline QStringList checkKeyboardAccess(QWidget &window, WindowKind kind, QString &listing)
{
    using namespace keyboard_detail;
    QStringList problems;
    if (!activate(window))
        return {QStringLiteral("the window does not become active")};
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&window);
    listing += QStringLiteral("\"%1\" %2%3\n")
                   .arg(window.windowTitle(), roleWord(roleOf(&window)),
                        iface && !iface->text(QAccessible::Description).isEmpty()
                            ? QStringLiteral(", described \"%1\"").arg(iface->text(QAccessible::Description))
                            : QString());
    checkLetters(window, problems, listing);
    checkNames(window, problems);
    checkTabChain(window, problems, listing);
    if (kind == WindowKind::Dialog)
        checkEscape(window, problems, listing);
    return problems;
}

/* Opens each window on a fresh fixture and checks it; the problems are
   named by the window. */
template <class Fixture, size_t N> QStringList checkEveryWindow(const WindowCase<Fixture> (&cases)[N])
{
    QStringList problems;
    const bool list = qEnvironmentVariableIntValue("KEYBOARD_LISTING") != 0;
    for (const WindowCase<Fixture> &c : cases) {
        Fixture fixture;
        QWidget *window = c.open(fixture);
        QString listing = QString::fromUtf8(c.name) + QStringLiteral(": ");
        for (const QString &problem : checkKeyboardAccess(*window, c.kind, listing))
            problems << QString::fromUtf8(c.name) + QStringLiteral(": ") + problem;
        if (list)
            std::printf("%s\n", qPrintable(listing));
    }
    return problems;
}

} // namespace desktop_test
