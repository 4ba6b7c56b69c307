/*
 * Writes the boxes of bank 399, depending on whether the title is registered.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto399(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    // Done before the early return, so it holds for unregistered slips too.
    AEspecieDocumento.clear();
    // Unregistered slips keep the layout's presets for the other boxes.
    if (ATitulo.CobrancaRegistrada != 1)
        return;
    const auto& c = ATitulo.Cedente.ContaBancaria;
    // With correspondent 637, a one-character digit keeps its length after a 6-wide account; a
    // two-character one takes the 5 and 2 form.
    const std::string conta = c.BancoCorrespondente == "637" && Tamanho(c.DigitoConta) == 1
        ? N(c.NumeroConta, 6) + "-" + c.DigitoConta
        : N(c.NumeroConta, 5) + "-" + N(c.DigitoConta, 2);
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "/" + conta;
    ANossoNumero = N(ATitulo.NossoNumero, 10) + "-" + DV(ATitulo);
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
