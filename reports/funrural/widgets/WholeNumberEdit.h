#pragma once
// An editor of a whole number (digits only); an empty editor reads 0.

#include <QLineEdit>

namespace funrural {

class WholeNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit WholeNumberEdit(QWidget* parent = nullptr);

    qint64 value() const;
    void setValue(qint64 value);
};

} // namespace funrural
