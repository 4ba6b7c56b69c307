#pragma once
// Not API: the look-up that every call site of the core repeats.
#include "BankRegistry.h"
#include "Exception.h"

#include <string>
#include <string_view>

namespace bq::despacho {

// Class of the three-digit code (already adjusted); throws semClasse with the
// shown code when no plug-in is registered. The class outlives the call (the
// registry keeps every class it was given).
inline const TbqBancoClasse* Classe(
    std::string_view codigo3, std::string_view codigoExibido, const char* semClasse)
{
    const TbqBancoClasse* c = BankRegistry::Instance().ProcurarCodigo(codigo3);
    if (!c)
        throw Exception(Formatar(semClasse, { std::string(codigoExibido) }));
    return c;
}

// Slips of bank 229 are shown as 237: the class is looked up under 229 and
// only what is shown (messages, the barcode's bank field) says 237.
inline std::string CodigoExibido(const std::string& codigo3)
{
    return codigo3 == "229" ? "237" : codigo3;
}

} // namespace bq::despacho
