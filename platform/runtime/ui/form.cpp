/*
 * Implements a top-level window that can be shown modally through a nested event loop. showModal()
 * starts the loop and hiding the window ends it: setModalResult() stores a result and closes, and
 * the hide that follows reaches hideEvent(), which quits the loop. m_loop points at that loop
 * while the modal show lasts, and the other methods test it to tell a modal show from a plain one.
 * Keys pass through a KeyRouter child, which calls back into keyPreviewEvent().
 */
#include "platform/runtime/ui/form.h"

#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/key_router.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <stdexcept>

namespace platform::runtime {

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_router(new KeyRouter(this))
{
    m_router->setPreview(
        [this](QKeyEvent* e, QWidget* focus) { return keyPreviewEvent(e, focus); });
}

Form::~Form()
{
    // A form deleted inside its own modal loop must end the loop, or showModal() would not return.
    if (m_loop)
        m_loop->quit();
}

int Form::showModal()
{
    if (m_loop || isVisible())
        throw std::logic_error("Cannot make a visible window modal");
    // Tells after the loop whether the form was deleted meanwhile; no member may be touched then.
    QPointer<Form> self(this);
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_loop = &loop;
    show();
    // formShow() runs inside show() and may already have closed the window; its quit() would come
    // before exec(), and the loop would wait for another.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    m_loop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    return m_modalResult;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_loop)
        close();
}

void Form::setKeyPreview(bool on) { m_router->setPreviewEnabled(on); }

bool Form::keyPreview() const { return m_router->previewEnabled(); }

void Form::setPopupMenu(QWidget* target, QMenu* menu) { m_router->setPopupMenu(target, menu); }

QWidget* Form::activeControl() const
{
    QWidget* f = focusWidget();
    if (!f)
        f = QApplication::focusWidget();
    return f && f != this && f->window() == this ? f : nullptr;
}

void Form::clearActiveControl()
{
    if (QWidget* f = activeControl())
        f->clearFocus();
}

void Form::selectNextControl(bool forward) { focusNextPrevChild(forward); }

void Form::release() { deleteLater(); }

bool Form::keyPreviewEvent(QKeyEvent*, QWidget*) { return false; }

QPoint Form::centeredPosition(const QRect& owner, const QSize& frameSize, const QRect& available)
{
    // An owner 200 wide at x 1700 puts a 400-wide frame at 1600; on a screen from 0 to 1919 the
    // limit is 1520, so the frame goes there.
    QRect frame({}, frameSize);
    frame.moveCenter(owner.center());
    // An owner near a screen edge must not push the window off the screen; the
    // upper bound never falls below the lower one, even for a window larger
    // than the screen.
    return { std::clamp(frame.left(), available.left(),
                 std::max(available.left(), available.right() + 1 - frame.width())),
        std::clamp(frame.top(), available.top(),
            std::max(available.top(), available.bottom() + 1 - frame.height())) };
}

void Form::centerOnOwner()
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    if (owner == this || (owner && !owner->isVisible()))
        owner = nullptr;
    QScreen* area = owner ? owner->screen() : screen();
    if (!area)
        return;
    const QRect available = area->availableGeometry();
    move(centeredPosition(
        owner ? owner->frameGeometry() : available, frameGeometry().size(), available));
}

void Form::showEvent(QShowEvent* event)
{
    if (m_centeredOnOwner && !event->spontaneous())
        centerOnOwner();
    // Done once, so later shows keep the place the user gave the window.
    if (m_centered && !m_placed && screen()) {
        m_placed = true;
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
    if (!event->spontaneous())
        runGuarded(this, [this] { formShow(); });
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide, such as minimizing, leaves the modal loop running.
    if (m_loop && !event->spontaneous())
        m_loop->quit();
}

} // namespace platform::runtime
