/*
 * Composes the five slip texts from one title, with the check digit of the nosso numero depending
 * on an account setting.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto756(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "/"
        + N(RemoverZerosEsquerda(ced.CodigoCedente), 6) + ced.DigitoCodigoCedente;
    // No dash is written here, because DigitoSeImpresso returns it together with the digit or
    // returns nothing.
    ANossoNumero = N(ATitulo.NossoNumero, 7) + DigitoSeImpresso(ATitulo);
    ACarteira = N(ATitulo.Carteira, 1);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
