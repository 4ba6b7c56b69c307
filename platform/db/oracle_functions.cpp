/*
 * Implements the Oracle functions that SQLite lacks or treats differently, as callbacks that
 * registerOracleFunctions attaches to a connection. A date travels as a day number whose fraction
 * is the time of day, and functions that answer a date mark the result with a subtype so that
 * TRUNC can keep it a date. The callbacks unpack their arguments and leave the text work to
 * oracleDateToChar, oracleNumberToChar and oracleToDate; the two date functions share one format
 * parser and one table of names. Session settings such as date format, language and clock offset
 * come from the ConnectionState passed as user data, which must outlive the registered functions.
 * Failures are reported as SQLite errors with an ORA- text.
 */
#include "platform/db/oracle_functions_p.h"

#include "platform/runtime/date_serial.h"
#include "platform/runtime/rounded_digits.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace platform::db::detail {

using platform::runtime::dateTimeToSerial;
using platform::runtime::nowSerial;
using platform::runtime::roundedDigits;
using platform::runtime::serialToDateTime;

namespace {

    // ---------------------------------------------------------------------------
    // Month and day names per date language.

    struct LanguageNames
    {
        // Compared without regard to case when a language is looked up.
        const char* name;
        QStringList months;
        QStringList monthsShort;
        QStringList days; // Sunday first
        QStringList daysShort;
        // Length of the longest month name, filled in by languages(). MONTH without FM pads to it,
        // so the text after the name stays aligned.
        int monthWidth;
        // The same for day names: 13 in Portuguese, from SEGUNDA-FEIRA.
        int dayWidth;
    };

    // Decodes as UTF-8, so an accented letter counts as one character when names are measured or
    // matched.
    QStringList list(std::initializer_list<const char*> items)
    {
        QStringList l;
        for (const char* s : items)
            l << QString::fromUtf8(s);
        return l;
    }

