/*
 * Normalises the bank code and derives the rest from it: the check digit by calculation, the name
 * from the plug-in that the registry finds under a class name built from the code.
 */
#include "TbqBanco.h"

#include "BankRegistry.h"
#include "Exception.h"
#include "Rotinas.h"

namespace bq {

void TbqBanco::SetCodigo(const std::string& codigo)
{
    const std::string c = AjustarTexto(codigo, 3, false, '0');
    m_codigo = c == "000" ? std::string() : c;
}

std::string TbqBanco::Digito() const
{
    return m_codigo.empty() ? std::string() : DigitoModulo11(m_codigo, 9, false);
}

std::string TbqBanco::Nome() const
{
    // An empty code is looked up, and reported, as 000.
    const std::string codigo = AjustarTexto(m_codigo, 3, false, '0');
    const auto classe = BankRegistry::Instance().Procurar(NomeClasseBanco(codigo));
    if (!classe)
        throw Exception(Formatar("O banco %s não está disponível", { codigo }));
    if (!classe->GetNomeBanco)
        throw Exception(Formatar("O nome do banco %s não está disponível", { codigo }));
    return classe->GetNomeBanco();
}

} // namespace bq
