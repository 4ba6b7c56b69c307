/*
 * Builds message box requests, shows them and gives back the chosen button. messageDlg() finds a
 * title and passes on to messageBox(), which turns the button flags into an ordered list with
 * captions; showMessage() fills in a fixed request with OK alone. Both ways end in show(), which
 * hands the request to the installed hook or else to a real QMessageBox. The words and the hook
 * are shared by all callers, and ScriptedMessageBoxes takes the hook over for as long as it lives.
 */
#include "platform/runtime/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::runtime {

namespace {

    // Built at first use, so it is ready even for a call made during static initialization.
    MessageWords& words()
    {
        static MessageWords w;
        return w;
    }

    MessageBoxHook& hook()
    {
        static MessageBoxHook h;
        return h;
    }

    // The order the platform's dialog lays its buttons out in.
    constexpr MsgButton kButtonOrder[] = {
        MsgButton::Yes,
        MsgButton::No,
        MsgButton::OK,
        MsgButton::Cancel,
        MsgButton::Abort,
        MsgButton::Retry,
        MsgButton::Ignore,
        MsgButton::All,
        MsgButton::NoToAll,
        MsgButton::YesToAll,
        MsgButton::Help,
    };

    // The role also decides what Esc does: Qt takes a lone RejectRole button for it, or failing
    // that a lone NoRole one, so Esc in a Yes/No box answers No.
    QMessageBox::ButtonRole roleOf(MsgButton b)
    {
        switch (b) {
        case MsgButton::Yes:
        case MsgButton::OK:
        case MsgButton::All:
        case MsgButton::YesToAll:
            return QMessageBox::AcceptRole;
        case MsgButton::No:
        case MsgButton::NoToAll:
            return QMessageBox::NoRole;
        case MsgButton::Cancel:
        case MsgButton::Abort:
            return QMessageBox::RejectRole;
        case MsgButton::Help:
            return QMessageBox::HelpRole;
        default:
            return QMessageBox::ActionRole;
        }
    }

    QMessageBox::Icon iconOf(MsgDlgType type)
    {
        switch (type) {
        case MsgDlgType::Warning:
            return QMessageBox::Warning;
        case MsgDlgType::Error:
            return QMessageBox::Critical;
        case MsgDlgType::Information:
            return QMessageBox::Information;
        case MsgDlgType::Confirmation:
            return QMessageBox::Question;
        case MsgDlgType::Custom:
            break;
        }
        return QMessageBox::NoIcon;
    }

    MsgButton showReal(const MessageBoxRequest& request)
    {
        QMessageBox box(iconOf(request.type), request.title, request.text, QMessageBox::NoButton,
            QApplication::activeWindow());
        // Kept in step with request.buttons: in a Yes, No, Cancel box a click on the second button
        // has index 1 and returns No.
        QList<QPushButton*> pushButtons;
        for (int i = 0; i < request.buttons.size(); ++i) {
            // value() gives an empty caption when the list is shorter than the buttons, where
            // plain indexing would run past its end.
            QPushButton* b
                = box.addButton(request.buttonCaptions.value(i), roleOf(request.buttons[i]));
            pushButtons.append(b);
            if (request.buttons[i] == request.defaultButton)
                box.setDefaultButton(b);
        }
        box.exec();
        // With no clicked button the cast gives null, the index is -1 and the answer is None.
        const int index = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
        return index >= 0 ? request.buttons[index] : MsgButton::None;
    }

} // namespace

QString MessageWords::title(MsgDlgType type) const
{
    switch (type) {
    case MsgDlgType::Warning:
        return warning;
    case MsgDlgType::Error:
        return error;
    case MsgDlgType::Information:
        return information;
    case MsgDlgType::Confirmation:
        return confirm;
    case MsgDlgType::Custom:
        break;
    }
    // A custom box has no word of its own and carries the application's name.
    return QApplication::applicationName();
}

QString MessageWords::caption(MsgButton button) const
{
    switch (button) {
    case MsgButton::Yes:
        return yes;
    case MsgButton::No:
        return no;
    case MsgButton::OK:
        return ok;
    case MsgButton::Cancel:
        return cancel;
    case MsgButton::Abort:
        return abort;
    case MsgButton::Retry:
        return retry;
    case MsgButton::Ignore:
        return ignore;
    case MsgButton::All:
        return all;
    case MsgButton::NoToAll:
        return noToAll;
    case MsgButton::YesToAll:
        return yesToAll;
    case MsgButton::Help:
        return help;
    case MsgButton::None:
        break;
    }
    return {};
}

// Words are copied into a request as it is built, so a change shows in later boxes and not in one
// already open.
void setMessageWords(const MessageWords& w) { words() = w; }

const MessageWords& messageWords() { return words(); }

// The caller gets the old hook back and can restore it later, as ScriptedMessageBoxes does.
MessageBoxHook setMessageBoxHook(MessageBoxHook h) { return std::exchange(hook(), std::move(h)); }

static MsgButton show(MessageBoxRequest request)
{
    // Filled in before the hook is asked, so a hook sees the same default a real box would use.
    if (request.defaultButton == MsgButton::None && !request.buttons.isEmpty())
        request.defaultButton = request.buttons.first();
    if (hook()) {
        // Called through a copy, so the running function stays alive if it installs another hook.
        auto h = hook();
        return h(request);
    }
    return showReal(request);
}

MsgButton messageDlg(
    const QString& text, MsgDlgType type, MsgButtons buttons, MsgButton defaultButton)
{
    return messageBox(text, words().title(type), type, buttons, defaultButton);
}

MsgButton messageBox(const QString& text, const QString& title, MsgDlgType type, MsgButtons buttons,
    MsgButton defaultButton)
{
    MessageBoxRequest request;
    request.type = type;
    request.title = title;
    request.text = text;
    // Flags carry no order, so Cancel and Yes come out as Yes, Cancel whichever way they were
    // combined. Button and caption are appended together because showReal() pairs them by index.
    for (MsgButton b : kButtonOrder) {
        if (buttons.testFlag(b)) {
            request.buttons.append(b);
            request.buttonCaptions.append(words().caption(b));
        }
    }
    // A default that is not among the buttons is dropped, and show() then picks the first one.
    if (buttons.testFlag(defaultButton))
        request.defaultButton = defaultButton;
    return show(request);
}

void showMessage(const QString& text)
{
    MessageBoxRequest request;
    request.type = MsgDlgType::Custom;
    request.title = QApplication::applicationName();
    request.text = text;
    request.buttons = { MsgButton::OK };
    request.buttonCaptions = { words().ok };
    show(request);
}

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    // The hook captures this object's address, so it must be taken out before the object goes.
    // Each request is recorded first, then answered from the front of the queue; once the queue is
    // empty the default button is the answer.
    m_previous = setMessageBoxHook([this](const MessageBoxRequest& request) {
        m_shown.append(request);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return request.defaultButton;
    });
}

// Nested scripts must end in reverse order of creation, or the hook put back could belong to an
// object already gone.
ScriptedMessageBoxes::~ScriptedMessageBoxes() { setMessageBoxHook(std::move(m_previous)); }

} // namespace platform::runtime
