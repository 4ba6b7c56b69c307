/*
 * Formats numbers and date-times by masks and parses text back, with separators and names from a
 * FormatSettings. A number mask is split into sections by sign, the chosen section is parsed into
 * tokens, and these are filled with already rounded digits. A date mask is instead interpreted
 * letter by letter, calling itself for letters that stand for another mask. The tryStr functions
 * return false and leave the output argument alone on failure; their strTo partners turn that into
 * a ConversionError.
 */
#include "platform/runtime/format_settings.h"

#include "platform/runtime/conversion_error.h"
#include "platform/runtime/rounded_digits.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::runtime {

// The order of the names matters: months are looked up by month number minus 1, and the day lists
// must start with Sunday because the lookup uses the weekday modulo 7.
FormatSettings::FormatSettings()
    : shortMonthNames { QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
        QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"),
        QStringLiteral("ago"), QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"),
        QStringLiteral("dez") }
    , longMonthNames { QStringLiteral("janeiro"), QStringLiteral("fevereiro"),
        QStringLiteral("março"), QStringLiteral("abril"), QStringLiteral("maio"),
        QStringLiteral("junho"), QStringLiteral("julho"), QStringLiteral("agosto"),
        QStringLiteral("setembro"), QStringLiteral("outubro"), QStringLiteral("novembro"),
        QStringLiteral("dezembro") }
    , shortDayNames { QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"),
        QStringLiteral("qua"), QStringLiteral("qui"), QStringLiteral("sex"), QStringLiteral("sáb") }
    , longDayNames { QStringLiteral("domingo"), QStringLiteral("segunda-feira"),
        QStringLiteral("terça-feira"), QStringLiteral("quarta-feira"),
        QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"), QStringLiteral("sábado") }
{ }

FormatSettings FormatSettings::brazilian() { return FormatSettings(); }

// There is one instance, created on first use. Callers get a mutable reference, so a change shows
// in later conversions that are given these settings.
FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

namespace {

    enum class TokKind { Literal, DigitZero, DigitHash, Point, Exponent };

    struct Tok
    {
        TokKind kind;
        QString text; // literal text, or for Exponent the sign char
        // Number of zeros after the sign, which is the minimum width of the exponent: 2 for E+00.
        int expDigits = 0;
    };

    // One section of a number mask. A comma makes no token; wherever it stands, it switches
    // grouping on for the whole section.
    struct ParsedSection
    {
        std::vector<Tok> toks;
        bool grouping = false;
        bool scientific = false;
    };

    // Turns "0.0E+00" into a zero digit, a point, a zero digit and an exponent with sign "+" and
    // width 2. Characters without a meaning of their own become literals.
    ParsedSection parseSection(const QString& s)
    {
        ParsedSection p;
        bool seenPoint = false;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                qsizetype j = s.indexOf(c, i + 1);
                // A quote that is never closed runs to the end of the section. Setting i to the
                // closing quote lets the loop's increment step over it.
                if (j < 0)
                    j = s.size();
                p.toks.push_back({ TokKind::Literal, s.mid(i + 1, j - i - 1) });
                i = j;
            } else if (c == QLatin1Char('0')) {
                p.toks.push_back({ TokKind::DigitZero, {} });
            } else if (c == QLatin1Char('#')) {
                p.toks.push_back({ TokKind::DigitHash, {} });
            } else if (c == QLatin1Char('.')) {
                // Only the first point counts; a further one, or one after the exponent, is
                // dropped.
                if (!seenPoint && !p.scientific) {
                    seenPoint = true;
                    p.toks.push_back({ TokKind::Point, {} });
                }
            } else if (c == QLatin1Char(',')) {
                p.grouping = true;
            } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size()
                && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))
                && !p.scientific) {
                // Reached only when a sign follows the letter; an E without one is literal text.
                // The loop stops one past the last zero, so i steps back to make up for the loop's
                // own increment.
                Tok t { TokKind::Exponent, QString(s[i + 1]) };
                i += 2;
                while (i < s.size() && s[i] == QLatin1Char('0')) {
                    ++t.expDigits;
                    ++i;
                }
                --i;
                p.scientific = true;
                p.toks.push_back(t);
            } else {
                // Neighbouring plain characters are collected in one token.
                if (!p.toks.empty() && p.toks.back().kind == TokKind::Literal)
                    p.toks.back().text += c;
                else
                    p.toks.push_back({ TokKind::Literal, QString(c) });
            }
        }
        return p;
    }

    struct Rendered
    {
        QString text;
        bool zero = false; // the shown value is zero
    };

    // Renders the non-negative value `a` with one section (no sign handling).
    Rendered renderSection(const ParsedSection& p, double a, const FormatSettings& fs)
    {
        // Placeholders of the mantissa: before and after the point, up to E.
        int intCount = 0, fracCount = 0, firstIntZero = -1, lastFracZero = -1;
        // For "#,##0.0#" the loop finds intCount 4, firstIntZero 3, fracCount 2 and lastFracZero
        // 0. Digits after E are not counted, since they belong to the exponent token.
        bool afterPoint = false;
        for (const Tok& t : p.toks) {
            if (t.kind == TokKind::Exponent)
                break;
            if (t.kind == TokKind::Point)
                afterPoint = true;
            if (t.kind != TokKind::DigitZero && t.kind != TokKind::DigitHash)
                continue;
            if (afterPoint) {
                if (t.kind == TokKind::DigitZero)
                    lastFracZero = fracCount;
                ++fracCount;
            } else {
                if (t.kind == TokKind::DigitZero && firstIntZero < 0)
                    firstIntZero = intCount;
                ++intCount;
            }
        }

        int exponent = 0;
        QString intDigits, fracDigits;
        // Zero has no logarithm, so it takes the plain branch and keeps exponent 0.
        if (p.scientific && a != 0) {
            // The integer placeholders decide how many digits stand before the point. For 12345,
            // "0.00E+00" gives exponent 4 and mantissa 1.2345, while "##0.0E+0" gives exponent 2
            // and 123.45.
            const int lead = std::max(intCount, 1);
            exponent = int(std::floor(std::log10(a))) - (lead - 1);
            double m = a / std::pow(10.0, exponent);
            roundedDigits(m, fracCount, intDigits, fracDigits);
            if (intDigits.size() > lead) { // 9.99 rounded to 10.0
                ++exponent;
                // The mantissa is computed again from the original value, so the digits are not
                // rounded twice.
                m = a / std::pow(10.0, exponent);
                roundedDigits(m, fracCount, intDigits, fracDigits);
            }
        } else {
            roundedDigits(a, fracCount, intDigits, fracDigits);
        }
        Rendered r;
        // Judged on the rounded digits: 0.004 under "0.00" counts as zero, which decides about the
        // minus sign and the zero section in formatFloat().
        r.zero = intDigits.isEmpty()
            && std::all_of(fracDigits.begin(), fracDigits.end(),
                [](QChar c) { return c == QLatin1Char('0'); });

        // From the first 0 on, every integer place is mandatory: "#00" requires two digits, so 5
        // becomes 05.
        const int minInt = firstIntZero < 0 ? 0 : intCount - firstIntZero;
        if (intDigits.size() < minInt)
            intDigits = QString(minInt - intDigits.size(), QLatin1Char('0')) + intDigits;
        // Places up to the last 0 always show; the optional ones after it show only as far as the
        // last digit that is not zero. Under "0.0##" the value 1.25 has the digits 250, so
        // fracShown grows from 1 to 2.
        int fracShown = lastFracZero + 1;
        for (int i = fracCount - 1; i >= fracShown; --i) {
            if (fracDigits[i] != QLatin1Char('0')) {
                fracShown = i + 1;
                break;
            }
        }

        const int n = int(intDigits.size());
        int nextDigit = 0; // next integer digit to emit
        int intSeen = 0; // integer placeholders passed
        int fracSeen = 0;
        afterPoint = false;
        // Writes integer digits up to the given index and continues where the previous call
        // stopped, so literals can stand between digits.
        auto emitIntDigits = [&](int upTo) {
            for (; nextDigit < upTo; ++nextDigit) {
                r.text += intDigits[nextDigit];
                // Digits still to come after this one. In 1234567 that is 6 after the 1 and 3
                // after the 4, so separators follow those two and none trails the last digit.
                const int fromRight = n - 1 - nextDigit;
                if (p.grouping && fromRight > 0 && fromRight % 3 == 0)
                    r.text += fs.thousandSeparator;
            }
        };
        for (const Tok& t : p.toks) {
            switch (t.kind) {
            case TokKind::Literal:
                r.text += t.text;
                break;
            case TokKind::DigitZero:
            case TokKind::DigitHash:
                if (!afterPoint) {
                    ++intSeen;
                    // Placeholder k (from the left) shows the digits whose place
                    // matches; the first one also takes every extra digit.
                    const int upTo = n - (intCount - intSeen);
                    // With 12345 under "00-00" the first placeholder writes 12, the second 3, and
                    // after the dash follow 4 and 5, giving 123-45. When the number is shorter
                    // than the mask, the leading placeholders write nothing.
                    emitIntDigits(std::max(upTo, nextDigit));
                } else {
                    // Suppressed places are passed over silently, while literals between them
                    // still appear.
                    if (fracSeen < fracShown)
                        r.text += fracDigits[fracSeen];
                    ++fracSeen;
                }
                break;
            case TokKind::Point:
                // A mask such as ".00" has no integer placeholder, so the integer part would be
                // lost if it were not written here: 12.5 still shows its 12.
                if (intCount == 0)
                    emitIntDigits(n);
                afterPoint = true;
                // Under "0.##" the value 3 shows no fraction, so the separator is left out as
                // well.
                if (fracShown > 0)
                    r.text += fs.decimalSeparator;
                break;
            case TokKind::Exponent: {
                // Covers a mantissa with neither integer placeholder nor point; after a point the
                // digits are already out and nothing is added.
                if (intCount == 0)
                    emitIntDigits(n);
                afterPoint = true;
                r.text += QLatin1Char('E');
                // A minus always shows, a plus only if the mask has one: exponent 4 gives E+04
                // under "E+00" and E04 under "E-00".
                if (exponent < 0)
                    r.text += QLatin1Char('-');
                else if (t.text == QLatin1String("+"))
                    r.text += QLatin1Char('+');
                QString e = QString::number(std::abs(exponent));
                if (e.size() < t.expDigits)
                    e = QString(t.expDigits - e.size(), QLatin1Char('0')) + e;
                r.text += e;
                break;
            }
            }
        }
        return r;
    }

    // Semicolons inside quotes do not separate. The quotes stay in the section text because
    // parseSection() needs them to recognise literals. Even an empty mask yields one section, so
    // the first can be read without a check.
    QStringList splitSections(const QString& mask)
    {
        QStringList out;
        QString cur;
        QChar quote;
        for (const QChar c : mask) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char(';')) {
                out << cur;
                cur.clear();
                continue;
            }
            cur += c;
        }
        out << cur;
        return out;
    }

} // namespace

