#pragma once
// What a window shows cut or crowded at its current size, measured with each widget's own font:
// a label, button, check box, radio button or group box whose caption is wider than the room it
// is drawn in, a list entry of a combo box wider than the box's text area, and a label whose text
// touches a control beside it. Each finding reads "name 'text': why", so a failing check says
// which caption to look at.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace korvo::testing {

namespace cut_texts_detail {

    // The text as drawn: "&Sair" shows "Sair", "&&" shows "&".
    inline QString shown(QString text)
    {
        QString out;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            out += text[i];
        }
        return out;
    }

    inline QString name(const QWidget* w, const QString& text)
    {
        const QString id = w->objectName().isEmpty()
            ? QString::fromLatin1(w->metaObject()->className())
            : w->objectName();
        return QStringLiteral("%1 '%2'").arg(id, text);
    }

    inline QString tooNarrow(const QWidget* w, const QString& text, int needs, int has)
    {
        return QStringLiteral("%1: needs %2 px, has %3").arg(name(w, text)).arg(needs).arg(has);
    }

    // The label's text in its parent's coordinates, by the label's alignment.
    inline QRect labelTextRect(const QLabel* label, int textWidth)
    {
        const QRect room = label->contentsRect().adjusted(
            label->margin() + std::max(label->indent(), 0), 0, -label->margin(), 0);
        int left = room.left();
        if (label->alignment() & Qt::AlignRight)
            left = room.right() + 1 - textWidth;
        else if (label->alignment() & Qt::AlignHCenter)
            left = room.left() + (room.width() - textWidth) / 2;
        const QRect inLabel(left, room.top(), textWidth, room.height());
        return inLabel.translated(label->pos());
    }

} // namespace cut_texts_detail

inline QStringList cutTexts(const QWidget* window)
{
    using namespace cut_texts_detail;
    QStringList found;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        const QFontMetrics fm(w->font());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QString text = label->buddy() ? shown(label->text()) : label->text();
            const int needs = fm.horizontalAdvance(text);
            const QRect drawn = labelTextRect(label, needs);
            const QRect room = label->contentsRect().translated(label->pos());
            if (drawn.left() < room.left() || drawn.right() > room.right()) {
                found << tooNarrow(label, text, needs, room.width());
                continue;
            }
            // A caption must keep a gap to the controls beside it.
            const QRect withGap = drawn.adjusted(-2, 0, 2, 0);
            for (const QWidget* other :
                label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == label || !other->isVisibleTo(window)
                    || other->geometry().contains(label->geometry()))
                    continue;
                if (other->geometry().intersects(withGap))
                    found << QStringLiteral("%1: touches %2")
                                 .arg(name(label, text),
                                     other->objectName().isEmpty()
                                         ? QString::fromLatin1(other->metaObject()->className())
                                         : other->objectName());
            }
        } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            option.frame = box->hasFrame();
            const int has = box->style()
                                ->subControlRect(
                                    QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                                .width();
            for (int i = 0; i < box->count(); ++i) {
                const int needs = fm.horizontalAdvance(box->itemText(i));
                if (needs > has)
                    found << tooNarrow(box, box->itemText(i), needs, has);
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            const QString text = shown(group->title());
            const int needs = fm.horizontalAdvance(text) + 2 * fm.averageCharWidth();
            if (!text.isEmpty() && needs > group->width())
                found << tooNarrow(group, text, needs, group->width());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = shown(button->text());
            if (text.isEmpty())
                continue;
            if (const auto* tool = qobject_cast<const QToolButton*>(button);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                continue;
            // Check boxes and radio buttons: indicator, spacing and text, as the style measures
            // them; push and tool buttons: the text and a little room at each side.
            const bool indicator = qobject_cast<const QCheckBox*>(button)
                || qobject_cast<const QRadioButton*>(button);
            const int needs
                = indicator ? button->sizeHint().width() : fm.horizontalAdvance(text) + 4;
            if (needs > button->width())
                found << tooNarrow(button, text, needs, button->width());
        }
    }
    return found;
}

} // namespace korvo::testing
