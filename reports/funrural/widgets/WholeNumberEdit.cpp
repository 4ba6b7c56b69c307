/*
 * Limits typing to digits through a validator and converts the text when the value is read.
 */
#include "WholeNumberEdit.h"

#include <QRegularExpressionValidator>

namespace funrural {

WholeNumberEdit::WholeNumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Fifteen digits fit in qint64; setText, used by setValue, bypasses this check.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

qint64 WholeNumberEdit::value() const
{
    return text().trimmed().toLongLong(); // empty or not a number: 0
}

void WholeNumberEdit::setValue(qint64 value) { setText(QString::number(value)); }

} // namespace funrural
