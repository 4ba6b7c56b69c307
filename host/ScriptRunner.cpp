/*
 * Reads a script of user-interface steps and plays it on the windows that are open. The whole text
 * is parsed first, so a malformed line yields no steps at all. The runner then takes one step per
 * timer shot, which keeps it going inside the event loop of a modal window that a step has opened.
 * Objects are looked up by name only when their step runs, so a step can address a window opened
 * by an earlier one. A step that fails is printed and recorded, and the script goes on.
 */
#include "host/ScriptRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace korvo::host {

// An empty list is also the result for a script of blank lines and comments, so the caller has to
// tell failure by `error`, which is left untouched on success.
QList<ScriptStep> parseScript(const QString& text, QString& error)
{
    QList<ScriptStep> steps;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        ScriptStep step;
        // Skipped lines count too, so the number in a message is the one an editor shows for the
        // script.
        step.line = i + 1;
        const int space = line.indexOf(QLatin1Char(' '));
        step.command = space < 0 ? line : line.left(space);
        QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (step.command == QLatin1String("snapshot")) {
            // The rest of the line is the file name: it may hold blanks.
            step.argument = rest;
            if (rest.isEmpty()) {
                error = QStringLiteral("line %1: snapshot needs a file name").arg(step.line);
                return {};
            }
        } else if (step.command == QLatin1String("wait-idle")
            || step.command == QLatin1String("close")) {
            if (!rest.isEmpty()) {
                error = QStringLiteral("line %1: %2 takes no argument")
                            .arg(step.line)
                            .arg(step.command);
                return {};
            }
        } else if (step.command == QLatin1String("click") || step.command == QLatin1String("set")
            || step.command == QLatin1String("key") || step.command == QLatin1String("show")) {
            // Only the first blank separates: `set Edit1 Ana Maria` gives the object Edit1 and the
            // argument "Ana Maria". Further blanks after the object name belong to the argument,
            // but those at the end of the line are already trimmed off.
            const int s2 = rest.indexOf(QLatin1Char(' '));
            step.object = s2 < 0 ? rest : rest.left(s2);
            step.argument = s2 < 0 ? QString() : rest.mid(s2 + 1);
            if (step.object.isEmpty()) {
                error = QStringLiteral("line %1: %2 needs an object name")
                            .arg(step.line)
                            .arg(step.command);
                return {};
            }
            // An empty argument is refused for key alone; with set it is a legitimate way to empty
            // a text field.
            if (step.command == QLatin1String("key") && step.argument.isEmpty()) {
                error = QStringLiteral("line %1: key needs keys").arg(step.line);
                return {};
            }
        } else {
            error = QStringLiteral("line %1: unknown step '%2'").arg(step.line).arg(step.command);
            return {};
        }
        steps.append(step);
    }
    return steps;
}

ScriptRunner::ScriptRunner(QList<ScriptStep> steps, QObject* parent)
    : QObject(parent)
    , m_steps(std::move(steps))
{ }

// Returns before any step has run; the first one waits for an event loop, which the caller enters
// afterwards.
void ScriptRunner::start() { QTimer::singleShot(0, this, &ScriptRunner::runNext); }

void ScriptRunner::closeWindowsWhenDone()
{
    // Has to be called before the script ends, as it acts on the done signal. The inner timer
    // hangs on qApp, so once started it fires even if the runner is gone, and its 300 ms leave
    // time for events the last step caused.
    connect(this, &ScriptRunner::done, qApp, [] {
        QTimer::singleShot(300, qApp, [] {
            // Nested modal windows close from the innermost outwards. A window that refuses to
            // close ends the loop, which would otherwise meet the same window again for ever.
            while (QWidget* modal = QApplication::activeModalWidget())
                if (!modal->close())
                    break;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    w->close();
            QApplication::quit();
        });
    });
}

// Chooses the target of close and snapshot, which name no object. The last resort, the last
// visible window in Qt's list, serves when no window of the application is active.
QWidget* ScriptRunner::activeWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const auto all = QApplication::topLevelWidgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isVisible())
            return *it;
    return nullptr;
}

