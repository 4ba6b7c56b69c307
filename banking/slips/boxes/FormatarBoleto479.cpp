#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto479(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // The bank prints agency and code as given and pads the nosso numero with blanks.
    AAgenciaCodigoCedente = c.CodigoAgencia + "/" + ced.CodigoCedente;
    ANossoNumero = B(ATitulo.NossoNumero, 14) + "-" + DV(ATitulo);
    ACarteira = A(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
