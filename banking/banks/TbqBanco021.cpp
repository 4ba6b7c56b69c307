#include "TbqBanco021.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco021::GetNomeBanco() { return "BANESTES"; }

std::string TbqBanco021::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    Juncao n;
    n.N(ATitulo.NossoNumero, 8);
    const std::string d1 = M11(n.Vista(), 9);
    return d1 + M11(n.Mais(d1).Vista(), 10);
}

std::string TbqBanco021::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    // Account and digit share eleven places, taken from the left: a longer
    // pair would lose its digit, so only the account's leading zeros may go.
    std::string conta = c.NumeroConta + c.DigitoConta;
    if (Tamanho(conta) > 11) {
        std::string_view numero = c.NumeroConta;
        while (!numero.empty()
            && (static_cast<unsigned char>(numero.front()) <= ' ' || numero.front() == '0'))
            numero.remove_prefix(1);
        conta = std::string(numero) + c.DigitoConta;
        if (Tamanho(conta) > 11)
            NaoCabe(c.NumeroConta + c.DigitoConta, 11, Numero::Conta, "021");
    }
    const std::string chave = Juncao()
                                  .NInteiro(ATitulo.NossoNumero, 8, Numero::NossoNumero, "021")
                                  .N(conta, 11)
                                  .Mais("4021")
                                  .Str();
    return chave + DigitoDuploAsbace(chave);
}

bool TbqBanco021::GerarRemessa(TbqCobranca&, TStringList&)
{
    RemessaIndisponivel("021", GetNomeBanco());
}

bool TbqBanco021::LerRetorno(TbqCobranca&, const TStringList&)
{
    RetornoIndisponivel("021", GetNomeBanco());
}

std::string TbqBanco021::DigitoDuploAsbace(const std::string& chave)
{
    // d1: weights 2,1 from the right, a product above 9 counts minus 9.
    int soma = 0;
    bool dobra = true;
    for (std::size_t k = chave.size(); k-- > 0;) {
        const char ch = chave[k];
        if (ch < '0' || ch > '9')
            DigitoModulo10(std::string(1, ch)); // raises the conversion error
        int p = (ch - '0') * (dobra ? 2 : 1);
        if (p > 9)
            p -= 9;
        soma += p;
        dobra = !dobra;
    }
    int d1 = (10 - soma % 10) % 10;
    int r = R11(chave + std::to_string(d1), 7);
    // Remainder 1 has no second digit: the first one moves on. Only one d1 can
    // give remainder 1, so a second try always ends; the bound is a safeguard.
    for (int tentativa = 0; r == 1 && tentativa < 10; ++tentativa) {
        d1 = (d1 + 1) % 10;
        r = R11(chave + std::to_string(d1), 7);
    }
    const int d2 = r > 1 ? 11 - r : 0;
    return std::to_string(d1) + std::to_string(d2);
}

TbqBancoClasse TbqBanco021::Classe() { return ClasseCompleta<TbqBanco021>(); }

} // namespace bq
