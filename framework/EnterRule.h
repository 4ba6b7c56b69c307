#pragma once
// The Enter-moves-on rule of the system's screens, run from the form's key
// preview for Return and keypad Enter:
//  - in a DbGrid (only that class): select the next column, wrapping from
//    the last to the first; the grid still receives the key;
//  - in a memo (plain or rich text edit), when memos are an exception:
//    nothing, the memo starts a new line;
//  - anywhere else: the key is consumed and the focus moves to the next
//    control in tab order.
// Returns true when the key was consumed.

class QKeyEvent;
class QWidget;

namespace platform::runtime {
class Form;
}

namespace framework {

bool applyEnterRule(platform::runtime::Form& form, const QKeyEvent* event, QWidget* focus,
    bool memoIsException = true);

} // namespace framework
