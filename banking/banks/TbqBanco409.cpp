/*
 * Bank 409 guards the number twice in its free field: its own M11 digit follows the ten places,
 * and a second M11 covers those eleven digits with a 1 in front. The due date is part of the
 * field, so a new due date means a new free field. File operations only refuse.
 */
#include "TbqBanco409.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco409::GetNomeBanco() { return "UNIBANCO"; }

std::string TbqBanco409::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return M11(Juncao().N(ATitulo.NossoNumero, 10).Vista(), 9);
}

std::string TbqBanco409::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    Juncao numero;
    numero.NInteiro(ATitulo.NossoNumero, 10, Numero::NossoNumero, "409")
        .Mais(CalcularDigitoNossoNumero(ATitulo));
    // 2 + 6 + 4 + 1 + 11 + 1 = 25 places. The 1 before the number feeds only the last digit and is
    // not written to the field.
    return Juncao()
        .Mais("04")
        .Mais(ATitulo.DataVencimento.FormatarYYMMDD())
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "409")
        .N(c.DigitoAgencia, 1)
        .Mais(numero.Vista())
        .Mais(M11(Juncao().Mais("1").Mais(numero.Vista()).Vista(), 9))
        .Str();
}

bool TbqBanco409::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("409", GetNomeBanco());
}

bool TbqBanco409::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("409", GetNomeBanco());
}

TbqBancoClasse TbqBanco409::Classe() { return ClasseCompleta<TbqBanco409>(); }

} // namespace bq
