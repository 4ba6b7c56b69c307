/*
 * Writes the boxes of bank 237: agency and kind are common, while nosso numero, carteira and use
 * box follow one of three rules.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

void FormatarBoleto237(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& c = ATitulo.Cedente.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    AAgenciaCodigoCedente = AgenciaComDigito(ATitulo, W(ATitulo));
    AEspecieDocumento = "DM";

    // Both conditions are needed: an account without a correspondent but with another rule number
    // falls through to the last branch.
    if (c.BancoCorrespondente.empty() && c.NossoNumeroRegraPadrao == 1) {
        // The bank's own rule: carteira / first four digits / number.
        ANossoNumero = N(ATitulo.Carteira, 3) + "/" + N(Primeiros(nn, 4), 4) + "/" + N(nn, 7) + "-"
            + DV(ATitulo);
        ACarteira = N(ATitulo.Carteira, 3);
        UsoN7(ATitulo, AUsoBanco);
    } else if (c.BancoCorrespondente == "422") {
        // Issued through Safra: year, number and its own alternative digit.
        ANossoNumero = N(ATitulo.Carteira, 2) + "/" + AnoCorrente() + N(nn, 8)
            + DigitoModulo11Alternativo(nn, 9, false) + "-" + DV(ATitulo);
        ACarteira = N(ATitulo.Carteira, 2);
        const std::string uso = Aparar(c.UsoBanco);
        // A use text of the account's own wins; CIP130 only fills an empty one.
        AUsoBanco = uso.empty() ? "CIP130" : uso;
    } else {
        // Correspondents other than 422, such as 229 and 707, also end here.
        ANossoNumero = N(ATitulo.Carteira, 2) + "/" + N(nn, 11) + "-" + DV(ATitulo);
        ACarteira = N(ATitulo.Carteira, 2);
        AUsoBanco = c.UsoBanco;
    }
}

} // namespace bq