    const std::vector<LanguageNames>& languages()
    {
        // Built once on first use and only read afterwards, so the references handed out stay
        // valid without a lock.
        static const std::vector<LanguageNames> all = [] {
            std::vector<LanguageNames> v;
            v.push_back({ "PORTUGUESE",
                list({ "JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO",
                    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO" }),
                list({ "JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV",
                    "DEZ" }),
                list({ "DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                    "SEXTA-FEIRA", "SÁBADO" }),
                list({ "DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB" }), 0, 0 });
            v.push_back({ "ENGLISH",
                list({ "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST",
                    "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER" }),
                list({ "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV",
                    "DEC" }),
                list({ "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY",
                    "SATURDAY" }),
                list({ "SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT" }), 0, 0 });
            v.push_back({ "SPANISH",
                list({ "ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                    "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE" }),
                list({ "ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV",
                    "DIC" }),
                list({ "DOMINGO", "LUNES", "MARTES", "MIÉRCOLES", "JUEVES", "VIERNES", "SÁBADO" }),
                list({ "DOM", "LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB" }), 0, 0 });
            // The widths are entered as 0 above and measured here, so a new language needs only
            // its names.
            for (LanguageNames& l : v) {
                for (const QString& m : l.months)
                    l.monthWidth = std::max(l.monthWidth, int(m.size()));
                for (const QString& d : l.days)
                    l.dayWidth = std::max(l.dayWidth, int(d.size()));
            }
            return v;
        }();
        return all;
    }

    const LanguageNames& namesFor(const QString& language)
    {
        for (const LanguageNames& l : languages()) {
            if (language.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0)
                return l;
        }
        // An unknown language falls back to the first entry, Portuguese, without an error.
        // isLanguageKnown tells the two cases apart.
        return languages().front();
    }

    // ---------------------------------------------------------------------------
    // Date format elements.

    enum class Case { Upper, Capital, Lower };

    // One piece of a parsed date format: either an element with a code, or literal text with an
    // empty code.
    struct Element
    {
        QString code; // upper-case element ("DD", "MONTH"), empty for literal text
        QString literal;
        // Matters only for elements that print words: month and day names and the AM/PM marks.
        Case textCase = Case::Upper;
        bool quoted = false; // literal text written between double quotes
    };

    // Judged by the first two characters of the element as written: MONTH gives upper case, Month
    // a capital, month lower case.
    Case caseOf(QStringView raw)
    {
        if (raw.isEmpty() || raw[0].isLower())
            return Case::Lower;
        if (raw.size() > 1 && raw[1].isLower())
            return Case::Capital;
        return Case::Upper;
    }

    // Cuts a format into elements from left to right. "DD/MM/YYYY" gives DD, a literal slash, MM,
    // a literal slash and YYYY. There is no error result: what is not an element becomes literal
    // text, and oracleToDate later requires its letters and digits to be present in the input.
    std::vector<Element> parseDateFormat(const QString& format)
    {
        // The first match wins, so a code must stand before any shorter code it begins with: MONTH
        // before MON, DDD before DD, HH24 before HH, SSSSS before SS.
        static const char* const codes[] = { "SSSSS", "YYYY", "RRRR", "MONTH", "HH24", "HH12",
            "A.M.", "P.M.", "YYY", "MON", "DAY", "DDD", "YY", "RR", "MM", "DD", "DY", "HH", "MI",
            "SS", "AM", "PM", "FM", "WW", "IW", "Y", "D", "J", "Q", "W" };
        std::vector<Element> out;
        qsizetype i = 0;
        while (i < format.size()) {
            if (format[i] == QLatin1Char('"')) {
                qsizetype j = format.indexOf(QLatin1Char('"'), i + 1);
                // A quote that is not closed takes the rest of the format as literal text.
                if (j < 0)
                    j = format.size();
                out.push_back({ QString(), format.mid(i + 1, j - i - 1), Case::Upper, true });
                i = j + 1;
                continue;
            }
            bool matched = false;
            for (const char* code : codes) {
                const qsizetype n = qsizetype(qstrlen(code));
                if (QStringView(format).mid(i, n).compare(QLatin1String(code), Qt::CaseInsensitive)
                    == 0) {
                    out.push_back({ QString::fromLatin1(code), QString(),
                        caseOf(QStringView(format).mid(i, n)) });
                    i += n;
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                // Unquoted literal text is stored one character per element.
                out.push_back({ QString(), QString(format[i]) });
                ++i;
            }
        }
        return out;
    }

    QString applyCase(const QString& s, Case c)
    {
        switch (c) {
        case Case::Upper:
            return s.toUpper();
        case Case::Lower:
            return s.toLower();
        case Case::Capital:
            // Only the first letter of the whole name is raised: SEGUNDA-FEIRA becomes
            // Segunda-feira.
            return s.left(1).toUpper() + s.mid(1).toLower();
        }
        return s;
    }

    // Pads with zeros on the left, so 5 at width 2 gives "05", or "5" under FM. A longer number is
    // not cut.
    QString num(qint64 v, int width, bool fm)
    {
        const QString s = QString::number(v);
        if (fm || s.size() >= width)
            return s;
        return QString(width - s.size(), QLatin1Char('0')) + s;
    }

    // Pads with blanks on the right: at width 9, MAIO gets five blanks, or none under FM.
    QString pad(const QString& s, int width, bool fm)
    {
        if (fm || s.size() >= width)
            return s;
        return s + QString(width - s.size(), QLatin1Char(' '));
    }

    // ---------------------------------------------------------------------------
    // SQLite glue.

    ConnectionState* stateOf(sqlite3_context* ctx)
    {
        // The pointer given as user data at registration; the casts on both sides must name the
        // same type.
        return static_cast<ConnectionState*>(sqlite3_user_data(ctx));
    }

    QString textArg(sqlite3_value* v)
    {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        // The text is fetched before its length, because sqlite3_value_text may convert the value
        // and so change the byte count. SQL NULL becomes a null QString.
        return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
    }

    void resultText(sqlite3_context* ctx, const QString& s)
    {
        const QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the byte array is gone when this
        // function returns.
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }

    void resultError(sqlite3_context* ctx, const QString& s)
    {
        const QByteArray u = s.toUtf8();
        sqlite3_result_error(ctx, u.constData(), int(u.size()));
    }

    // Goes by storage class and not by content: the text '45000' is not a number here.
    bool isNumber(sqlite3_value* v)
    {
        const int t = sqlite3_value_type(v);
        return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
    }

    bool isNullish(sqlite3_value* v)
    {
        // Oracle holds '' as NULL.
        return sqlite3_value_type(v) == SQLITE_NULL
            || (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
    }

    // A date argument: a day number, or text holding one.
    bool dateArg(sqlite3_value* v, double& serial)
    {
        // A number is taken as it is. Text must convert as a whole, so '15/03/2024' fails, and
        // serial must not be used when the result is false.
        if (isNumber(v)) {
            serial = sqlite3_value_double(v);
            return true;
        }
        bool ok = false;
        serial = textArg(v).toDouble(&ok);
        return ok;
    }

    // Tells TO_CHAR's number formats from its date formats by the format alone. "FM999G990D00"
    // passes; "DD/MM/YYYY HH24:MI" loses its MI and then fails because it has no 9 or 0.
    bool looksLikeNumberFormat(const QString& format)
    {
        QString f = format.trimmed().toUpper();
        if (f.startsWith(QLatin1String("FM")))
            f = f.mid(2);
        if (f.isEmpty())
            return false;
        // These sign suffixes are cut off because their letters are not in the set checked below.
        if (f.endsWith(QLatin1String("MI")) || f.endsWith(QLatin1String("PR")))
            f.chop(2);
        if (f.isEmpty())
            return false;
        // A number format has digit positions; "DD" or "D" alone are dates.
        if (!f.contains(QLatin1Char('9')) && !f.contains(QLatin1Char('0')))
            return false;
        for (const QChar c : f) {
            if (!QStringLiteral("09,.GDSLV$B").contains(c))
                return false;
        }
        return true;
    }

    // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as ".3", and -0.25 as "-.25".
    QString defaultNumberText(double d)
    {
        // Oracle's TO_CHAR(n): shortest text, no leading zero before the point.
        QString s = QString::number(d, 'g', 15);
        if (s.startsWith(QLatin1String("0.")))
            s = s.mid(1);
        else if (s.startsWith(QLatin1String("-0.")))
            s = QLatin1Char('-') + s.mid(2);
        return s;
    }

    void resultDate(sqlite3_context* ctx, double serial)
    {
        sqlite3_result_double(ctx, serial);
        // SQLite hands the subtype from one function's result to an enclosing function but does
        // not store it, so a date read from a table column arrives without the mark.
        sqlite3_result_subtype(ctx, kDateSubtype);
    }

    bool isDate(sqlite3_value* value) { return sqlite3_value_subtype(value) == kDateSubtype; }

    void fnNvl(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        // An empty text is replaced just like NULL. The chosen argument is passed on as it is,
        // without conversion.
        sqlite3_result_value(ctx, isNullish(argv[0]) ? argv[1] : argv[0]);
    }

    bool decodeMatches(sqlite3_value* a, sqlite3_value* b)
    {
        const bool an = isNullish(a), bn = isNullish(b);
        // Unlike the = operator, DECODE lets NULL match NULL; here an empty text counts as NULL as
        // well.
        if (an || bn)
            return an && bn;
        // Two numbers compare by value, so 1 matches 1.0. A number against text compares as text,
        // so 1 matches '1'.
        if (isNumber(a) && isNumber(b))
            return sqlite3_value_double(a) == sqlite3_value_double(b);
        return textArg(a) == textArg(b);
    }

    void fnDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        // Registered for any number of arguments, so the minimum has to be checked here.
        if (argc < 3) {
            resultError(ctx, QStringLiteral("ORA-00938: not enough arguments for function"));
            return;
        }
        int i = 1;
        // Walks search and result pairs from argument 1. With six arguments i goes 1, 3, 5 and
        // stops, and argument 5 is the default. With five, i also stops at 5, nothing is left
        // over, and the answer is NULL.
        for (; i + 1 < argc; i += 2) {
            if (decodeMatches(argv[0], argv[i])) {
                sqlite3_result_value(ctx, argv[i + 1]);
                return;
            }
        }
        if (i < argc)
            sqlite3_result_value(ctx, argv[i]); // default
        else
            sqlite3_result_null(ctx);
    }

    const QString kYearOutOfRange
        = QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");

    // Oracle holds no date after 9999; the stand-in's day numbers hold no
    // year before 1 as Oracle would (there is no year 0), so both are refused
    // as Oracle refuses a date it cannot hold.
    bool yearInRange(double serial)
    {
        // The callbacks test this before they format or truncate a day number, because a serial
        // outside the calendar gives an invalid QDateTime.
        const QDateTime dt = serialToDateTime(serial);
        return dt.isValid() && dt.date().year() >= 1 && dt.date().year() <= 9999;
    }

    // Serves one to three arguments. The order of the tests matters: NULL first, then the call
    // without a format, then number formats, and what remains is treated as a date.
    void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        if (isNullish(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        if (argc == 1) {
            if (isNumber(argv[0]))
                resultText(ctx, defaultNumberText(sqlite3_value_double(argv[0])));
            else
                sqlite3_result_value(ctx, argv[0]);
            return;
        }
        const QString format = textArg(argv[1]);
        // A date is held as a number too, and one from a column carries no mark, so the format has
        // to decide how the value is read.
        if (looksLikeNumberFormat(format)) {
            double d = 0;
            if (isNumber(argv[0])) {
                d = sqlite3_value_double(argv[0]);
            } else {
                bool ok = false;
                d = textArg(argv[0]).trimmed().toDouble(&ok);
                if (!ok) {
                    resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
                    return;
                }
            }
            // A number too wide for its format is not an SQL error: the text is then a row of #
            // signs, and ok is not looked at.
            bool ok = true;
            resultText(ctx, oracleNumberToChar(d, format, &ok));
            return;
        }
        double serial = 0;
        // Text is accepted here only if it holds a day number.
        if (!dateArg(argv[0], serial)) {
            resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
            return;
        }
        if (!yearInRange(serial)) {
            resultError(ctx, kYearOutOfRange);
            return;
        }
        // The session's language applies unless the third argument names one. Only the part after
        // the equals sign is used, with quotes and blanks removed: "NLS_DATE_LANGUAGE = 'ENGLISH'"
        // gives ENGLISH.
        QString language = stateOf(ctx)->dateLanguage;
        if (argc > 2) {
            const QString nls = textArg(argv[2]);
            const qsizetype eq = nls.indexOf(QLatin1Char('='));
            if (eq > 0)
                language = nls.mid(eq + 1).trimmed().remove(QLatin1Char('\''));
        }
        resultText(ctx, oracleDateToChar(serial, format, language));
    }

    // Reads text as a date through oracleToDate. With one argument a fixed day-first format with
    // time is used, not the session's date format.
    void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        if (isNullish(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const QString format
            = argc > 1 ? textArg(argv[1]) : QStringLiteral("DD/MM/YYYY HH24:MI:SS");
        ConnectionState* st = stateOf(ctx);
        QString language = st->dateLanguage;
        if (argc > 2) {
            const QString nls = textArg(argv[2]);
            const qsizetype eq = nls.indexOf(QLatin1Char('='));
            if (eq > 0)
                language = nls.mid(eq + 1).trimmed().remove(QLatin1Char('\''));
        }
        QString text;
        if (isNumber(argv[0])) {
            // A date given where text is expected: Oracle turns it into text with
            // the format first, which drops what the format does not show.
            if (!yearInRange(sqlite3_value_double(argv[0]))) {
                resultError(ctx, kYearOutOfRange);
                return;
            }
            text = oracleDateToChar(sqlite3_value_double(argv[0]), format, language);
        } else {
            text = textArg(argv[0]);
        }
        double serial = 0;
        QString error;
        // Supplies the year and month for a format that does not show them. The session's clock
        // offset is added so that the result agrees with ora_sysdate().
        const double now = nowSerial() + st->clockOffset;
        if (!oracleToDate(text, argc > 1 ? format : QStringLiteral("DD/MM/YYYY HH24:MI:SS"),
                language, now, serial, error)) {
            resultError(ctx, error);
            return;
        }
        resultDate(ctx, serial);
    }

    // TRUNC(x, places) of a number.
    double truncatePlaces(double x, int places)
    {
        // Infinity and NaN have no digits to cut and are returned unchanged.
        if (!std::isfinite(x))
            return x;
        // Scales, cuts and scales back. 2.345 with 2 places becomes 234.5, 234 and then 2.34; 1234
        // with -2 places becomes 12.34, 12 and then 1200.
        const double f = std::pow(10.0, places);
        // For example 50 with -2 places: 50 is less than 100, so the answer is 0.
        if (places < 0 && std::fabs(x) < std::pow(10.0, -places))
            return 0; // every digit is cut (also where 10^places underflows)
        // A value whose scaled form overflows has no digit that far right.
        if (!std::isfinite(x * f))
            return x;
        // Through 15 significant digits, so 2.3 * 10 truncates to 23, not 22.
        const double scaled = QString::number(x * f, 'g', 15).toDouble();
        const double r = std::trunc(scaled) / f;
        return std::isfinite(r) ? r : x;
    }

    // One SQL name covers two Oracle functions. With no second argument, or a numeric one, digits
    // are cut; with a text one, the value is a day number cut back to the start of a period.
    void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        if (isNullish(argv[0]) || (argc > 1 && isNullish(argv[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        double x = 0;
        if (!dateArg(argv[0], x)) {
            resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
            return;
        }
        if (argc == 1 || isNumber(argv[1])) {
            // Oracle takes the places as an integer (truncated); beyond what a
            // double can hold either way the answer is fixed, so the count is
            // bounded before it is used.
            const double asked = argc > 1 ? std::trunc(sqlite3_value_double(argv[1])) : 0;
            const int places = int(std::clamp(asked, -400.0, 400.0));
            // On a date, zero places drop the fraction, which is the time of day. The result is
            // marked again so that an enclosing function still sees a date; this must come before
            // the plain number cases.
            if (isDate(argv[0])) {
                resultDate(ctx, truncatePlaces(x, places));
                return;
            }
            // An integer has nothing right of the point. Returning it as int64 keeps values beyond
            // 2 to the power of 53 exact, which a double would round.
            if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0) {
                sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
                return;
            }
            sqlite3_result_double(ctx, truncatePlaces(x, places));
            return;
        }
        // The formats are compared as whole words here and do not go through parseDateFormat, so a
        // new one needs its own branch.
        const QString fmt = textArg(argv[1]).trimmed().toUpper();
        const QDateTime dt = serialToDateTime(x);
        if (!yearInRange(x)) {
            resultError(ctx, kYearOutOfRange);
            return;
        }
        const QDate d = dt.date();
        QDateTime out;
        if (fmt == QLatin1String("DD") || fmt == QLatin1String("DDD")
            || fmt == QLatin1String("J")) {
            out = QDateTime(d, QTime(0, 0));
        } else if (fmt == QLatin1String("MM") || fmt == QLatin1String("MON")
            || fmt == QLatin1String("MONTH")) {
            out = QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
        } else if (fmt == QLatin1String("YYYY") || fmt == QLatin1String("YEAR")
            || fmt == QLatin1String("YY") || fmt == QLatin1String("RRRR")
            || fmt == QLatin1String("RR") || fmt == QLatin1String("Y")) {
            out = QDateTime(QDate(d.year(), 1, 1), QTime(0, 0));
        } else if (fmt == QLatin1String("Q")) {
            // First month of the quarter: August gives (7 / 3) * 3 + 1 = 7, so 1 July.
            out = QDateTime(QDate(d.year(), ((d.month() - 1) / 3) * 3 + 1, 1), QTime(0, 0));
        } else if (fmt == QLatin1String("HH") || fmt == QLatin1String("HH24")
            || fmt == QLatin1String("HH12")) {
            // The 12-hour spellings keep the real hour as well: 15:40 becomes 15:00.
            out = QDateTime(d, QTime(dt.time().hour(), 0));
        } else if (fmt == QLatin1String("MI")) {
            out = QDateTime(d, QTime(dt.time().hour(), dt.time().minute()));
        } else if (fmt == QLatin1String("D") || fmt == QLatin1String("DY")
            || fmt == QLatin1String("DAY")) {
            // Qt counts Monday as 1 and Sunday as 7, so the remainder is the number of days since
            // Sunday: 3 for a Wednesday and 0 for a Sunday.
            out = QDateTime(d.addDays(-(d.dayOfWeek() % 7)), QTime(0, 0)); // back to Sunday
        } else {
            resultError(ctx,
                QStringLiteral(
                    "ORA-01898: too many precision specifiers (TRUNC format '%1' is not supported)")
                    .arg(fmt));
            return;
        }
        resultDate(ctx, dateTimeToSerial(out));
    }

    // Takes the place of SQLite's own UPPER, which changes only ASCII letters, so that "ação"
    // becomes "AÇÃO".
    void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        // Only a real NULL gives NULL; an empty text stays an empty text.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, textArg(argv[0]).toUpper());
    }

    // Counterpart of fnUpper, with the same treatment of accents, NULL and empty text.
    void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, textArg(argv[0]).toLower());
    }

    // A date as text in the session's date format; anything else as it is.
    void fnDateText(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        // A number is read as a day number even without the date mark, because column values do
        // not carry it. The function must therefore be put only around date columns.
        if (!isNumber(argv[0])) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        const double serial = sqlite3_value_double(argv[0]);
        if (!yearInRange(serial)) {
            resultError(ctx, kYearOutOfRange);
            return;
        }
        const ConnectionState* st = stateOf(ctx);
        resultText(ctx, oracleDateToChar(serial, st->dateFormat, st->dateLanguage));
    }

    // Text read as a date in the session's date format; a number (a date
    // bound as such) or NULL as it is.
    void fnTextDate(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        // An empty search text becomes NULL, and a comparison with NULL selects no row.
        if (isNullish(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        if (isNumber(argv[0])) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        const ConnectionState* st = stateOf(ctx);
        double serial = 0;
        QString error;
        if (!oracleToDate(textArg(argv[0]), st->dateFormat, st->dateLanguage,
                nowSerial() + st->clockOffset, serial, error)) {
            resultError(ctx, error);
            return;
        }
        resultDate(ctx, serial);
    }

    void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**)
    {
        // The offset is in days, like the serial it is added to. The clock is read at each call,
        // so two calls may differ slightly.
        resultDate(ctx, nowSerial() + stateOf(ctx)->clockOffset);
    }

    void fnUser(sqlite3_context* ctx, int, sqlite3_value**) { resultText(ctx, stateOf(ctx)->user); }

    // Ignores its arguments and answers NULL, so a role change raises no error.
    void fnAcceptRole(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

    // State of one ora_single group. SQLite supplies this memory filled with zeros and runs no
    // constructor, so the struct must stay plain data for which all zeros is the starting state.
    struct SingleAggregate
    {
        sqlite3_int64 rows;
        // Own copy of the first row's value, made in singleStep and freed in singleFinal.
        sqlite3_value* value;
    };

    void singleStep(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        auto* agg = static_cast<SingleAggregate*>(
            sqlite3_aggregate_context(ctx, sizeof(SingleAggregate)));
        // SQLite gives a null pointer when it runs out of memory.
        if (!agg)
            return;
        // The second row already fails the statement, without waiting for the rest of the group.
        if (++agg->rows > 1) {
            resultError(
                ctx, QStringLiteral("ORA-01427: single-row subquery returns more than one row"));
            return;
        }
        // The argument is valid only during this call, so the value is duplicated to live until
        // singleFinal.
        agg->value = sqlite3_value_dup(argv[0]);
    }

    void singleFinal(sqlite3_context* ctx)
    {
        // Size 0 asks for the existing state without creating one. The pointer is null when no row
        // came, and the answer is then NULL.
        auto* agg = static_cast<SingleAggregate*>(sqlite3_aggregate_context(ctx, 0));
        if (!agg || !agg->value) {
            sqlite3_result_null(ctx);
            return;
        }
        if (agg->rows > 1)
            resultError(
                ctx, QStringLiteral("ORA-01427: single-row subquery returns more than one row"));
        else
            sqlite3_result_value(ctx, agg->value);
        // Freed only after sqlite3_result_value has taken its copy; clearing the pointer keeps a
        // stale one from being freed again.
        sqlite3_value_free(agg->value);
        agg->value = nullptr;
    }

    // Asks SQLite's own function list. The name is compared exactly, case included, and a query
    // that cannot be prepared counts as "not found".
    bool functionExists(sqlite3* db, const char* name)
    {
        sqlite3_stmt* st = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(
                db, "SELECT 1 FROM pragma_function_list WHERE name = ?1", -1, &st, nullptr)
            == SQLITE_OK) {
            sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        // Finalizing a null statement does nothing, so this also serves the case where prepare
        // failed.
        sqlite3_finalize(st);
        return found;
    }

} // namespace

bool isLanguageKnown(const QString& language)
{
    for (const LanguageNames& l : languages()) {
        if (language.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Prints a day number by running through the parsed format and appending one piece per element.
// With "DD/MM/YYYY", 5 March 2024 gives "05/03/2024", and with "FMDD/MM/YYYY" it gives "5/3/2024".
// An invalid serial gives an empty string, so callers that need an error check the range first.
QString oracleDateToChar(double serial, const QString& format, const QString& language)
{
    const QDateTime dt = serialToDateTime(serial);
    if (!dt.isValid())
        return QString();
    const QDate d = dt.date();
    const QTime t = dt.time();
    const LanguageNames& names = namesFor(language);
    QString out;
    // FM is a switch: each occurrence turns padding off or on again for the elements after it.
    bool fm = false;
    for (const Element& e : parseDateFormat(format)) {
        // A code added to parseDateFormat needs a branch in this chain, or it prints nothing. Day
        // names are stored Sunday first, so dayOfWeek() % 7 is their index. An AM or PM element
        // prints the half of the day that applies, whichever of the two the format names.
        const QString& c = e.code;
        if (c.isEmpty())
            out += e.literal;
        else if (c == QLatin1String("FM"))
            fm = !fm;
        else if (c == QLatin1String("YYYY") || c == QLatin1String("RRRR"))
            out += num(d.year(), 4, fm);
        else if (c == QLatin1String("YYY"))
            out += num(d.year() % 1000, 3, fm);
        else if (c == QLatin1String("YY") || c == QLatin1String("RR"))
            out += num(d.year() % 100, 2, fm);
        else if (c == QLatin1String("Y"))
            out += num(d.year() % 10, 1, fm);
        else if (c == QLatin1String("MM"))
            out += num(d.month(), 2, fm);
        else if (c == QLatin1String("MON"))
            out += applyCase(names.monthsShort[d.month() - 1], e.textCase);
        else if (c == QLatin1String("MONTH"))
            out += pad(applyCase(names.months[d.month() - 1], e.textCase), names.monthWidth, fm);
        else if (c == QLatin1String("DD"))
            out += num(d.day(), 2, fm);
        else if (c == QLatin1String("DDD"))
            out += num(d.dayOfYear(), 3, fm);
        else if (c == QLatin1String("D"))
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (c == QLatin1String("DY"))
            out += applyCase(names.daysShort[d.dayOfWeek() % 7], e.textCase);
        else if (c == QLatin1String("DAY"))
            out += pad(applyCase(names.days[d.dayOfWeek() % 7], e.textCase), names.dayWidth, fm);
        else if (c == QLatin1String("HH24"))
            out += num(t.hour(), 2, fm);
        else if (c == QLatin1String("HH") || c == QLatin1String("HH12")) {
            // Midnight and noon show as 12, and 13 shows as 1.
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += num(h, 2, fm);
        } else if (c == QLatin1String("MI"))
            out += num(t.minute(), 2, fm);
        else if (c == QLatin1String("SS"))
            out += num(t.second(), 2, fm);
        else if (c == QLatin1String("SSSSS"))
            out += num(t.msecsSinceStartOfDay() / 1000, 5, fm);
        else if (c == QLatin1String("AM") || c == QLatin1String("PM"))
            out += applyCase(
                t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), e.textCase);
        else if (c == QLatin1String("A.M.") || c == QLatin1String("P.M."))
            out += applyCase(
                t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), e.textCase);
        else if (c == QLatin1String("J"))
            out += QString::number(d.toJulianDay());
        else if (c == QLatin1String("Q"))
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (c == QLatin1String("WW"))
            out += num((d.dayOfYear() - 1) / 7 + 1, 2, fm);
        else if (c == QLatin1String("IW"))
            out += num(d.weekNumber(), 2, fm);
        else if (c == QLatin1String("W"))
            out += QString::number((d.day() - 1) / 7 + 1);
    }
    return out;
}

// Strips FM and the sign marker, splits the rest at the decimal point, rounds the value, then lays
// the digits over the format from the right. For 1234.5 in "FM9G990D00" the digits are 1234 and 50
// and the result is "1.234,50". ok may be null.
QString oracleNumberToChar(double value, const QString& format, bool* ok)
{
    QString f = format.trimmed();
    bool fm = false;
    // FM must go first, because a leading S is looked for at the start of what remains.
    if (f.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        fm = true;
        f = f.mid(2);
    }
    // One sign style applies. Default puts a minus or a blank in front, and PR encloses a negative
    // number in angle brackets.
    enum class Sign { Default, LeadingS, TrailingS, TrailingMI, PR } sign = Sign::Default;
    if (f.startsWith(QLatin1Char('S'), Qt::CaseInsensitive)) {
        sign = Sign::LeadingS;
        f = f.mid(1);
    } else if (f.endsWith(QLatin1String("MI"), Qt::CaseInsensitive)) {
        sign = Sign::TrailingMI;
        f.chop(2);
    } else if (f.endsWith(QLatin1String("PR"), Qt::CaseInsensitive)) {
        sign = Sign::PR;
        f.chop(2);
    } else if (f.endsWith(QLatin1Char('S'), Qt::CaseInsensitive)) {
        sign = Sign::TrailingS;
        f.chop(1);
    }
    // Index of the first point or D, or -1 when the format has no decimal part.
    const qsizetype pointAt = [&] {
        for (qsizetype i = 0; i < f.size(); ++i) {
            if (f[i] == QLatin1Char('.') || f[i].toUpper() == QLatin1Char('D'))
                return i;
        }
        return qsizetype(-1);
    }();
    const QString intFmt = pointAt < 0 ? f : f.left(pointAt);
    const QString fracFmt = pointAt < 0 ? QString() : f.mid(pointAt + 1);
    // firstZero is the digit position of the first 0 in the format; from there on, leading zeros
    // are shown. Separators do not count as positions.
    int intPositions = 0, firstZero = -1, decimals = 0;
    for (const QChar c : intFmt) {
        if (c == QLatin1Char('0') && firstZero < 0)
            firstZero = intPositions;
        if (c == QLatin1Char('0') || c == QLatin1Char('9'))
            ++intPositions;
    }
    for (const QChar c : fracFmt) {
        if (c == QLatin1Char('0') || c == QLatin1Char('9'))
            ++decimals;
    }
    QString intDigits, fracDigits;
    roundedDigits(std::fabs(value), decimals, intDigits, fracDigits);
    // A value that rounds to zero loses its minus: -0.004 with two decimals is printed without a
    // sign.
    const bool negative = value < 0
        && !(intDigits.isEmpty() && fracDigits.count(QLatin1Char('0')) == fracDigits.size());
    // Full width of the result: the format's length without FM, plus one for the sign that the
    // default style adds. "999D99" gives 7, so 12.5 prints as "12,50" with two blanks in front.
    const int width = int(format.trimmed().size()) - (fm ? 2 : 0) + (sign == Sign::Default ? 1 : 0);
    // Too many integer digits are never cut. 1234 in "999" gives four # signs, and ok reports the
    // overflow.
    if (intDigits.size() > intPositions) {
        if (ok)
            *ok = false;
        return QString(std::max(width, 1), QLatin1Char('#'));
    }
    // "0999" has its first zero at position 0 of 4, so at least four digits are shown and 42
    // prints as 0042.
    const int minDigits = firstZero < 0 ? 0 : intPositions - firstZero;
    if (intDigits.size() < minDigits)
        intDigits = QString(minDigits - intDigits.size(), QLatin1Char('0')) + intDigits;
    if (intDigits.isEmpty() && decimals == 0)
        intDigits = QStringLiteral("0"); // Oracle shows 0 for zero with only 9s
    // Integer part with group separators where the format has them.
    QString body;
    {
        int digitIndex = int(intDigits.size()) - 1;
        QString rev;
        // Goes from right to left, because the last digit belongs to the last position whatever
        // the number's length; rev is reversed afterwards.
        for (qsizetype i = intFmt.size() - 1; i >= 0; --i) {
            const QChar c = intFmt[i];
            if (c == QLatin1Char('0') || c == QLatin1Char('9')) {
                if (digitIndex >= 0)
                    rev += intDigits[digitIndex--];
            } else if (c == QLatin1Char(',') || c.toUpper() == QLatin1Char('G')) {
                // A separator is written only while digits remain to its left, so 12 in "9G999"
                // gives "12" without a leading point. A literal comma stays a comma and G gives a
                // point.
                if (digitIndex >= 0)
                    rev += c == QLatin1Char(',') ? QLatin1Char(',') : QLatin1Char('.');
            }
        }
        std::reverse(rev.begin(), rev.end());
        body = rev;
    }
    if (pointAt >= 0) {
        // A literal point stays a point, and D gives a comma.
        body += f[pointAt] == QLatin1Char('.') ? QLatin1Char('.') : QLatin1Char(',');
        body += fracDigits;
    }
    switch (sign) {
    case Sign::Default:
        // A positive number gets a blank where the minus would stand, so columns line up. Under FM
        // a null character serves as "no sign", and the next line removes it.
        body.prepend(negative ? QLatin1Char('-') : (fm ? QChar() : QLatin1Char(' ')));
        body.remove(QChar());
        break;
    case Sign::LeadingS:
        body.prepend(negative ? QLatin1Char('-') : QLatin1Char('+'));
        break;
    case Sign::TrailingS:
        body.append(negative ? QLatin1Char('-') : QLatin1Char('+'));
        break;
    case Sign::TrailingMI:
        // The same null character trick as in the default style, at the other end of the number.
        body.append(negative ? QLatin1Char('-') : (fm ? QChar() : QLatin1Char(' ')));
        body.remove(QChar());
        break;
    case Sign::PR:
        // Without FM a positive number gets blanks where the brackets would be, which keeps both
        // forms equally long.
        body = negative ? QLatin1Char('<') + body + QLatin1Char('>')
                        : (fm ? body : QLatin1Char(' ') + body + QLatin1Char(' '));
        break;
    }
    // Unused positions become blanks on the left, unless FM asked for none.
    if (!fm && body.size() < width)
        body = QString(width - body.size(), QLatin1Char(' ')) + body;
    if (ok)
        *ok = true;
    return body;
}

// Reads text along the parsed format with pos as the only cursor, collects the parts, and checks
// their ranges once everything is read. serial is written only on success, and each failing path
// sets error.
bool oracleToDate(const QString& text, const QString& format, const QString& language, double now,
    double& serial, QString& error)
{
    const LanguageNames& names = namesFor(language);
    const QDate today = serialToDateTime(now).date();
    // Parts the format does not name take these defaults: the current year and month, day 1,
    // midnight. "14:30" read with "HH24:MI" in March 2024 gives 1 March 2024 14:30.
    int year = today.year(), month = today.month(), day = 1;
    int hour = 0, minute = 0, second = 0;
    // The AM/PM mark may stand before or after the hour, so both facts are only noted here and
    // combined after the loop.
    bool pm = false, twelve = false;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (pos < n && text[pos].isSpace())
            ++pos;
    };
    // Number of digits the last readNumber took; RRRR needs it to tell 24 from 0024.
    int lastDigits = 0;
    // Takes up to maxDigits digits and accepts fewer, so "5/3/2024" is readable. The limit also
    // splits digits that run together: "15032024" gives 15, 03 and 2024.
    auto readNumber = [&](int maxDigits, int& out) {
        skipBlanks();
        qsizetype start = pos;
        lastDigits = 0;
        while (pos < n && pos - start < maxDigits && text[pos].isDigit())
            ++pos;
        if (pos == start) {
            error = QStringLiteral(
                "ORA-01858: a non-numeric character was found where a numeric was expected");
            return false;
        }
        out = text.mid(start, pos - start).toInt();
        lastDigits = int(pos - start);
        return true;
    };
    // Gives a position counted from 1, which for months is the month number. Full and short names
    // are both accepted, whichever of MON and MONTH the format has.
    auto readName = [&](const QStringList& full, const QStringList& shortNames, int& out) {
        skipBlanks();
        // Full names go first: MAR is also the start of MARÇO, and taking it would leave "ÇO"
        // unread.
        for (int i = 0; i < full.size(); ++i) {
            if (QStringView(text).mid(pos).startsWith(full[i], Qt::CaseInsensitive)) {
                out = i + 1;
                pos += full[i].size();
                return true;
            }
        }
        for (int i = 0; i < shortNames.size(); ++i) {
            if (QStringView(text).mid(pos).startsWith(shortNames[i], Qt::CaseInsensitive)) {
                out = i + 1;
                pos += shortNames[i].size();
                return true;
            }
        }
        error = QStringLiteral("ORA-01843: not a valid month");
        return false;
    };
    for (const Element& e : parseDateFormat(format)) {
        const QString& c = e.code;
        int v = 0;
        if (c.isEmpty()) {
            // Blanks are loose. Quoted text must be there as written (any
            // case); a letter or digit of the format is matched and read
            // past; punctuation matches any punctuation, or nothing.
            for (const QChar lc : e.literal) {
                if (lc.isSpace()) {
                    skipBlanks();
                    continue;
                }
                if (e.quoted || lc.isLetterOrNumber()) {
                    if (pos < n && text[pos].toCaseFolded() == lc.toCaseFolded()) {
                        ++pos;
                        continue;
                    }
                    error = QStringLiteral("ORA-01861: literal does not match format string");
                    return false;
                }
                if (pos < n && !text[pos].isLetterOrNumber())
                    ++pos;
            }
            continue;
        }
        // Padding needs no switch when reading, since blanks and missing leading zeros are
        // accepted anyway.
        if (c == QLatin1String("FM"))
            continue;
        if (c == QLatin1String("YYYY") || c == QLatin1String("RRRR")) {
            if (!readNumber(4, v))
                return false;
            // Two digits or fewer are given a century: 24 becomes 2024 and 85 becomes 1985, while
            // 0085 stays as written.
            if (c == QLatin1String("RRRR") && lastDigits <= 2)
                v += v < 50 ? 2000 : 1900;
            year = v;
        } else if (c == QLatin1String("YY") || c == QLatin1String("RR")) {
            if (!readNumber(2, v))
                return false;
            // RR picks the century by the value, as above; YY takes the current one, so in 2024
            // the text 85 means 2085.
            year = c == QLatin1String("RR") ? v + (v < 50 ? 2000 : 1900)
                                            : (today.year() / 100) * 100 + v;
        } else if (c == QLatin1String("MM")) {
            if (!readNumber(2, v))
                return false;
            // The range is not checked here but after the loop, because the day can only be judged
            // once year and month are known.
            month = v;
        } else if (c == QLatin1String("MON") || c == QLatin1String("MONTH")) {
            if (!readName(names.months, names.monthsShort, v))
                return false;
            month = v;
        } else if (c == QLatin1String("DD")) {
            if (!readNumber(2, v))
                return false;
            day = v;
        } else if (c == QLatin1String("HH24")) {
            if (!readNumber(2, v))
                return false;
            hour = v;
        } else if (c == QLatin1String("HH") || c == QLatin1String("HH12")) {
            if (!readNumber(2, v))
                return false;
            hour = v;
            // Requests the 1 to 12 check and the conversion below. Without any mark in the format,
            // the hour counts as morning.
            twelve = true;
        } else if (c == QLatin1String("MI")) {
            if (!readNumber(2, v))
                return false;
            minute = v;
        } else if (c == QLatin1String("SS")) {
            if (!readNumber(2, v))
                return false;
            second = v;
        } else if (c == QLatin1String("AM") || c == QLatin1String("PM")
            || c == QLatin1String("A.M.") || c == QLatin1String("P.M.")) {
            skipBlanks();
            // Only the first letter decides; then as many characters are passed over as the
            // format's mark has, two for AM and four for A.M.
            pm = QStringView(text).mid(pos).startsWith(QLatin1String("P"), Qt::CaseInsensitive);
            pos += c.size();
        } else if (c == QLatin1String("DY") || c == QLatin1String("DAY")) {
            // The day name must be a known one, but it is not compared with the date that results.
            int ignored = 0;
            skipBlanks();
            bool found = false;
            // Full names are tried before short ones, for the same reason as in readName: SEG
            // begins SEGUNDA-FEIRA.
            for (const QStringList* l : { &names.days, &names.daysShort }) {
                for (int i = 0; i < l->size() && !found; ++i) {
                    if (QStringView(text).mid(pos).startsWith((*l)[i], Qt::CaseInsensitive)) {
                        pos += (*l)[i].size();
                        found = true;
                        ignored = i;
                    }
                }
            }
            Q_UNUSED(ignored);
            if (!found) {
                error = QStringLiteral("ORA-01846: not a valid day of the week");
                return false;
            }
        } else {
            // Elements that can be printed but not read back end here, such as Q, WW, J or DDD.
            error = QStringLiteral("ORA-01821: date format not recognized (%1)").arg(c);
            return false;
        }
    }
    skipBlanks();
    // Trailing blanks are accepted; any other text left over is an error, so a time after a
    // date-only format is refused instead of dropped.
    if (pos < n) {
        error = QStringLiteral(
            "ORA-01830: date format picture ends before converting entire input string");
        return false;
    }
    if (twelve) {
        // Checked before the conversion, which would turn 13 into 1 without notice.
        if (hour < 1 || hour > 12) {
            error = QStringLiteral("ORA-01849: hour must be between 1 and 12");
            return false;
        }
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Must precede the day check, which builds a date from this month.
    if (month < 1 || month > 12) {
        error = QStringLiteral("ORA-01843: not a valid month");
        return false;
    }
    // The first of the month is used only to learn the month's length, so 29 February passes in
    // 2024 and fails in 2023. For year 0 the date is invalid and has 0 days, so no day is
    // accepted.
    const QDate date(year, month, 1);
    if (day < 1 || day > date.daysInMonth()) {
        error = QStringLiteral("ORA-01847: day of month must be between 1 and last day of month");
        return false;
    }
    if (hour > 23 || minute > 59 || second > 59) {
        error = QStringLiteral("ORA-01850: hour must be between 0 and 23");
        return false;
    }
    serial = dateTimeToSerial(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
    return true;
}

// Attaches the functions to one connection. SQLite keeps the bare state pointer, so state must
// live as long as the functions can be called, and later changes to it take effect at the next
// call.
void registerOracleFunctions(sqlite3* db, ConnectionState* state)
{
    // Functions that answer dates set a subtype, which newer SQLite wants declared.
#ifdef SQLITE_RESULT_SUBTYPE
    const int dates = SQLITE_RESULT_SUBTYPE;
#else
    const int dates = 0;
#endif
    // SQLite may evaluate a deterministic function once for equal arguments and reuse the answer,
    // so the flag is only for results that depend on nothing else.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // One table row per name and argument count; -1 means any count. SQLite picks the entry by the
    // number of arguments and refuses other counts itself.
    struct Scalar
    {
        const char* name;
        int args;
        int flags;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // TO_CHAR with two arguments reads the session's language, and TO_DATE may take the year and
    // month from the clock, so neither carries det. A new function that reads session state or the
    // clock must leave it out too.
    const Scalar scalars[] = {
        { "NVL", 2, det, fnNvl },
        { "DECODE", -1, det, fnDecode },
        { "TO_CHAR", 1, det, fnToChar },
        { "TO_CHAR", 2, SQLITE_UTF8, fnToChar },
        { "TO_CHAR", 3, det, fnToChar },
        { "TO_DATE", 1, SQLITE_UTF8 | dates, fnToDate },
        { "TO_DATE", 2, SQLITE_UTF8 | dates, fnToDate },
        { "TO_DATE", 3, SQLITE_UTF8 | dates, fnToDate },
        { "TRUNC", 1, det | dates, fnTrunc },
        { "TRUNC", 2, det | dates, fnTrunc },
        { "UPPER", 1, det, fnUpper },
        { "LOWER", 1, det, fnLower },
        { "ora_sysdate", 0, SQLITE_UTF8 | dates, fnSysdate },
        { "ora_user", 0, SQLITE_UTF8, fnUser },
        { "ora_date_text", 1, SQLITE_UTF8, fnDateText },
        { "ora_text_date", 1, SQLITE_UTF8 | dates, fnTextDate },
    };
    // No destructor is passed, so SQLite does not free state; it stays with the caller.
    for (const Scalar& s : scalars)
        sqlite3_create_function_v2(
            db, s.name, s.args, s.flags, state, s.fn, nullptr, nullptr, nullptr);
    // An aggregate: the scalar slot is null, and the step and final callbacks take its place.
    sqlite3_create_function_v2(
        db, "ora_single", 1, SQLITE_UTF8, state, nullptr, singleStep, singleFinal, nullptr);
    // erp/ registers the real role check for every connection; without it the
    // role is simply accepted.
    if (!functionExists(db, "korvo_set_role"))
        for (const int args : { 1, 2 })
            sqlite3_create_function_v2(db, "korvo_set_role", args, SQLITE_UTF8, state, fnAcceptRole,
                nullptr, nullptr, nullptr);
}

} // namespace platform::db::detail
