#pragma once
// Amounts in a report's text, checked whole: a figure cut at its column
// ("03.597.825,00" for 103.597.825,00) reads as a smaller, well-formed
// number, so every expected amount is looked for as a whole token, and a
// total line is read back amount by amount.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>

namespace korvo::testing {

// Money in cents, as the reports print it: "1.234.567,89", "-0,50".
inline QString brMoney(std::int64_t cents)
{
    const bool negative = cents < 0;
    const std::uint64_t magnitude
        = negative ? std::uint64_t(-(cents + 1)) + 1 : std::uint64_t(cents);
    QString units = QString::number(magnitude / 100);
    for (qsizetype at = units.size() - 3; at > 0; at -= 3)
        units.insert(at, QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + units + QLatin1Char(',')
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

inline std::int64_t toCents(double amount) { return std::llround(amount * 100.0); }

// A printed amount: digits grouped by dots, two decimals after a comma, with
// no digit, dot or comma glued to either end.
inline const QString& moneyPattern()
{
    static const QString pattern
        = QStringLiteral("(?<![\\d.,])-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}(?![\\d]|[.,]\\d)");
    return pattern;
}

// How many times `figure` stands whole in `text` (not as the tail or the
// head of a longer number).
inline int wholeCount(const QString& text, const QString& figure)
{
    const QRegularExpression whole(QStringLiteral("(?<![\\d.,])")
        + QRegularExpression::escape(figure) + QStringLiteral("(?![\\d]|[.,]\\d)"));
    int n = 0;
    for (auto it = whole.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// The amounts of each line of `text` that holds `label`, in reading order.
inline QList<QStringList> amountsOnLinesWith(const QString& text, const QString& label)
{
    static const QRegularExpression money(moneyPattern());
    QList<QStringList> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.contains(label))
            continue;
        QStringList amounts;
        for (auto it = money.globalMatch(line); it.hasNext();)
            amounts << it.next().captured();
        lines << amounts;
    }
    return lines;
}

} // namespace korvo::testing
