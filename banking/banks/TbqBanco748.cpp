#include "TbqBanco748.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

namespace {
    // The beneficiary code, or the account number when the bank gave no code; in
    // the free field (inteiro) neither may lose digits.
    Juncao& Cedente(Juncao& j, const TbqTitulo& t, bool inteiro)
    {
        const std::string& codigo = t.Cedente.CodigoCedente;
        if (inteiro)
            VerificarLugar(codigo, 5, Numero::CodigoCedente, "748");
        Juncao c5;
        if (c5.N(codigo, 5).Vista() != "00000")
            return j.Mais(c5.Vista());
        const std::string& conta = t.Cedente.ContaBancaria.NumeroConta;
        return inteiro ? j.NInteiro(conta, 5, Numero::Conta, "748") : j.N(conta, 5);
    }
} // namespace

std::string TbqBanco748::GetNomeBanco() { return "SICREDI"; }

std::string TbqBanco748::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    Juncao x;
    x.N(c.CodigoAgencia, 4).N(c.PostoAgencia, 2);
    return M11(Cedente(x, ATitulo, false).N(ATitulo.NossoNumero, 8).Vista(), 9);
}

std::string TbqBanco748::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    // The nosso numero takes eight of the nine places; its digit the ninth.
    VerificarLugar(nn, 8, Numero::NossoNumero, "748");
    Juncao f;
    f.Mais(ATitulo.CobrancaRegistrada == 1 ? "1" : "3")
        .N(ATitulo.Carteira, 1)
        .N(nn + CalcularDigitoNossoNumero(ATitulo), 9)
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, "748")
        .N(c.PostoAgencia, 2);
    Cedente(f, ATitulo, true).Mais("10");
    return f.Mais(M11(f.Vista(), 9)).Str();
}

TbqBancoClasse TbqBanco748::Classe() { return ClasseSemArquivos<TbqBanco748>(); }

} // namespace bq
