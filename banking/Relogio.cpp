/*
 * Supplies the current time through one replaceable function, which RelogioFixo swaps and its
 * destructor restores.
 */
#include "Relogio.h"

#include <chrono>
#include <ctime>

namespace bq {

namespace {
    TDateTime RelogioDoSistema()
    {
        const std::time_t t = std::time(nullptr);
        std::tm local {};
        localtime_r(&t, &local);
        // tm_year counts from 1900 and tm_mon from 0; a leap second of 60 is held at 59.
        return TDateTime::FromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    }

    std::function<TDateTime()>& Relogio()
    {
        static std::function<TDateTime()> relogio = RelogioDoSistema;
        return relogio;
    }
} // namespace

TDateTime Agora() { return Relogio()(); }

RelogioFixo::RelogioFixo(TDateTime instante)
    : m_anterior(Relogio())
{
    Relogio() = [instante]() { return instante; };
}

RelogioFixo::~RelogioFixo() { Relogio() = m_anterior; }

} // namespace bq
