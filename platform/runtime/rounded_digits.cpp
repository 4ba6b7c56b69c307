/*
 * Rounds on decimal text: the value is printed in scientific form, its digits are cut at the last
 * wanted place, any carry is propagated by hand, and the result is split into integer and fraction
 * digits.
 */
#include "platform/runtime/rounded_digits.h"

#include <cmath>

namespace platform::runtime {

void roundedDigits(double a, int decimals, QString& intPart, QString& fracPart)
{
    intPart.clear();
    if (a == 0 || !std::isfinite(a)) {
        fracPart = QString(decimals, QLatin1Char('0'));
        return;
    }
    const QString e = QString::number(a, 'e', 14);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const int exponent = e.mid(ePos + 1).toInt();
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int point = exponent + 1; // digits before the decimal point
    // For 1.005 to two places, point is 1 and keep is 3: the 5 at index 3 turns 100 into 101.
    const int keep = point + decimals; // digits up to the last decimal
    QString d; // the rounded value times 10^decimals, as digits
    // Too small to reach half of the last place; keep == 0 still can: 0.05 to one place gives 0.1.
    if (keep < 0) {
        d = QStringLiteral("0");
    } else {
        bool roundUp = false;
        if (keep < digits.size()) {
            roundUp = digits.at(keep) >= QLatin1Char('5');
            d = digits.left(keep);
        } else {
            d = digits + QString(keep - digits.size(), QLatin1Char('0'));
        }
        if (roundUp) {
            int i = int(d.size()) - 1;
            for (; i >= 0; --i) {
                if (d[i] == QLatin1Char('9')) {
                    d[i] = QLatin1Char('0');
                } else {
                    d[i] = QChar(d[i].unicode() + 1);
                    break;
                }
            }
            // The carry ran past all nines, or no digit was kept.
            if (i < 0)
                d.prepend(QLatin1Char('1'));
        }
    }
    // Leading zeros keep the split below in range: 5 at two places becomes 005.
    if (d.size() < decimals + 1)
        d = QString(decimals + 1 - d.size(), QLatin1Char('0')) + d;
    intPart = d.left(d.size() - decimals);
    fracPart = d.right(decimals);
    qsizetype z = 0;
    while (z < intPart.size() && intPart[z] == QLatin1Char('0'))
        ++z;
    intPart = intPart.mid(z);
}

} // namespace platform::runtime
