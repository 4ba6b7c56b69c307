#include "TbqBanco329.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco329::GetNomeBanco()
{
    return "QI SCD";
}

std::string TbqBanco329::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoComP(Juncao().N(ATitulo.Carteira, 2).N(ATitulo.NossoNumero, 11).Vista());
}

std::string TbqBanco329::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    return Juncao()
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "329")
        .N(ATitulo.Carteira, 2)
        .NInteiro(ATitulo.NossoNumero, 11, Numero::NossoNumero, "329")
        .NInteiro(c.NumeroConta, 7, Numero::Conta, "329")
        .Mais("0")
        .Str();
}

TbqBancoClasse TbqBanco329::Classe()
{
    return ClasseSemArquivos<TbqBanco329>();
}

} // namespace bq
