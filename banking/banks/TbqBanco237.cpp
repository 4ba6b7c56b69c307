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
    const std::string carteira = N(ATitulo.Carteira, 2);
    if (c.BancoCorrespondente == "320")
        return DigitoComP(carteira + N(c.CodigoAgenciaCorrespondente, 2) + N(nn, 9));
    if (c.BancoCorrespondente == "422")
        return DigitoComP(carteira + AnoCorrente() + N(nn, 8) + ALT(N(nn, 8)));
    return DigitoComP(carteira + N(nn, 11));
}

std::string TbqBanco237::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string inicio = N(c.CodigoAgencia, 4) + N(ATitulo.Carteira, 2);
    if (c.BancoCorrespondente == "422")
        return inicio + AnoCorrente() + N(nn, 8) + ALT(N(nn, 8)) + N(c.NumeroConta, 7) + "0";
    if (c.BancoCorrespondente == "229" || c.BancoCorrespondente == "707")
        return inicio + N(nn, 11) + N(ced.CodigoCedente, 7) + "0";
    return inicio + N(nn, 11) + N(c.NumeroConta, 7) + "0";
}

TbqBancoClasse TbqBanco237::Classe()
{
    return ClasseSemArquivos<TbqBanco237>();
}

} // namespace bq
