#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto033(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    // The agency box follows the length of the beneficiary code, the nosso
    // numero box the length of the nosso numero.
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "/"
        + N(ced.CodigoCedente, Tamanho(ced.CodigoCedente) > 7 ? 9 : 7);
    ANossoNumero = N(nn, Tamanho(nn) > 7 ? 12 : 7) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
