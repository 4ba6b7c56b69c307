#include "TbqTitulo.h"

#include "Despacho_p.h"
#include "Rotinas.h"

namespace bq {

namespace {
constexpr const char* kBoletosIndisponiveis = "Os boletos para o banco %s não estão disponíveis";
constexpr std::int64_t kMaiorValorEmCentavos = 9'999'999'999; // ten digits of the barcode

} // namespace

std::string TbqTitulo::CalcularDigitoNossoNumero() const
{
    const std::string codigo = AjustarTexto(Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
    const std::string exibido = despacho::CodigoExibido(codigo);
    const auto classe = despacho::Classe(codigo, exibido, kBoletosIndisponiveis);
    if (!classe->CalcularDigitoNossoNumero)
        throw Exception(
            Formatar("O cálculo do dígito do nosso número para o banco %s não está disponível", {exibido}));
    return classe->CalcularDigitoNossoNumero(*this);
}

TbqCobCodBar TbqTitulo::CodigoBarra()
{
    const std::string codigo = AjustarTexto(Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
    const std::string exibido = despacho::CodigoExibido(codigo);

    const std::string fator = FatorDeVencimento(DataVencimento);

    const std::int64_t centavos = ValorDocumento.Cents();
    if (centavos < 0)
        throw Exception("O valor do documento (" + ValorDocumento.FormatarBR() +
                        ") não pode ser negativo no código de barras - Nosso número: " + NossoNumero);
    if (centavos > kMaiorValorEmCentavos)
        throw Exception("O valor do documento (" + ValorDocumento.FormatarBR() +
                        ") excede o limite do código de barras (99.999.999,99) - Nosso número: " + NossoNumero);
    std::string valor = std::to_string(centavos);
    valor.insert(0, 10 - valor.size(), '0');

    const auto classe = despacho::Classe(codigo, exibido, kBoletosIndisponiveis);
    if (!classe->GetCampoLivreCodigoBarra)
        throw Exception(
            Formatar("A geração de código de barras para títulos do banco %s não está disponível", {exibido}));
    const std::string campoLivre = classe->GetCampoLivreCodigoBarra(*this);
    // A non-digit is left to the check digit below, which names the character.
    if (campoLivre.size() != 25)
        throw Exception(Formatar("O campo livre do código de barras do banco %s deve ter 25 algarismos: \"%s\"",
                                 {exibido, campoLivre}));

    const std::string juncao = exibido + "9" + fator + valor + campoLivre;
    ChaveASBACE = codigo == "021" ? campoLivre : std::string();
    std::string dv = DigitoModulo11(juncao, 9, false);
    if (dv == "0")
        dv = "1";

    TbqCobCodBar barras;
    barras.Codigo = juncao.substr(0, 4) + dv + juncao.substr(4);
    return barras;
}

namespace {
// Exact decimal: value = mantissa * 10^-escala.
struct Decimal {
    __int128 mantissa = 0;
    int escala = 0;
};

Decimal LerDecimal(const std::string& original)
{
    const auto invalido = [&]() -> Decimal {
        throw ConvertError("'" + original + "' não é um valor de ponto flutuante válido");
    };
    std::string t = original;
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
        t.erase(0, 1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.pop_back();
    std::size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negativo = t[i++] == '-';
    Decimal d;
    int digitos = 0;
    bool virgula = false;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == ',' && !virgula) {
            virgula = true;
            continue;
        }
        if (t[i] < '0' || t[i] > '9' || digitos >= 30)
            return invalido();
        d.mantissa = d.mantissa * 10 + (t[i] - '0');
        ++digitos;
        if (virgula)
            ++d.escala;
    }
    if (digitos == 0)
        return invalido();
    if (i < t.size()) {
        ++i;
        bool expNeg = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            expNeg = t[i++] == '-';
        int e = 0;
        int n = 0;
        for (; i < t.size(); ++i, ++n) {
            if (t[i] < '0' || t[i] > '9' || n >= 2)
                return invalido();
            e = e * 10 + (t[i] - '0');
        }
        if (n == 0)
            return invalido();
        d.escala += expNeg ? e : -e;
    }
    for (; d.escala < 0; ++d.escala) {
        if (d.mantissa > static_cast<__int128>(1) << 100)
            return invalido();
        d.mantissa *= 10;
    }
    if (d.escala > 60)
        return invalido();
    if (negativo)
        d.mantissa = -d.mantissa;
    return d;
}
} // namespace

std::string TbqTitulo::ModuloHsbc(const std::string& Valor1, const std::string& Valor2, const std::string& Valor3) const
{
    Decimal v[3] = {LerDecimal(Valor1), LerDecimal(Valor2), LerDecimal(Valor3)};
    int escala = 0;
    for (const auto& d : v)
        escala = std::max(escala, d.escala);
    __int128 soma = 0;
    for (auto& d : v) {
        for (; d.escala < escala; ++d.escala) {
            if (d.mantissa > (static_cast<__int128>(1) << 120) / 10 || d.mantissa < -(static_cast<__int128>(1) << 120) / 10)
                throw ConvertError("Valor fora da faixa");
            d.mantissa *= 10;
        }
        soma += d.mantissa;
    }
    while (escala > 0 && soma % 10 == 0) {
        soma /= 10;
        --escala;
    }
    const bool negativo = soma < 0;
    unsigned __int128 m = negativo ? static_cast<unsigned __int128>(-soma) : static_cast<unsigned __int128>(soma);
    std::string digitos;
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m > 0);
    if (escala > 0) {
        if (static_cast<int>(digitos.size()) <= escala)
            digitos.insert(0, static_cast<std::size_t>(escala - static_cast<int>(digitos.size()) + 1), '0');
        digitos.insert(digitos.size() - static_cast<std::size_t>(escala), ",");
    }
    return negativo ? "-" + digitos : digitos;
}

} // namespace bq
