#include "TbqBanco748.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

namespace {
// The beneficiary code, or the account number when the bank gave no code.
std::string Cedente(const TbqTitulo& t)
{
    const std::string codigo = N(t.Cedente.CodigoCedente, 5);
    return codigo == "00000" ? N(t.Cedente.ContaBancaria.NumeroConta, 5) : codigo;
}
} // namespace

std::string TbqBanco748::GetNomeBanco()
{
    return "SICREDI";
}

std::string TbqBanco748::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    return M11(N(c.CodigoAgencia, 4) + N(c.PostoAgencia, 2) + Cedente(ATitulo) + N(ATitulo.NossoNumero, 8), 9);
}

std::string TbqBanco748::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    const std::string f = (ATitulo.CobrancaRegistrada == 1 ? "1" : "3") + N(ATitulo.Carteira, 1) +
                          N(nn + ATitulo.CalcularDigitoNossoNumero(), 9) + N(c.CodigoAgencia, 4) +
                          N(c.PostoAgencia, 2) + Cedente(ATitulo) + "10";
    return f + M11(f, 9);
}

TbqBancoClasse TbqBanco748::Classe()
{
    return ClasseSemArquivos<TbqBanco748>();
}

} // namespace bq
