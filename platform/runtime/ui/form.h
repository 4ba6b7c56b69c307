#pragma once
// Base window of the system's screens: a top-level QWidget (not a QDialog, so
// Esc and Enter mean nothing unless a form says so) with a modal show that
// returns a modal result, the key preview and context-menu routing of
// KeyRouter, and a guarded show hook.

#include <QWidget>

class QEventLoop;
class QMenu;

namespace platform::runtime {

class KeyRouter;

class Form : public QWidget
{
    Q_OBJECT
public:
    enum ModalResult {
        mrNone = 0,
        mrOk = 1,
        mrCancel = 2,
        mrAbort = 3,
        mrRetry = 4,
        mrIgnore = 5,
        mrYes = 6,
        mrNo = 7,
        mrAll = 8,
        mrNoToAll = 9,
        mrYesToAll = 10,
    };

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Shows the window modally and returns when it is closed or a modal
    // result is set. Closing without a result gives mrCancel.
    int showModal();
    bool isShownModal() const { return m_loop != nullptr; }

    // A non-zero result closes a modal window.
    void setModalResult(int result);
    int modalResult() const { return m_modalResult; }

    void setKeyPreview(bool on);
    bool keyPreview() const;
    KeyRouter& keyRouter() const { return *m_router; }
    void setPopupMenu(QWidget* target, QMenu* menu);

    // The focused control of this window, if any.
    QWidget* activeControl() const;
    // Focus leaves the active control, so its exit handling runs now.
    void clearActiveControl();
    // Moves the focus to the next (or previous) control in tab order.
    void selectNextControl(bool forward = true);

    // Deferred free.
    void release();

    // Center the window on its screen when it is first shown.
    void setCenteredOnScreen(bool on) { m_centered = on; }
    // Center the window on its owner every time it is shown: the window it belongs to, or else
    // the window that is active at the show (the one whose button opened it); on the screen when
    // there is none. The window is kept inside the owner's screen.
    void setCenteredOnOwner(bool on) { m_centeredOnOwner = on; }

    // Where a window whose frame is `frameSize` goes when centered on `owner` (its frame's
    // top-left corner), moved inside `available` where it would cross an edge. A window larger
    // than `available` keeps to its top or left edge, where its title bar can still be reached.
    static QPoint centeredPosition(
        const QRect& owner, const QSize& frameSize, const QRect& available);

protected:
    // Sees every key before the focused control while key preview is on.
    // Returns true to consume the key.
    virtual bool keyPreviewEvent(QKeyEvent* event, QWidget* focus);
    // Runs, guarded, every time the window is shown.
    virtual void formShow() { }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    KeyRouter* m_router;
    QEventLoop* m_loop = nullptr;
    int m_modalResult = mrNone;
    void centerOnOwner();

    bool m_centered = false;
    bool m_centeredOnOwner = false;
    bool m_placed = false;
};

} // namespace platform::runtime
