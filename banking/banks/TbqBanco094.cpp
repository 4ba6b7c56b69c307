/*
 * Builds the free field, 12 + 10 + 2 + 1 = 25 digits, and the nosso numero check digit for bank
 * 094, and registers the bank through ClasseSemArquivos, since it defines no remittance or return
 * operation.
 */
#include "TbqBanco094.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco094::GetNomeBanco() { return "Banco FINAXIS"; }

std::string TbqBanco094::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoComP(Juncao().N(ATitulo.Carteira, 2).N(ATitulo.NossoNumero, 10).Vista());
}

std::string TbqBanco094::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    return Juncao()
        .NInteiro(ATitulo.Cedente.CodigoCedente, 12, Numero::CodigoCedente, "094")
        .NInteiro(ATitulo.NossoNumero, 10, Numero::NossoNumero, "094")
        .N(ATitulo.Carteira, 2)
        .Mais("3")
        .Str();
}

TbqBancoClasse TbqBanco094::Classe() { return ClasseSemArquivos<TbqBanco094>(); }

} // namespace bq
