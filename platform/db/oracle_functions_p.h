#pragma once

// Private to platform/db: not API.

#include <QString>

struct sqlite3;

namespace platform::db::detail {

// What the stand-in keeps per SQLite connection.
struct ConnectionState
{
    double clockOffset = 0; // days added to the local wall clock
    QString user;
    QString dateLanguage = QStringLiteral("PORTUGUESE");
    // NLS_DATE_FORMAT: how a date and text meet when nothing says how.
    QString dateFormat = QStringLiteral("DD/MM/YYYY");
};

// The subtype of the values the functions answer as an Oracle DATE
// (SYSDATE, TO_DATE, TRUNC of a date): a result column that declares no
// type (an expression) reads them as dates, as the server's driver would.
// MIN, MAX, NVL and DECODE pass it on; arithmetic drops it.
inline constexpr unsigned int kDateSubtype = 'D';

// Registers NVL, DECODE, TO_CHAR, TO_DATE, TRUNC, UPPER, LOWER, ora_sysdate,
// ora_user, ora_single, ora_date_text and ora_text_date (the conversions of
// date_text_comparisons_p.h) (and korvo_set_role when nobody registered one) on
// the handle. `state` outlives the registrations (released with the handle).
void registerOracleFunctions(sqlite3* db, ConnectionState* state);

// Oracle TO_CHAR of a day-number serial / of a number, and TO_DATE; exposed
// for the functions and their tests. `error` receives an ORA- text on failure.
QString oracleDateToChar(double serial, const QString& format, const QString& language);
QString oracleNumberToChar(double value, const QString& format, bool* ok);
bool oracleToDate(const QString& text, const QString& format, const QString& language,
    double nowSerial, double& serial, QString& error);
bool isLanguageKnown(const QString& language);

} // namespace platform::db::detail