// The sections stand for positive, negative and zero values, in that order. The value is rendered
// by its magnitude, and the sign is added afterwards where needed.
QString formatFloat(const QString& mask, double value, const FormatSettings& fs)
{
    if (mask.isEmpty())
        return floatToStr(value, fs);
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QStringList sections = splitSections(mask);
    // An empty section counts as absent, so under "0.00;;'none'" a negative value uses the first
    // section with a minus in front.
    const bool hasNegative = sections.size() > 1 && !sections[1].isEmpty();
    const bool hasZero = sections.size() > 2 && !sections[2].isEmpty();
    const bool negative = value < 0;
    // A negative section has to bring its own sign: "0.00;(0.00)" shows -1.5 in parentheses,
    // without a minus.
    const QString& chosen = negative && hasNegative ? sections[1] : sections[0];
    Rendered r = renderSection(parseSection(chosen), std::fabs(value), fs);
    // Decided after rounding, so 0.004 under a two-decimal mask also gets the zero section.
    if (r.zero && hasZero)
        return renderSection(parseSection(sections[2]), 0, fs).text;
    // A value that rounds to zero gets no minus: -0.004 under "0.00" shows as plain zero.
    if (negative && !hasNegative && !r.zero)
        return QLatin1Char('-') + r.text;
    return r.text;
}

