#include "FormatarBoleto.h"

namespace bq {

// ABC do Brasil writes its slip boxes as Banco Original does.
void FormatarBoleto246(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    FormatarBoleto212(
        ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

} // namespace bq
