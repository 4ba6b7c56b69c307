#pragma once
// Script mode of the demo host: plays a user on the module's screens, one
// step per line:
//   set OBJECTNAME VALUE    fills an edit, date, memo ("\n" for a line break),
//                           combo, check box or radio group by component name
//                           (a radio group by an item's index or caption)
//   click OBJECTNAME        clicks a button
//   key OBJECTNAME KEYS     sends keys ("F3", "Tab", "Alt+V", or plain text)
//   show OBJECTNAME         prints SHOW OBJECTNAME "<text>" enabled|disabled
//   snapshot FILE           saves the active window as a PNG picture (works
//                           offscreen too) and prints SNAPSHOT FILE WxH
//   wait-idle               lets pending events run
//   close                   closes the active window
// Lines starting with '#' and blank lines are skipped. Steps run from the
// event loop, one after the other, so a step that opens a modal window is
// followed by the next step inside that window's loop.

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace korvo::host {

struct ScriptStep
{
    int line = 0;
    QString command;
    QString object;
    QString argument;
};

// Parses a script; on a mistake fills `error` (with the line number).
QList<ScriptStep> parseScript(const QString& text, QString& error);

class ScriptRunner : public QObject
{
    Q_OBJECT
public:
    explicit ScriptRunner(QList<ScriptStep> steps, QObject* parent = nullptr);

    void start();
    // When the last step has run, closes every window still open (a
    // forgotten "close" cannot leave the host waiting for a person) and
    // quits the application's loop.
    void closeWindowsWhenDone();
    bool finished() const { return m_next >= m_steps.size(); }
    // Steps that failed (an object not found, a value that does not fit).
    const QStringList& errors() const { return m_errors; }

    // The visible widget named `name`, searched first in the active modal
    // window, then the active window, then every other top-level window.
    static QWidget* findObject(const QString& name);
    // The window a person would be looking at: the active modal one, else
    // the active one, else the newest visible top-level window.
    static QWidget* activeWindow();

signals:
    void done();

private:
    void runNext();
    void execute(const ScriptStep& step);
    void fail(const ScriptStep& step, const QString& why);

    QList<ScriptStep> m_steps;
    int m_next = 0;
    QStringList m_errors;
};

} // namespace korvo::host
