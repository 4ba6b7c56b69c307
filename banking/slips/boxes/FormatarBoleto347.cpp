#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

namespace {
    // The bank's numeric codes of the kinds of document; any other kind leaves the box empty.
    std::string EspecieSudameris(TEspecieDocumento especie)
    {
        switch (especie) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao:
            return "01";
        case edDuplicataServico:
        case edDuplicataServicoIndicacao:
            return "08";
        case edNotaSeguro:
            return "03";
        case edRecibo:
            return "05";
        default:
            return {};
        }
    }
} // namespace

void FormatarBoleto347(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string agencia = N(c.CodigoAgencia, 4);
    const std::string cedente = N(ced.CodigoCedente, 7);
    const std::string nn = N(ATitulo.NossoNumero, 13);
    AAgenciaCodigoCedente = agencia + "." + cedente + "." + M10(nn + agencia + cedente);
    ANossoNumero = nn; // the bank prints it without check digit
    ACarteira = A(ATitulo.Carteira, 2);
    AEspecieDocumento = EspecieSudameris(ATitulo.EspecieDocumento);
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
