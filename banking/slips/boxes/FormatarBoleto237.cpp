#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

#include "../../Relogio.h"

namespace bq {

using namespace caixas;

namespace {
    // Last two digits of the current year (correspondent "422" numbers titles by year).
    std::string AnoCorrente()
    {
        int ano, mes, dia;
        Agora().DecodeDate(ano, mes, dia);
        return N(std::to_string(ano), 2);
    }
} // namespace

void FormatarBoleto237(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    const std::string& nn = ATitulo.NossoNumero;
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + W(ATitulo) + "-"
        + ced.DigitoCodigoCedente;
    AEspecieDocumento = "DM";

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
        AUsoBanco = uso.empty() ? "CIP130" : uso;
    } else {
        ANossoNumero = N(ATitulo.Carteira, 2) + "/" + N(nn, 11) + "-" + DV(ATitulo);
        ACarteira = N(ATitulo.Carteira, 2);
        AUsoBanco = c.UsoBanco;
    }
}

} // namespace bq
