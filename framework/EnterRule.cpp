/*
 * Picks what Return or keypad Enter does from where the focus is: the key and its modifiers are
 * checked first, then the grid, then the memo, and what is left moves the focus. A false result
 * leaves the key to its receiver, even where the grid's column has already changed.
 */
#include "framework/EnterRule.h"

#include "platform/runtime/ui/form.h"
#include "platform/widgets/db_grid.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace framework {

// Climbs from the focus through its parents and stops before the form; a null focus gives null.
static platform::widgets::DbGrid* gridOf(QWidget* focus, QWidget* form)
{
    // The grid itself or its cell editor.
    for (QWidget* w = focus; w && w != form; w = w->parentWidget())
        if (auto* grid = qobject_cast<platform::widgets::DbGrid*>(w))
            return grid;
    return nullptr;
}

bool applyEnterRule(
    platform::runtime::Form& form, const QKeyEvent* event, QWidget* focus, bool memoIsException)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Ctrl+Enter and Alt+Enter never were this key.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (auto* grid = gridOf(focus, &form)) {
        const int column = grid->selectedIndex();
        // With 4 fields, index 2 gives 3 and index 3 gives 0.
        grid->setSelectedIndex(column < grid->fieldCount() - 1 ? column + 1 : 0);
        return false;
    }
    if (memoIsException
        && (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)))
        return false;
    form.selectNextControl(true);
    return true;
}

} // namespace framework