QWidget* ScriptRunner::findObject(const QString& name)
{
    // The order decides between equal names: a control in the modal window wins over its namesake
    // in a window behind it. A window may be listed twice, which costs only a second look.
    QList<QWidget*> windows;
    if (QWidget* modal = QApplication::activeModalWidget())
        windows.append(modal);
    if (QWidget* active = QApplication::activeWindow())
        windows.append(active);
    const auto all = QApplication::topLevelWidgets();
    // Newest windows last in Qt's list; a later dialog is the likelier target.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        windows.append(*it);
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        if (window->objectName() == name)
            return window;
        if (auto* child = window->findChild<QWidget*>(name))
            return child;
    }
    return nullptr;
}

void ScriptRunner::runNext()
{
    // The last step has queued this call as well, so done comes one timer shot after that step
    // starts, and from within its modal loop if it opened one.
    if (finished()) {
        emit done();
        return;
    }
    // The step is copied and m_next moved on before anything runs, because execute() may sit in a
    // modal loop while runNext is called again; that inner call must already see the following
    // step.
    const ScriptStep step = m_steps.at(m_next++);
    // The next step is queued before this one runs: if this one opens a modal
    // window, the next runs inside that window's loop.
    const int delay = step.command == QLatin1String("wait-idle") ? 200 : 20;
    // The 20 ms, or 200 ms for wait-idle, count from before the step, so after a step that takes
    // longer the next one is due at once.
    QTimer::singleShot(delay, this, &ScriptRunner::runNext);
    execute(step);
}

void ScriptRunner::fail(const ScriptStep& step, const QString& why)
{
    const QString message = QStringLiteral("SCRIPT ERROR line %1: %2").arg(step.line).arg(why);
    m_errors.append(message);
    std::fprintf(stdout, "%s\n", qPrintable(message));
    // Flushing puts the line out at once, even when standard output is a pipe that would otherwise
    // hold it back.
    std::fflush(stdout);
}

namespace {

    // Handles a widget with an item index property as well as a plain container of radio buttons.
    // `why` is filled whenever the result is false.
    bool setRadioGroup(QWidget* widget, const QString& value, QString& why)
    {
        // A radio group is set by the index or the caption of one of its
        // buttons; anything else names no item and would leave the group with
        // no choice (or a stale one) while the step seemed to succeed.
        const auto buttons = widget->findChildren<QRadioButton*>();
        bool isNumber = false;
        const int index = value.toInt(&isNumber);
        const char* indexProperty = nullptr;
        // The loop does not stop at a match, so a widget that has both spellings is set through
        // the second.
        for (const char* property : { "itemIndex", "ItemIndex" })
            if (widget->metaObject()->indexOfProperty(property) >= 0)
                indexProperty = property;
        if (!indexProperty && buttons.isEmpty()) {
            why = QStringLiteral("cannot set %1 (%2)")
                      .arg(widget->objectName(),
                          QString::fromLatin1(widget->metaObject()->className()));
            return false;
        }
        // A value that reads as a number is an index even if some button has that number as its
        // caption. With three buttons, 0 to 2 are accepted and 3 is answered with the range.
        if (isNumber) {
            if (index < 0 || index >= buttons.size()) {
                why = QStringLiteral("%1 has no item %2 (its items are 0 to %3)")
                          .arg(widget->objectName(), value)
                          .arg(buttons.size() - 1);
                return false;
            }
            if (indexProperty)
                widget->setProperty(indexProperty, index);
            else
                buttons.at(index)->click();
            return true;
        }
        for (QRadioButton* button : buttons) {
            // text() returns a copy, so the button keeps its mnemonic mark while "&Sim" matches
            // the value "Sim".
            if (button->text().remove(QLatin1Char('&')) == value) {
                button->click();
                return true;
            }
        }
        why = QStringLiteral("%1 has no item '%2'").arg(widget->objectName(), value);
        return false;
    }

} // namespace

