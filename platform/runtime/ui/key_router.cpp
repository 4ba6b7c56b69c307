/*
 * Filters the key events of one window before its widgets see them. A key that matches a
 * context-menu item is claimed at ShortcutOverride, and the key press that follows triggers the
 * item; other key presses go to the preview callback when it is enabled. The menu search climbs
 * from the focused widget to the window, so the nearest menu wins. isFirstReceiver() keeps a key
 * from being handled again as it travels up the parents.
 */
#include "platform/runtime/ui/key_router.h"

#include "platform/runtime/ui/guard.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMenu>

namespace platform::runtime {

QKeySequence keySequenceOf(const QKeyEvent* event)
{
    int key = event->key();
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_unknown:
    case 0:
        // A modifier pressed alone gives an empty sequence, which findShortcut() takes as no
        // match.
        return {};
    case Qt::Key_Enter:
        key = Qt::Key_Return;
        break;
    default:
        break;
    }
    // With the keypad flag left in, Ctrl+5 typed on the keypad would not equal a menu's Ctrl+5.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

KeyRouter::KeyRouter(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    installOn(window);
}

void KeyRouter::installOn(QObject* object)
{
    // Qt moves a filter that is already installed instead of adding it twice, so a subtree may be
    // walked again.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        installOn(child);
}

void KeyRouter::setPopupMenu(QWidget* target, QMenu* menu)
{
    m_menus.insert(target, QPointer<QMenu>(menu));
    // The map is keyed by address, and a later widget could be given the same one.
    connect(target, &QObject::destroyed, this, [this, target] { m_menus.remove(target); });
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(target, &QWidget::customContextMenuRequested, this,
        safeSlot(target, [this, target](const QPoint& pos) {
            // Looked up at each request, so a menu replaced since is the one shown and a deleted
            // one gives null.
            if (QMenu* m = popupMenu(target))
                m->popup(target->mapToGlobal(pos));
        }));
    // The menu's own shortcuts must not compete with the router while the
    // menu is closed.
    for (QAction* a : menu->actions())
        a->setShortcutContext(Qt::WidgetShortcut);
}

QMenu* KeyRouter::popupMenu(QWidget* target) const { return m_menus.value(target).data(); }

static QAction* matchIn(const QMenu* menu, const QKeySequence& key)
{
    for (QAction* a : menu->actions()) {
        // Skipping a disabled or hidden item also skips its whole submenu.
        if (!a->isEnabled() || !a->isVisible())
            continue;
        if (a->menu()) {
            if (QAction* sub = matchIn(a->menu(), key))
                return sub;
            continue;
        }
        for (const QKeySequence& s : a->shortcuts())
            if (s == key)
                return a;
    }
    return nullptr;
}

QAction* KeyRouter::findShortcut(const QKeyEvent* event, QWidget* focus) const
{
    const QKeySequence key = keySequenceOf(event);
    if (key.isEmpty())
        return nullptr;
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (const QMenu* menu = popupMenu(w))
            if (QAction* a = matchIn(menu, key))
                return a;
        // The window's own menu has been tried by now; going on would reach the menus of a parent
        // window.
        if (w == m_window)
            break;
    }
    return nullptr;
}

// An ignored key press is sent on to the parent widget, which is filtered too. Just the focused
// widget counts, or the window itself when the focus is not inside it.
bool KeyRouter::isFirstReceiver(QObject* watched, QWidget** focus) const
{
    if (!m_window || !watched->isWidgetType())
        return false;
    QWidget* w = static_cast<QWidget*>(watched);
    // A dialog parented to the window is a window of its own.
    if (w->window() != m_window)
        return false;
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == m_window) {
        *focus = f;
        return w == f;
    }
    *focus = nullptr;
    return w == m_window;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The child may still be under construction here, so installOn() uses plain QObject calls;
        // its later children announce themselves in the same way.
        installOn(static_cast<QChildEvent*>(event)->child());
        return false;
    case QEvent::ShortcutOverride: {
        QWidget* focus = nullptr;
        if (!isFirstReceiver(watched, &focus))
            return false;
        if (findShortcut(static_cast<QKeyEvent*>(event), focus ? focus : m_window.data())) {
            // Claim the key: no Qt shortcut fires and it comes back as a
            // key press, where the router handles it.
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        QWidget* focus = nullptr;
        if (!isFirstReceiver(watched, &focus))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (QAction* a = findShortcut(key, focus ? focus : m_window.data())) {
            runGuarded(a, [a] { a->trigger(); });
            return true;
        }
        if (!m_previewEnabled || !m_preview)
            return false;
        // Stays false if the preview throws, so the control still gets the key.
        bool consumed = false;
        runGuarded(m_window, [&] { consumed = m_preview(key, focus); });
        return consumed;
    }
    default:
        return false;
    }
}

} // namespace platform::runtime