QString floatToStr(double value, const FormatSettings& fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // This also catches negative zero, which must not show a sign.
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide the binary residue: 0.1 + 0.2 shows as 0.3.
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1.5e+20" -> "1.5E20", "1e-05" -> "1E-5"
        QString mant = s.left(e);
        // Going through an integer drops the plus sign and the leading zeros of the exponent.
        int exponent = s.mid(e + 1).toInt();
        s = mant + QLatin1Char('E') + QString::number(exponent);
    }
    // QString::number() writes a point whatever the locale, so the separator is replaced at the
    // end.
    s.replace(QLatin1Char('.'), fs.decimalSeparator);
    return s;
}

// Builds a mask and leaves the work to formatFloat(): two decimals with grouping give "#,##0.00".
// Zero or negative decimals give no fraction.
QString formatFixed(double value, int decimals, bool grouped, const FormatSettings& fs)
{
    QString mask = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        mask += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatFloat(mask, value, fs);
}

bool tryStrToFloat(const QString& text, double& value, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // The text is rewritten in the notation of the C locale while its characters are checked.
    // Thousand separators are not accepted: with a decimal comma and a grouping point, "1.234,5"
    // is refused.
    QString machine;
    machine.reserve(t.size());
    bool digits = false, seenPoint = false, seenExp = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit() also accepts digits of other scripts; the second test leaves only 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            machine += c;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-'))
            && (i == 0 || t[i - 1] == QLatin1Char('e') || t[i - 1] == QLatin1Char('E'))) {
            // A sign is allowed only at the very start or directly after the exponent letter.
            machine += c;
        } else if (c == fs.decimalSeparator && !seenPoint && !seenExp) {
            seenPoint = true;
            machine += QLatin1Char('.');
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && digits && !seenExp) {
            seenExp = true;
            machine += QLatin1Char('e');
        } else {
            return false;
        }
    }
    // Refuses texts made only of a sign or a separator.
    if (!digits)
        return false;
    bool ok = false;
    // The final parse catches what the character check lets through, such as "1e" with no exponent
    // digits.
    const double v = QLocale::c().toDouble(machine, &ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

double strToFloat(const QString& text, const FormatSettings& fs)
{
    double v = 0;
    if (!tryStrToFloat(text, v, fs))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

namespace {

    // 7 becomes 07; longer numbers are not cut.
    QString pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

    bool hasAmPm(const QString& mask)
    {
        const QString l = mask.toLower();
        return l.contains(QLatin1String("am/pm")) || l.contains(QLatin1String("a/p"))
            || l.contains(QLatin1String("ampm"));
    }

    void appendFormatted(
        QString& out, const QString& mask, const QDateTime& dt, const FormatSettings& fs, int depth)
    {
        // The masks in the settings may contain C, D or T themselves. The limit ends the expansion
        // of a mask that refers to itself: the outer mask and two nested levels are carried out,
        // deeper ones add nothing.
        if (depth > 2)
            return;
        const QDate d = dt.date();
        const QTime t = dt.time();
        // Looked up in the whole mask beforehand, because the marker usually comes after the hour
        // it affects. A nested mask decides this for itself.
        const bool twelve = hasAmPm(mask);
        QChar last; // last specifier letter (for m after h = minutes)
        for (qsizetype i = 0; i < mask.size();) {
            const QChar c = mask[i];
            const QChar u = c.toUpper();
            // Length of the run of one letter from the current position, ignoring case.
            auto run = [&](QChar letter) {
                qsizetype j = i;
                while (j < mask.size() && mask[j].toUpper() == letter)
                    ++j;
                return int(j - i);
            };
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                qsizetype j = mask.indexOf(c, i + 1);
                // An unclosed quote makes the rest of the mask literal.
                if (j < 0)
                    j = mask.size();
                out += mask.mid(i + 1, j - i - 1);
                i = j + 1;
                continue;
            }
            if (c == QLatin1Char('/')) {
                out += fs.dateSeparator;
                ++i;
                continue;
            }
            if (c == QLatin1Char(':')) {
                out += fs.timeSeparator;
                ++i;
                continue;
            }
            // For am/pm and a/p the case of the first letter in the mask sets the case of the
            // output; ampm always gives capitals. Any other A is copied as text.
            if (u == QLatin1Char('A')) {
                const QString rest = mask.mid(i);
                if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                    const QString s = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                    out += rest.at(0).isUpper() ? s.toUpper() : s;
                    i += 5;
                    continue;
                }
                if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                    const QString s = t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                    out += rest.at(0).isUpper() ? s.toUpper() : s;
                    i += 3;
                    continue;
                }
                if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                    out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                    i += 4;
                    continue;
                }
                out += c;
                ++i;
                continue;
            }
            int n = 0;
            switch (u.unicode()) {
            case 'C':
                appendFormatted(out, fs.shortDateFormat, dt, fs, depth + 1);
                // At exactly midnight only the date is shown.
                if (t.msecsSinceStartOfDay() != 0) {
                    out += QLatin1Char(' ');
                    appendFormatted(out, fs.longTimeFormat, dt, fs, depth + 1);
                }
                i += 1;
                break;
            case 'D':
                n = run(u);
                // One or two letters give the day number, three or four its name, five the short
                // date mask and more the long one. Qt numbers Sunday as 7, which modulo 7 becomes
                // index 0 of the name lists.
                if (n == 1)
                    out += QString::number(d.day());
                else if (n == 2)
                    out += pad2(d.day());
                else if (n == 3)
                    out += fs.shortDayNames.value(d.dayOfWeek() % 7);
                else if (n == 4)
                    out += fs.longDayNames.value(d.dayOfWeek() % 7);
                else if (n == 5)
                    appendFormatted(out, fs.shortDateFormat, dt, fs, depth + 1);
                else
                    appendFormatted(out, fs.longDateFormat, dt, fs, depth + 1);
                // At most six letters are used up; a longer run starts a new specifier with the
                // remainder.
                i += std::min(n, 6);
                break;
            case 'M':
                n = run(u);
                // An M directly after an hour specifier means minutes, so "hh:mm" works like
                // "hh:nn". Three or more letters always mean the month name.
                if (last == QLatin1Char('H') && n <= 2) {
                    out += n == 1 ? QString::number(t.minute()) : pad2(t.minute());
                } else if (n == 1) {
                    out += QString::number(d.month());
                } else if (n == 2) {
                    out += pad2(d.month());
                } else if (n == 3) {
                    out += fs.shortMonthNames.value(d.month() - 1);
                } else {
                    out += fs.longMonthNames.value(d.month() - 1);
                }
                i += std::min(n, 4);
                break;
            case 'Y':
                n = run(u);
                // Up to two letters give the year within its century, so 2005 shows as 05; a
                // longer run gives at least four digits.
                if (n <= 2)
                    out += pad2(d.year() % 100);
                else
                    out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
                i += n;
                break;
            case 'H': {
                n = run(u);
                int h = t.hour();
                if (twelve) {
                    // Hours 0 and 12 both show as 12, and 13 shows as 1.
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                out += n == 1 ? QString::number(h) : pad2(h);
                i += std::min(n, 2);
                break;
            }
            case 'N':
                n = run(u);
                out += n == 1 ? QString::number(t.minute()) : pad2(t.minute());
                i += std::min(n, 2);
                break;
            case 'S':
                n = run(u);
                out += n == 1 ? QString::number(t.second()) : pad2(t.second());
                i += std::min(n, 2);
                break;
            case 'Z':
                n = run(u);
                out += n < 3 ? QString::number(t.msec())
                             : QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
                i += n < 3 ? 1 : 3;
                break;
            case 'T':
                n = run(u);
                appendFormatted(
                    out, n == 1 ? fs.shortTimeFormat : fs.longTimeFormat, dt, fs, depth + 1);
                i += std::min(n, 2);
                break;
            // Other characters are copied and leave last alone.
            default:
                out += c;
                ++i;
                continue;
            }
            // Only specifiers get here. Separators, quoted text and am/pm markers continue the
            // loop earlier, so in "hh:mm" the colon does not hide the hour from the minutes.
            last = u;
        }
    }

} // namespace

