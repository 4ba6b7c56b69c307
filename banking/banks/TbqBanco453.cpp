#include "TbqBanco453.h"

#include "../Exception.h"
#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco453::GetNomeBanco() { return "BANCO RURAL"; }

std::string TbqBanco453::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    const int p = std::stoi(DigitoPesos1973(Juncao()
                                                .N(c.CodigoAgencia, 4)
                                                .N(c.TipoContrato, 2)
                                                .N(c.NumeroContrato, 7)
                                                .N(c.DigitoContrato, 1)
                                                .N(ATitulo.NossoNumero, 7)
                                                .Vista()));
    return p == 0 ? "0" : std::to_string(10 - p);
}

std::string TbqBanco453::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    // The bank's layout: the check digit reads the agency's four digits, the
    // free field only its last three. An agency wider than four is no agency
    // of this bank and is refused rather than cut further.
    if (!CabeSemCortar(c.CodigoAgencia, 4))
        throw Exception(Formatar(
            "Agência \"%s\" não cabe nas 4 posições da agência do banco 453", { c.CodigoAgencia }));
    return Juncao()
        .Mais("0")
        .N(c.CodigoAgencia, 3)
        .N(c.TipoContrato, 2)
        .N(c.NumeroContrato, 7)
        .N(c.DigitoContrato, 1)
        .NInteiro(ATitulo.NossoNumero, 7, Numero::NossoNumero, "453")
        .N(CalcularDigitoNossoNumero(ATitulo), 1)
        .Mais("000")
        .Str();
}

bool TbqBanco453::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("453", GetNomeBanco());
}

bool TbqBanco453::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("453", GetNomeBanco());
}

TbqBancoClasse TbqBanco453::Classe() { return ClasseCompleta<TbqBanco453>(); }

} // namespace bq
