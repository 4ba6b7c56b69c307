/*
 * Composes the five slip texts from one title: agency, account type, number and digit come from
 * the beneficiary's account, while the check digit of the nosso numero is asked of the title
 * through DV.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto453(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + " " + N(c.TipoConta, 2) + "."
        + N(c.NumeroConta, 7) + "-" + c.DigitoConta;
    ANossoNumero = N(ATitulo.NossoNumero, 7) + "-" + DV(ATitulo);
    // A fixed text: the title's own Carteira is not printed for this bank.
    ACarteira = "CV";
    AEspecieDocumento = "DM";
    AUsoBanco = N(c.UsoBanco, 10);
}

} // namespace bq
