/*
 * Computes the nosso numero digit and the free field of bank 237, where the correspondent bank of
 * the title's account picks the rule. Correspondent 320 changes only the digit, 229 and 707 change
 * only the free field, and 422 changes both; other values take the shared
 * carteira-and-eleven-digits rules. A change for one correspondent therefore has to be checked in
 * both methods.
 */
#include "TbqBanco237.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco237::GetNomeBanco() { return "BRADESCO S.A."; }

std::string TbqBanco237::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    if (c.BancoCorrespondente == "320")
        return DigitoComP(
            Juncao().N(ATitulo.Carteira, 2).N(c.CodigoAgenciaCorrespondente, 2).N(nn, 9).Vista());
    if (c.BancoCorrespondente == "422") {
        Juncao numero;
        numero.N(nn, 8);
        // The year comes from AnoCorrente and not from the title, so this digit matches the free
        // field only when both are computed in the same year.
        return DigitoComP(Juncao()
                              .N(ATitulo.Carteira, 2)
                              .Mais(AnoCorrente())
                              .Mais(numero.Vista())
                              .Mais(ALT(numero.Vista()))
                              .Vista());
    }
    return DigitoCarteiraOnze(ATitulo);
}

std::string TbqBanco237::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    const bool outroCedente = c.BancoCorrespondente == "229" || c.BancoCorrespondente == "707";
    if (!outroCedente && c.BancoCorrespondente != "422")
        return CampoLivreCarteiraOnze(ATitulo, "237");
    Juncao f;
    f.NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "237").N(ATitulo.Carteira, 2);
    if (c.BancoCorrespondente == "422") {
        Juncao numero;
        numero.NInteiro(nn, 8, Numero::NossoNumero, "237");
        // The widths 4 + 2 + year + 8 + 1 + 7 + 1 reach the 25 places of a free field only with a
        // two-digit year.
        return f.Mais(AnoCorrente())
            .Mais(numero.Vista())
            .Mais(ALT(numero.Vista()))
            .NInteiro(c.NumeroConta, 7, Numero::Conta, "237")
            .Mais("0")
            .Str();
    }
    // Correspondents 229 and 707: the beneficiary code where the account stands.
    return f.NInteiro(nn, 11, Numero::NossoNumero, "237")
        .NInteiro(ced.CodigoCedente, 7, Numero::CodigoCedente, "237")
        .Mais("0")
        .Str();
}

TbqBancoClasse TbqBanco237::Classe() { return ClasseSemArquivos<TbqBanco237>(); }

} // namespace bq
