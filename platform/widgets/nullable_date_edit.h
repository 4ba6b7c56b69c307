#pragma once
// A date editor that may be empty: a date typed through the mask "99/99/9999"
// (dd/mm/yyyy), date only. date() is invalid while the text is not a whole
// valid date; the report forms refuse to run on that. The `date` property is
// what scripts and the host set and read.

#include <QDate>
#include <QLineEdit>

namespace platform::widgets {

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
    // Nothing typed: no digit in the mask. A field that is not blank and
    // still empty holds a text that is not a date (31/02/2026, 12/0_/____).
    bool isBlank() const;
};

} // namespace platform::widgets
