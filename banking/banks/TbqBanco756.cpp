/*
 * Builds the bank-specific parts of a slip's barcode: the check digit of the nosso numero and the
 * free field that carries it. Both the public digit method and the free field go through
 * DigitoNossoNumeroSicoob, so the printed digit and the one in the barcode agree.
 */
#include "TbqBanco756.h"

#include "../TbqTitulo.h"
#include "../Utf8.h"
#include "RegrasBancos_p.h"

namespace bq {

using namespace regras;

std::string TbqBanco756::GetNomeBanco() { return "SICOOB"; }

std::string TbqBanco756::CalcularDigitoNossoNumero(const TbqTitulo& ATitulo)
{
    return DigitoNossoNumeroSicoob(ATitulo);
}

std::string TbqBanco756::GetCampoLivreCodigoBarra(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    // The widths add up to 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 = 25, the fixed length of a barcode's
    // free field, so a change to one width must be balanced by another.
    return Juncao()
        .N(ATitulo.Carteira, 1)
        .NInteiro(ced.ContaBancaria.CodigoAgencia, 4, Numero::Agencia, "756")
        .N(ATitulo.Carteira, 2)
        .NInteiro(RemoverZerosEsquerda(ced.CodigoCedente), 6, Numero::CodigoCedente, "756")
        .N(ced.DigitoCodigoCedente, 1)
        .NInteiro(ATitulo.NossoNumero, 7, Numero::NossoNumero, "756")
        .N(DigitoNossoNumeroSicoob(ATitulo), 1)
        .L(ATitulo.Parcela, 3)
        .Str();
}

std::string TbqBanco756::DigitoNossoNumeroSicoob(const TbqTitulo& ATitulo)
{
    const auto& ced = ATitulo.Cedente;
    Juncao cedente;
    cedente.N(ced.CodigoCedente, 9).N(ced.DigitoCodigoCedente, 1);
    Juncao j;
    const std::string_view s = j.N(ced.ContaBancaria.CodigoAgencia, 4)
                                   .N(cedente.Vista(), 10)
                                   .N(ATitulo.NossoNumero, 7)
                                   .Vista();
    static constexpr int kPesos[4] = { 3, 1, 9, 7 };
    int soma = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            DigitoModulo10(std::string(1, s[i])); // raises the conversion error
        soma += (s[i] - '0') * kPesos[i % 4];
    }
    // For the text 000100000000190000021 the weighted sum is 7 + 3 + 9 + 14 + 3 = 36, the
    // remainder 3 and the digit 8. Remainders 0 and 1 would give 11 and 10, which do not fit one
    // position, so they become 0.
    const int r = soma % 11;
    return r <= 1 ? "0" : std::to_string(11 - r);
}

TbqBancoClasse TbqBanco756::Classe() { return ClasseSemArquivos<TbqBanco756>(); }

} // namespace bq
