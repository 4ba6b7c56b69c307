/*
 * Builds the withholding tests' database and turns dd/MM/yyyy text into the first and last day of
 * a report period.
 */
#include "WithholdingStandIn.h"

namespace withholding_test {

StandIn::StandIn(const QStringList& fixtures)
    : AttachedStandIn(QStringLiteral("withholding-test"),
        QStringList { QStringLiteral("withholding_notes") } + fixtures)
{ }

QDate d(const char* ddmmyyyy)
{
    // Text in another form gives an invalid QDate, not an error.
    return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy"));
}

ReportParams period(const char* from, const char* to)
{
    ReportParams p;
    p.firstDay = d(from);
    p.lastDay = d(to);
    return p;
}

} // namespace withholding_test
