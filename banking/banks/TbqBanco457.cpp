#include "TbqBanco457.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco457::GetNomeBanco()
{
    return "UY3";
}

std::string TbqBanco457::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoComP(Juncao().N(ATitulo.Carteira, 2).N(ATitulo.NossoNumero, 11).Vista());
}

std::string TbqBanco457::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    return Juncao()
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "457")
        .N(ATitulo.Carteira, 2)
        .NInteiro(ATitulo.NossoNumero, 11, Numero::NossoNumero, "457")
        .NInteiro(c.NumeroConta, 7, Numero::Conta, "457")
        .Mais("0")
        .Str();
}

TbqBancoClasse TbqBanco457::Classe()
{
    return ClasseSemArquivos<TbqBanco457>();
}

} // namespace bq
