#pragma once
// The partner and application-server units registered into registries of
// their own, and the namespaces their contracts name.

#include "apisul/ApisulLog.h"
#include "atm/U_AverbacaoSeguroATM.h"
#include "cep/WS_CEP.h"
#include "ctf/U_WSIntegracaoCTF.h"
#include "invoicecare/InvoiceCareServices1.h"
#include "mde/WS_MDE.h"
#include "pamcard/WS_PamCard.h"
#include "ravex/WSIntegracaoRavex.h"
#include "safetrace/WSIntegracaoSafeTrace.h"
#include "tests/platform/soap/unit_registries.h"
#include "visilog/U_RoterizacaoVisilogWS.h"

namespace partners {

inline const UnitRegistries& registries()
{
    static const UnitRegistries r { &services::ApisulLog::clientUnit(),
        &services::WSIntegracaoRavex::clientUnit(), &services::WS_CEP::clientUnit(),
        &services::WS_MDE::clientUnit(), &services::WSIntegracaoSafeTrace::clientUnit(),
        &services::InvoiceCareServices1::clientUnit(),
        &services::U_RoterizacaoVisilogWS::clientUnit(), &services::WS_PamCard::clientUnit(),
        &services::U_AverbacaoSeguroATM::clientUnit(), &services::U_WSIntegracaoCTF::clientUnit() };
    return r;
}

inline QString dc(const char* clrNamespace)
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/")
        + QString::fromLatin1(clrNamespace);
}

const QString tempuri = QStringLiteral("http://tempuri.org/");
// What is registered for the URIs the contracts leave open.
const QString ravexUri = QStringLiteral("{unknown}/sivirafull/Service.asmx");
const QString providerUri = QStringLiteral("{unknown}");

} // namespace partners
