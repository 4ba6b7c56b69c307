#pragma once
// The guard of a report form's Visualiza and Imprime actions (one flag for
// both buttons), shared by TF_Print_Form5 and the withholding module's older
// TF_Print_Form.
//
// run():
//  1. The focused control loses the focus first, so its exit handling
//     (validation, value commit) runs before the action.
//  2. While an action runs, a second click on either button ends at once
//     with the silent abort: nothing is shown, the running action goes on.
//  3. Otherwise the handler runs with the clicked button as sender; the flag
//     is cleared afterwards, also when the handler raises.
// The host's script mode listens to the actions that start (step 3), so that
// a print or preview that then never happens can fail the script.

#include <QObject>
#include <functional>

namespace platform::runtime {
class Form;
}

namespace framework {

class ReportActionGuard
{
public:
    using Handler = std::function<void(QObject* sender)>;

    void run(platform::runtime::Form& form, QObject* sender, const Handler& handler);
    bool BotaoClicado() const { return m_running; }

    // Called, when set, as each action of any form starts (one per module).
    static void setStartedListener(std::function<void()> listener);

private:
    bool m_running = false;
};

} // namespace framework
