#include "TbqBanco237.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco237::GetNomeBanco()
{
    return "BRADESCO S.A.";
}

std::string TbqBanco237::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    Juncao x;
    x.N(ATitulo.Carteira, 2);
    if (c.BancoCorrespondente == "320")
        return DigitoComP(x.N(c.CodigoAgenciaCorrespondente, 2).N(nn, 9).Vista());
    if (c.BancoCorrespondente == "422") {
        Juncao numero;
        numero.N(nn, 8);
        return DigitoComP(
            x.Mais(AnoCorrente()).Mais(numero.Vista()).Mais(ALT(numero.Vista())).Vista());
    }
    return DigitoComP(x.N(nn, 11).Vista());
}

std::string TbqBanco237::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    Juncao f;
    f.NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "237").N(ATitulo.Carteira, 2);
    if (c.BancoCorrespondente == "422") {
        Juncao numero;
        numero.NInteiro(nn, 8, Numero::NossoNumero, "237");
        return f.Mais(AnoCorrente())
            .Mais(numero.Vista())
            .Mais(ALT(numero.Vista()))
            .NInteiro(c.NumeroConta, 7, Numero::Conta, "237")
            .Mais("0")
            .Str();
    }
    f.NInteiro(nn, 11, Numero::NossoNumero, "237");
    if (c.BancoCorrespondente == "229" || c.BancoCorrespondente == "707")
        return f.NInteiro(ced.CodigoCedente, 7, Numero::CodigoCedente, "237").Mais("0").Str();
    return f.NInteiro(c.NumeroConta, 7, Numero::Conta, "237").Mais("0").Str();
}

TbqBancoClasse TbqBanco237::Classe()
{
    return ClasseSemArquivos<TbqBanco237>();
}

} // namespace bq
