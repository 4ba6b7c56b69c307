#pragma once
// The period's date editor: a date typed through the mask "99/99/9999"
// (dd/mm/yyyy), date only, and allowed to be empty. date() is invalid while
// the text is not a whole valid date; the report run refuses that.

#include <QDate>
#include <QLineEdit>

namespace withholding {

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

} // namespace withholding
