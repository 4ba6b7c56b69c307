#pragma once
// Keyboard routing of one window: the key preview (the window sees every key
// before the focused control) and the shortcuts of context menus.
//
// Context-menu shortcuts work from any control of the window: the router
// walks from the focused control through its containers up to the window and
// fires the first enabled item whose shortcut matches, before the control can
// swallow the key (a line edit would otherwise keep Ctrl+Z or Ctrl+C for
// itself). Qt's own shortcut map cannot do this: it fires neither of two
// active actions bound to the same key.
//
// The router installs itself as event filter on the window and on every
// descendant, including those added later.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;
class QMenu;

namespace platform::runtime {

class KeyRouter : public QObject
{
    Q_OBJECT
public:
    // Returns true when the key is consumed (the control never sees it).
    using Preview = std::function<bool(QKeyEvent* event, QWidget* focus)>;

    explicit KeyRouter(QWidget* window);

    void setPreview(Preview preview) { m_preview = std::move(preview); }
    void setPreviewEnabled(bool on) { m_previewEnabled = on; }
    bool previewEnabled() const { return m_previewEnabled; }

    // Makes `menu` the context menu of `target` (a control or the window).
    void setPopupMenu(QWidget* target, QMenu* menu);
    QMenu* popupMenu(QWidget* target) const;

    // The enabled item of a context menu between `focus` and the window whose
    // shortcut matches the key, or null.
    QAction* findShortcut(const QKeyEvent* event, QWidget* focus) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installOn(QObject* object);
    bool isFirstReceiver(QObject* watched, QWidget** focus) const;

    QPointer<QWidget> m_window;
    Preview m_preview;
    bool m_previewEnabled = false;
    QHash<QWidget*, QPointer<QMenu>> m_menus;
};

// The key as a shortcut: keypad Enter counts as Return, as the old platform
// knew a single Enter key.
QKeySequence keySequenceOf(const QKeyEvent* event);

} // namespace platform::runtime
