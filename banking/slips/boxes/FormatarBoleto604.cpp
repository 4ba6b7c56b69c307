/*
 * Composes the five slip texts from one title, leaving the nosso numero to the layout shared in
 * NossoNumeroAgenciaCarteira.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto604(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + N(c.DigitoAgencia, 1) + "/"
        + N(ced.CodigoCedente, 8) + N(ced.DigitoCodigoCedente, 1);
    // This text already holds the agency and the carteira, so a change to either also shows here.
    ANossoNumero = NossoNumeroAgenciaCarteira(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
