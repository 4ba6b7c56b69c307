/*
 * Has FormatarAgenciaCarteira write the agency, nosso numero and carteira boxes, then sets the
 * last two itself, so none keeps its preset.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto212(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    FormatarAgenciaCarteira(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira);
    AEspecieDocumento = "DM";
    AUsoBanco = Aparar(ATitulo.Cedente.ContaBancaria.UsoBanco);
}

} // namespace bq
