/*
 * Composes the slip texts from one title, cutting the nosso numero in two at a slash.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto748(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // Positions count from 1: 07200003 is cut into 07 and 200003, and characters past the eighth
    // are not printed.
    const std::string& nn = ATitulo.NossoNumero;
    AAgenciaCodigoCedente
        = N(c.CodigoAgencia, 4) + "." + c.PostoAgencia + "." + N(ced.CodigoCedente, 5);
    // Year-and-sequence form: the first two characters, then the next six.
    ANossoNumero
        = N(Primeiros(nn, 2), 2) + "/" + N(CopiarCaracteres(nn, 3, 6), 6) + "-" + DV(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    // A blank UsoBanco leaves the caller's preset standing.
    UsoN7(ATitulo, AUsoBanco);
}

} // namespace bq
