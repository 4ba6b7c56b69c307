/*
 * Writes the five boxes of bank 001. The agreement code decides the nosso numero's width: 7
 * characters give 17, while 6 or 8 give 11. Whether a digit follows is left to DigitoSeImpresso.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto001(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaComDigito(ATitulo, N(ced.CodigoCedente, 8));
    // An agreement of exactly seven characters numbers titles with 17 digits.
    ANossoNumero = N(ATitulo.NossoNumero, Tamanho(ced.CodigoConvenio) == 7 ? 17 : 11)
        + DigitoSeImpresso(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
