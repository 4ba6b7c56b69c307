#pragma once
// The one message-box function of the system. Captions (titles and button
// words) come from the active translation; tests and the demo host's script
// mode install a hook that reads and answers each box without a modal loop.

#include <QFlags>
#include <QList>
#include <QString>
#include <functional>

namespace platform::runtime {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum class MsgButton : unsigned {
    None = 0,
    Yes = 1 << 0,
    No = 1 << 1,
    OK = 1 << 2,
    Cancel = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
    All = 1 << 7,
    NoToAll = 1 << 8,
    YesToAll = 1 << 9,
    Help = 1 << 10,
};
Q_DECLARE_FLAGS(MsgButtons, MsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgButtons)

// The fifteen words of the standard boxes. The defaults are the English
// words, which is also what the Portuguese column of the translation shows.
struct MessageWords
{
    QString warning = QStringLiteral("Warning");
    QString error = QStringLiteral("Error");
    QString information = QStringLiteral("Information");
    QString confirm = QStringLiteral("Confirm");
    QString yes = QStringLiteral("&Yes");
    QString no = QStringLiteral("&No");
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancel");
    QString abort = QStringLiteral("&Abort");
    QString retry = QStringLiteral("&Retry");
    QString ignore = QStringLiteral("&Ignore");
    QString all = QStringLiteral("&All");
    QString noToAll = QStringLiteral("N&o to All");
    QString yesToAll = QStringLiteral("Yes to &All");
    QString help = QStringLiteral("&Help");

    QString title(MsgDlgType type) const;
    QString caption(MsgButton button) const;
    bool operator==(const MessageWords&) const = default;
};

void setMessageWords(const MessageWords& words);
const MessageWords& messageWords();

// What a box would show: the hook sees exactly this.
struct MessageBoxRequest
{
    MsgDlgType type = MsgDlgType::Information;
    QString title;
    QString text;
    QList<MsgButton> buttons; // in display order
    QStringList buttonCaptions; // same order, translated
    MsgButton defaultButton = MsgButton::None;
};

// Returns the button chosen (None = closed without a button).
using MessageBoxHook = std::function<MsgButton(const MessageBoxRequest&)>;

// Installs a hook; returns the previous one. An empty hook restores the real,
// modal QMessageBox.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

// Shows a box and returns the button pressed. `defaultButton` None picks the
// first of `buttons`. The title is the type's translated word; Custom boxes
// carry the application name.
MsgButton messageDlg(const QString& text, MsgDlgType type, MsgButtons buttons,
    MsgButton defaultButton = MsgButton::None);

// A box with a title of the caller's (the platform's Application.MessageBox):
// the type gives only the icon. Buttons and their words as in messageDlg.
MsgButton messageBox(const QString& text, const QString& title, MsgDlgType type, MsgButtons buttons,
    MsgButton defaultButton = MsgButton::None);

// A plain information box with only OK and the application's name as title.
void showMessage(const QString& text);

// Records every box and answers from a queue; restores the previous hook on
// destruction. With an empty queue a box is answered with its default button.
class ScriptedMessageBoxes
{
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void answer(MsgButton button) { m_answers.append(button); }
    const QList<MessageBoxRequest>& shown() const { return m_shown; }
    int count() const { return m_shown.size(); }
    void clear() { m_shown.clear(); }

private:
    QList<MessageBoxRequest> m_shown;
    QList<MsgButton> m_answers;
    MessageBoxHook m_previous;
};

} // namespace platform::runtime