QString formatDateTime(const QString& mask, const QDateTime& dateTime, const FormatSettings& fs)
{
    QString out;
    // An empty mask acts as "c": short date, plus the time unless it is midnight.
    appendFormatted(out, mask.isEmpty() ? QStringLiteral("c") : mask, dateTime, fs, 0);
    return out;
}

QString dateToStr(const QDate& date, const FormatSettings& fs)
{
    return formatDateTime(fs.shortDateFormat, QDateTime(date, QTime(0, 0)), fs);
}

QString dateTimeToStr(const QDateTime& dateTime, const FormatSettings& fs)
{
    return formatDateTime(QStringLiteral("c"), dateTime, fs);
}

bool tryStrToDateTime(const QString& text, QDateTime& value, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Order of day, month and year as the short date mask gives them.
    const QString f = fs.shortDateFormat.toLower();
    const qsizetype pd = f.indexOf(QLatin1Char('d')), pm = f.indexOf(QLatin1Char('m')),
                    py = f.indexOf(QLatin1Char('y'));
    // Sorting by position gives the order in which the fields are read: "dd/mm/yyyy" has them at
    // 0, 3 and 6, hence day, month, year.
    std::vector<std::pair<qsizetype, char>> order { { pd, 'd' }, { pm, 'm' }, { py, 'y' } };
    std::sort(order.begin(), order.end());

    // The first blank separates the date from an optional time; a time alone is refused because
    // the date needs three parts.
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const QString datePart = space < 0 ? t : t.left(space);
    const QString timePart = space < 0 ? QString() : t.mid(space + 1).trimmed();
    const QStringList parts = datePart.split(fs.dateSeparator);
    if (parts.size() != 3)
        return false;
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = parts[i].toInt(&ok);
        if (!ok || parts[i].isEmpty())
            return false;
        switch (order[i].second) {
        case 'd':
            day = v;
            break;
        case 'm':
            month = v;
            break;
        default:
            year = v;
            // The length of the text decides, not the value: 49 becomes 2049 and 50 becomes 1950,
            // while 0049 stays the year 49.
            if (parts[i].size() <= 2)
                year += year < 50 ? 2000 : 1900;
        }
    }
    const QDate date(year, month, day);
    // Impossible dates such as 31 February end here.
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        const QStringList tp = timePart.split(fs.timeSeparator);
        // Hours and minutes are required, and seconds default to 0.
        if (tp.size() < 2 || tp.size() > 3)
            return false;
        int hms[3] = { 0, 0, 0 };
        for (int i = 0; i < tp.size(); ++i) {
            bool ok = false;
            hms[i] = tp[i].toInt(&ok);
            if (!ok)
                return false;
        }
        time = QTime(hms[0], hms[1], hms[2]);
        // Rejects values outside the clock, such as 24:00.
        if (!time.isValid())
            return false;
    }
    // Assigned only after both parts have passed, so a failed call leaves the caller's value as it
    // was.
    value = QDateTime(date, time);
    return true;
}

QDateTime strToDateTime(const QString& text, const FormatSettings& fs)
{
    QDateTime v;
    if (!tryStrToDateTime(text, v, fs))
        throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
    return v;
}

} // namespace platform::runtime
