#pragma once
// Date-time of the bank-slip model: whole days since 30 December 1899 plus the
// seconds of the day, held as one integer count of seconds. Day 0 at midnight
// (the zero value) means "no date".
#include <compare>
#include <cstdint>
#include <string>

namespace bq {

class TDateTime
{
public:
    constexpr TDateTime() = default;
    // Throws DateError for an impossible civil date or time.
    static TDateTime FromDate(int ano, int mes, int dia);
    static TDateTime FromDateTime(int ano, int mes, int dia, int hora, int minuto, int segundo);
    static constexpr TDateTime FromDayNumber(std::int64_t dia) { return TDateTime(dia * 86400); }
    // ddmmyy with the two-digit year rule of the bank files (above 69 -> 19yy).
    static TDateTime FromDDMMYY(const std::string& texto);
    static TDateTime FromDDMMYYYY(const std::string& texto);

    bool IsZero() const { return m_segundos == 0; }
    // Whole days since 30/12/1899 (floor), 0 for "no date".
    std::int64_t DayNumber() const;
    int SecondsOfDay() const;
    void DecodeDate(int& ano, int& mes, int& dia) const;

    std::string FormatarDDMMYYYYBarras() const; // dd/mm/yyyy
    std::string FormatarDataHora() const; // dd/mm/yyyy hh:nn:ss
    std::string FormatarDDMMYY() const;
    std::string FormatarDDMMYYYY() const;
    std::string FormatarYYMMDD() const;
    std::string FormatarHHMMSS() const;

    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;

private:
    constexpr explicit TDateTime(std::int64_t s)
        : m_segundos(s)
    { }
    std::int64_t m_segundos = 0;
};

} // namespace bq
