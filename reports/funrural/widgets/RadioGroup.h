#pragma once
// A frameless group of radio buttons laid out in columns; itemIndex is the
// checked button's index (-1: none), what the report run passes to the
// queries.

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace funrural {

class RadioGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
public:
    RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group;
};

} // namespace funrural
