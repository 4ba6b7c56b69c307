#pragma once
// A date editor that may be empty: typed through the mask "99/99/9999"
// (dd/mm/yyyy). date() is invalid while the text is not a whole valid date,
// which the report run reports as a missing date.

#include <QDate>
#include <QLineEdit>

namespace funrural {

class NullableDateEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate USER true)
public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    QDate date() const;
    // An invalid date empties the editor.
    void setDate(const QDate& date);
    bool isEmpty() const { return !date().isValid(); }
};

} // namespace funrural
