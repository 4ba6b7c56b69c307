#pragma once
// WSCargas registered once into private registries, as a SOAP stack would find
// it, and the namespaces its contract tables name by label.

#include "tests/platform/soap/unit_registries.h"
#include "tms/WSCargas.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <utility>

namespace cargas {

inline const UnitRegistries& registered()
{
    static const UnitRegistries registries { &services::WSCargas::clientUnit() };
    return registries;
}

inline const QString tempuri = QStringLiteral("http://tempuri.org/");
inline const QString dataContracts = QStringLiteral("http://schemas.datacontract.org/2004/07/");
inline const QString arraysNs
    = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

// The namespace of a label of the contract tables; "" for none.
inline QString ns(const char* label)
{
    static const std::pair<const char*, const char*> labels[] = {
        { "A", nullptr },
        { "CT", "Dominio.ObjetosDeValor.CTe" },
        { "D", "Dominio.ObjetosDeValor" },
        { "DE", "Dominio.Enumeradores" },
        { "EC", "Dominio.ObjetosDeValor.Embarcador.Carga" },
        { "ECT", "Dominio.ObjetosDeValor.Embarcador.CTe" },
        { "EDO", "Dominio.ObjetosDeValor.Embarcador.Documentos" },
        { "EE", "Dominio.ObjetosDeValor.Embarcador.Enumeradores" },
        { "EFI", "Dominio.ObjetosDeValor.Embarcador.Filial" },
        { "EFT", "Dominio.ObjetosDeValor.Embarcador.Frota" },
        { "ELG", "Dominio.ObjetosDeValor.Embarcador.Logistica" },
        { "EMC", "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga" },
        { "ENF", "Dominio.ObjetosDeValor.Embarcador.NFe" },
        { "EPD", "Dominio.ObjetosDeValor.Embarcador.Pedido" },
        { "S", "VIV.WebService" },
        { "WC", "Dominio.ObjetosDeValor.WebService.Carga" },
        { "WCA", "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento" },
        { "WCC", "Dominio.ObjetosDeValor.WebService.CargaCancelamento" },
        { "WCR", "Dominio.ObjetosDeValor.WebService.Carga.Resumo" },
        { "WCT", "Dominio.ObjetosDeValor.WebService.CTe" },
        { "WER", "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira" },
        { "WGP", "Dominio.ObjetosDeValor.WebService.GestaoPatio" },
        { "WR", "Dominio.ObjetosDeValor.WebService.Rest" },
        // The last segment names a customer of the service; the contract does not give it.
        { "WRO", "Dominio.ObjetosDeValor.WebService.Rest.{unknown}" },
    };
    if (!*label)
        return {};
    for (const auto& [l, clr] : labels)
        if (std::strcmp(l, label) == 0)
            return clr ? dataContracts + QString::fromUtf8(clr) : arraysNs;
    ADD_FAILURE() << "no label " << label;
    return {};
}

} // namespace cargas
