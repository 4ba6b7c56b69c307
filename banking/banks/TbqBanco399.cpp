#include "TbqBanco399.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco399::GetNomeBanco()
{
    return "HSBC";
}

std::string TbqBanco399::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const std::string& nn = ATitulo.NossoNumero;
    if (ATitulo.CobrancaRegistrada != 0)
        return M11(N(nn, 10), 7);
    return M11(nn, 9);
}

std::string TbqBanco399::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    if (ATitulo.CobrancaRegistrada != 0) {
        std::string conta;
        if (c.BancoCorrespondente == "637")
            conta = Tamanho(c.DigitoConta) == 1 ? N(c.NumeroConta, 6) + c.DigitoConta
                                                : N(c.NumeroConta, 5) + c.DigitoConta;
        else
            conta = N(c.NumeroConta, 5) + N(c.DigitoConta, 2);
        return N(nn, 10) + ATitulo.CalcularDigitoNossoNumero() + N(c.CodigoAgencia, 4) + conta + "001";
    }
    const std::size_t tamanho = Tamanho(nn);
    const std::string semSufixo = tamanho > 3 ? CopiarCaracteres(nn, 1, tamanho - 3) : std::string();
    return N(ced.CodigoCedente, 7) + N(semSufixo, 13) + N(ATitulo.DataJuliana, 4) + "2";
}

bool TbqBanco399::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("399", GetNomeBanco());
}

bool TbqBanco399::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("399", GetNomeBanco());
}

std::string TbqBanco399::DataJuliano(TDateTime)
{
    return {};
}

TbqBancoClasse TbqBanco399::Classe()
{
    return ClasseCompleta<TbqBanco399>();
}

} // namespace bq
