/*
 * Converts between civil dates and one signed count of seconds from midnight of 30/12/1899.
 * FromDate and the text parsers all end in FromDateTime, which checks the fields before it counts;
 * the parsers first pass through Numero, which refuses non-digits. On the way back, DayNumber and
 * SecondsOfDay split the count, and DecodeDate turns the day into year, month and day for the
 * formatters. Floor division keeps the two halves consistent before the base day.
 */
#include "TDateTime.h"

#include "Exception.h"

#include <chrono>
#include <cstdio>

namespace bq {

namespace {
    using namespace std::chrono;

    constexpr sys_days kBase = sys_days(year(1899) / December / 30);

    // C++ division truncates toward zero, so an inexact negative quotient is lowered by one: -1 /
    // 86400 gives 0, while the floor is -1.
    std::int64_t DivPiso(std::int64_t a, std::int64_t b)
    {
        std::int64_t q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0)))
            --q;
        return q;
    }

    std::string DoisDigitos(int v)
    {
        const int r = v % 100;
        if (r >= 0) // the usual case, without the cost of a formatted print
            return { static_cast<char>('0' + r / 10), static_cast<char>('0' + r % 10) };
        // A negative remainder, possible when a rejected day or month goes into the error message,
        // needs the print for its sign.
        char b[8];
        std::snprintf(b, sizeof b, "%02d", r);
        return b;
    }

    // Reads n digits from pos. A text that ends too early throws like a non-digit; characters
    // outside the range are not looked at.
    int Numero(const std::string& t, std::size_t pos, std::size_t n)
    {
        int v = 0;
        for (std::size_t i = pos; i < pos + n; ++i) {
            if (i >= t.size() || t[i] < '0' || t[i] > '9')
                throw DateError("'" + t + "' não é uma data válida");
            v = v * 10 + (t[i] - '0');
        }
        return v;
    }
} // namespace

TDateTime TDateTime::FromDate(int ano, int mes, int dia)
{
    return FromDateTime(ano, mes, dia, 0, 0, 0);
}

TDateTime TDateTime::FromDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo)
{
    const year_month_day ymd { year(ano), month(static_cast<unsigned>(mes)),
        day(static_cast<unsigned>(dia)) };
    // ok() rejects days the month lacks, such as 29/02/2023.
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1 || !ymd.ok())
        throw DateError(DoisDigitos(dia) + "/" + DoisDigitos(mes) + "/" + std::to_string(ano)
            + " não é uma data válida");
    if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59)
        throw DateError("Hora inválida");
    const std::int64_t dias = (sys_days(ymd) - kBase).count();
    return TDateTime(dias * 86400 + hora * 3600 + minuto * 60 + segundo);
}

TDateTime TDateTime::FromDDMMYY(const std::string& t)
{
    const int aa = Numero(t, 4, 2);
    return FromDate(aa > 69 ? 1900 + aa : 2000 + aa, Numero(t, 2, 2), Numero(t, 0, 2));
}

TDateTime TDateTime::FromDDMMYYYY(const std::string& t)
{
    return FromDate(Numero(t, 4, 4), Numero(t, 2, 2), Numero(t, 0, 2));
}

std::int64_t TDateTime::DayNumber() const { return DivPiso(m_segundos, 86400); }

// Never negative: one second before the base midnight is day -1, second 86399.
int TDateTime::SecondsOfDay() const { return static_cast<int>(m_segundos - DayNumber() * 86400); }

void TDateTime::DecodeDate(int& ano, int& mes, int& dia) const
{
    const year_month_day ymd { kBase + days(DayNumber()) };
    ano = static_cast<int>(ymd.year());
    mes = static_cast<int>(static_cast<unsigned>(ymd.month()));
    dia = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

std::string TDateTime::FormatarDDMMYYYYBarras() const
{
    int a, m, d;
    DecodeDate(a, m, d);
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
    return b;
}

std::string TDateTime::FormatarDataHora() const
{
    // The colon at 4 goes in first, so position 2 is still unshifted: 123456, 1234:56, 12:34:56.
    return FormatarDDMMYYYYBarras() + " " + FormatarHHMMSS().insert(4, ":").insert(2, ":");
}

std::string TDateTime::FormatarDDMMYY() const
{
    int a, m, d;
    DecodeDate(a, m, d);
    return DoisDigitos(d) + DoisDigitos(m) + DoisDigitos(a);
}

std::string TDateTime::FormatarDDMMYYYY() const
{
    int a, m, d;
    DecodeDate(a, m, d);
    char b[32];
    std::snprintf(b, sizeof b, "%02d%02d%04d", d, m, a);
    return b;
}

std::string TDateTime::FormatarYYMMDD() const
{
    int a, m, d;
    DecodeDate(a, m, d);
    return DoisDigitos(a) + DoisDigitos(m) + DoisDigitos(d);
}

std::string TDateTime::FormatarHHMMSS() const
{
    const int s = SecondsOfDay();
    char b[16];
    std::snprintf(b, sizeof b, "%02d%02d%02d", s / 3600, (s / 60) % 60, s % 60);
    return b;
}

} // namespace bq