// Commands that concern a whole window come first and return before the name lookup; the rest need
// a widget. What remains at the end is treated as set without a test, which relies on parseScript
// having refused unknown commands.
void ScriptRunner::execute(const ScriptStep& step)
{
    if (step.command == QLatin1String("wait-idle")) {
        QApplication::processEvents();
        return;
    }
    if (step.command == QLatin1String("close")) {
        QWidget* window = activeWindow();
        if (!window) {
            fail(step, QStringLiteral("no window to close"));
            return;
        }
        window->close();
        return;
    }
    if (step.command == QLatin1String("snapshot")) {
        QWidget* window = activeWindow();
        if (!window) {
            fail(step, QStringLiteral("no window to take a picture of"));
            return;
        }
        // The window as it draws itself, frame excluded: the same offscreen
        // and on a display.
        const QImage picture = window->grab().toImage();
        // The format is fixed, so the file is a PNG whatever extension its name has.
        if (picture.isNull() || !picture.save(step.argument, "PNG")) {
            fail(step, QStringLiteral("cannot save a picture as %1").arg(step.argument));
            return;
        }
        std::fprintf(stdout, "SNAPSHOT %s %dx%d\n", qPrintable(step.argument), picture.width(),
            picture.height());
        std::fflush(stdout);
        return;
    }

    QWidget* widget = findObject(step.object);
    if (!widget) {
        fail(step, QStringLiteral("no visible object named %1").arg(step.object));
        return;
    }

    if (step.command == QLatin1String("show")) {
        // What a person would read on the control: its caption or text.
        QString text;
        for (const char* property :
            { "text", "plainText", "windowTitle", "currentText", "title" }) {
            if (widget->metaObject()->indexOfProperty(property) >= 0) {
                text = widget->property(property).toString();
                break;
            }
        }
        std::fprintf(stdout, "SHOW %s \"%s\" %s\n", qPrintable(step.object), qPrintable(text),
            widget->isEnabled() ? "enabled" : "disabled");
        std::fflush(stdout);
        return;
    }

    if (step.command == QLatin1String("click")) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // click() does nothing on a disabled button, so without this test the step would seem
            // to have worked.
            if (!button->isEnabled()) {
                fail(step, QStringLiteral("%1 is disabled").arg(step.object));
                return;
            }
            // If the click opens a modal window, this call does not return until that window
            // closes; the steps in between run from the timer queued by runNext.
            button->click();
        } else {
            QTest::mouseClick(widget, Qt::LeftButton);
        }
        return;
    }

    if (step.command == QLatin1String("key")) {
        widget->setFocus(Qt::OtherFocusReason);
        const QStringList tokens = step.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& token : tokens) {
            const QKeySequence sequence(token, QKeySequence::PortableText);
            // A token longer than one character that names a single key, such as Ctrl+A or Tab, is
            // sent as that key with its modifiers; other tokens are typed character by character.
            // The focus is looked up for each token, so in `Tab x` the x goes to the control that
            // Tab moved to.
            if (token.size() > 1 && sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown) {
                const QKeyCombination combination = sequence[0];
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : widget,
                    combination.key(), combination.keyboardModifiers());
            } else {
                QTest::keyClicks(
                    QApplication::focusWidget() ? QApplication::focusWidget() : widget, token);
            }
        }
        return;
    }

    // set
    QString value = step.argument;
    widget->setFocus(Qt::OtherFocusReason);
    // Tested before the general "date" property, which this class has too: here an empty value is
    // a failure, while the branch below passes it on as an invalid QDate. In both, 05/03/2024
    // means 5 March.
    if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
        const QDate date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid()) {
            fail(step, QStringLiteral("'%1' is not a date dd/mm/yyyy").arg(value));
            return;
        }
        edit->setDate(date);
    } else if (widget->metaObject()->indexOfProperty("date") >= 0) {
        const QDate date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid() && !value.isEmpty()) {
            fail(step, QStringLiteral("'%1' is not a date dd/mm/yyyy").arg(value));
            return;
        }
        widget->setProperty("date", date);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
        // setText raises textChanged but not textEdited; a handler that waits for real typing
        // needs a key step instead.
        line->setText(value);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        // A step is a single line, so a line break is written in the script as a backslash and an
        // n, and turned into a real one here.
        plain->setPlainText(value.replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        text->setPlainText(value.replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The text is tried before the index, and part of an entry is enough: "1" selects an entry
        // "10 dias" if that is the first to contain it. Only a value found in no entry is read as
        // a 0-based index.
        int index = combo->findText(value, Qt::MatchContains);
        if (index < 0) {
            bool ok = false;
            index = value.toInt(&ok);
            if (!ok)
                index = -1;
        }
        if (index < 0 || index >= combo->count()) {
            fail(step, QStringLiteral("%1 has no entry '%2'").arg(step.object, value));
            return;
        }
        combo->setCurrentIndex(index);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        // Any value other than "1" or "true", an empty one included, clears the box.
        check->setChecked(value == QLatin1String("1")
            || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    } else {
        QString why;
        // Every other kind of widget ends here, and one that is no radio group comes back with the
        // reason it cannot be set.
        if (!setRadioGroup(widget, value, why))
            fail(step, why);
    }
}

} // namespace korvo::host
