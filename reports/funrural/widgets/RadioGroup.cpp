/*
 * Gives each button its list position as its id in an exclusive group, so reading, setting and
 * signalling the index share one number.
 */
#include "RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace funrural {

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(2);
    // Rounds up, so columns must not be zero: 5 items in 2 columns give 3 rows, with items 3 and 4
    // in the second column.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        m_group->addButton(button, i);
        // Filled column by column, as the original groups are.
        layout->addWidget(button, i % rows, i / rows);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A switch toggles two buttons; passing on just the checked one gives one signal.
        if (on)
            emit itemIndexChanged(id);
    });
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // An index without a button, such as -1, clears the choice; an exclusive group would refuse
    // the uncheck.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

int RadioGroup::count() const { return int(m_group->buttons().size()); }

} // namespace funrural
