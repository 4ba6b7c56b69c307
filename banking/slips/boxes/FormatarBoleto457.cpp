#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto457(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + W(ATitulo) + "-"
        + ced.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.Carteira, 2) + "/" + N(ATitulo.NossoNumero, 11) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = c.UsoBanco;
}

} // namespace bq
