#pragma once
// Not API: the look-up that every call site of the core repeats.
#include "BankRegistry.h"
#include "Exception.h"

#include <memory>
#include <string>

namespace bq::despacho {

// Class of the three-digit code (already adjusted); throws semClasse with the
// shown code when no plug-in is registered.
inline std::shared_ptr<const TbqBancoClasse> Classe(const std::string& codigo3, const std::string& codigoExibido,
                                                     const char* semClasse)
{
    auto c = BankRegistry::Instance().Procurar("TbqBanco" + codigo3);
    if (!c)
        throw Exception(Formatar(semClasse, {codigoExibido}));
    return c;
}

// Slips of bank 229 are shown as 237: the class is looked up under 229 and
// only what is shown (messages, the barcode's bank field) says 237.
inline std::string CodigoExibido(const std::string& codigo3)
{
    return codigo3 == "229" ? "237" : codigo3;
}

} // namespace bq::despacho
