#pragma once

#include "platform/runtime/runtime_export.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform::runtime {

// Number and date formats used to show values to the user and to convert
// user text back. The defaults are Brazilian Portuguese. Machine conversions
// (files, SQL, configuration) never use these: they use the C locale.
struct PLATFORM_RUNTIME_EXPORT FormatSettings
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    // Masks in the formatDateTime syntax; '/' and ':' in them stand for the
    // date and time separators above.
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString currencyString = QStringLiteral("R$");
    int currencyDecimals = 2;
    QStringList shortMonthNames; // 12 entries, January first
    QStringList longMonthNames;
    QStringList shortDayNames; // 7 entries, Sunday first
    QStringList longDayNames;

    FormatSettings(); // Brazilian Portuguese
    static FormatSettings brazilian();
};

// The process-wide (per library) settings the system's code formats with.
// Mutable: a test or a module may change separators; nothing caches them.
PLATFORM_RUNTIME_EXPORT FormatSettings& formatSettings();

// FormatFloat of the original platform.
//  - up to three sections separated by ';': positive;negative;zero. An absent
//    or empty negative section uses the positive one with a leading '-'; the
//    zero section is used when the value rounds to zero.
//  - '0' digit or zero, '#' digit or nothing, the first '.' is the decimal
//    point (shown as decimalSeparator), a ',' anywhere before it turns on
//    thousands grouping (shown as thousandSeparator), "E+00"/"E-00"
//    scientific notation, text between single or double quotes and any other
//    character is copied literally: "Total:,0" formats 2 as "Total:2".
//  - the value is first taken to 15 significant digits, then rounded half
//    away from zero to the decimals of the mask (so 2.675 with "0.00" is
//    "2,68" and -0.5 with "0" is "-1").
//  - an empty mask gives floatToStr().
PLATFORM_RUNTIME_EXPORT QString formatFloat(
    const QString& mask, double value, const FormatSettings& settings = formatSettings());

// FloatToStr: shortest text of up to 15 significant digits, decimal separator
// from the settings, exponent form ("1,5E20") for very large or small values.
PLATFORM_RUNTIME_EXPORT QString floatToStr(
    double value, const FormatSettings& settings = formatSettings());

// Fixed notation with the given decimals, rounded half away from zero;
// grouped adds thousand separators (the "number" format of the platform).
PLATFORM_RUNTIME_EXPORT QString formatFixed(double value, int decimals, bool grouped = false,
    const FormatSettings& settings = formatSettings());

// StrToFloat: reads text written with the settings' decimal separator:
// optional sign, digits, an optional exponent ("1,5E3"). Thousand separators
// are not accepted, as on the original platform. Leading and trailing blanks
// are ignored. Returns false (and leaves value alone) when the text is not a
// number.
PLATFORM_RUNTIME_EXPORT bool tryStrToFloat(
    const QString& text, double& value, const FormatSettings& settings = formatSettings());
// As tryStrToFloat, throwing ConversionError ("'abc' is not a valid floating point value").
PLATFORM_RUNTIME_EXPORT double strToFloat(
    const QString& text, const FormatSettings& settings = formatSettings());

// FormatDateTime of the original platform. Specifiers (case-insensitive):
// c (short date + long time), d dd ddd dddd ddddd (short date) dddddd (long
// date), m mm mmm mmmm (month; minutes right after h or before s), yy yyyy,
// h hh, n nn, s ss, z zzz, t (short time), tt (long time), am/pm a/p,
// '/' and ':' (separators), quoted text. Anything else is copied.
PLATFORM_RUNTIME_EXPORT QString formatDateTime(const QString& mask, const QDateTime& dateTime,
    const FormatSettings& settings = formatSettings());

// DateToStr / DateTimeToStr: short date, plus the long time when the time of
// day is not midnight.
PLATFORM_RUNTIME_EXPORT QString dateToStr(
    const QDate& date, const FormatSettings& settings = formatSettings());
PLATFORM_RUNTIME_EXPORT QString dateTimeToStr(
    const QDateTime& dateTime, const FormatSettings& settings = formatSettings());

// Reads a date (and optional time) typed in the short date order of the
// settings ("17/12/2026", "17/12/2026 10:30", "17/12/26"). Two-digit years
// fall in the window 1950..2049. False when the text is not a valid date.
PLATFORM_RUNTIME_EXPORT bool tryStrToDateTime(
    const QString& text, QDateTime& value, const FormatSettings& settings = formatSettings());
PLATFORM_RUNTIME_EXPORT QDateTime strToDateTime(
    const QString& text, const FormatSettings& settings = formatSettings());

} // namespace platform::runtime
