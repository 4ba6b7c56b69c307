/*
 * Writes the five boxes of bank 104. Unlike the banks that print a fixed DM, it translates the
 * title's kind of document through a table, and the width of the beneficiary code follows a flag
 * on the beneficiary.
 */
#include "FormatarBoleto.h"
#include "RegrasCaixas_p.h"

namespace bq {

using namespace caixas;

namespace {
    // Kinds of document as the bank names them; any other kind leaves the box empty.
    std::string EspecieCaixa(TEspecieDocumento especie)
    {
        // Each kind listed has its own code; in particular the indication kinds DMI and DSI stay
        // apart from DM and DS. A new kind needs a case here, or its box is printed empty.
        switch (especie) {
        case edApoliceSeguro:
            return "AP";
        case edCheque:
            return "CH";
        case edDuplicataMercantil:
            return "DM";
        case edDuplicataMercantialIndicacao:
            return "DMI";
        case edDuplicataRural:
            return "DR";
        case edDuplicataServico:
            return "DS";
        case edDuplicataServicoIndicacao:
            return "DSI";
        case edFatura:
            return "FAT";
        case edLetraCambio:
            return "LC";
        case edMensalidadeEscolar:
            return "ME";
        case edNotaCreditoComercial:
            return "NCC";
        case edNotaCreditoExportacao:
            return "NCE";
        case edNotaCreditoIndustrial:
            return "NCI";
        case edNotaCreditoRural:
            return "NCR";
        case edNotaDebito:
            return "ND";
        case edNotaPromissoria:
            return "NP";
        case edNotaPromissoriaRural:
            return "NPR";
        case edNotaSeguro:
            return "NS";
        case edParcelaConsorcio:
            return "PC";
        case edRecibo:
            return "RC";
        case edTriplicataMercantil:
            return "TM";
        case edTriplicataServico:
            return "TS";
        // FormatarBoleto104 assigns this result unconditionally, so the empty text also wipes the
        // caller's preset.
        default:
            return {};
        }
    }
} // namespace

void FormatarBoleto104(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto& ced = ATitulo.Cedente;
    const auto& c = ced.ContaBancaria;
    // Cedente7posicoes selects 7 for the beneficiary code, otherwise 6. The flag decides alone;
    // the length of the code is not looked at.
    AAgenciaCodigoCedente = N(c.CodigoAgencia, 4) + "/"
        + N(ced.CodigoCedente, ced.Cedente7posicoes ? 7 : 6) + "-" + ced.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 17) + "-" + DV(ATitulo);
    ACarteira = A(ATitulo.Carteira, 2);
    AEspecieDocumento = EspecieCaixa(ATitulo.EspecieDocumento);
    AUsoBanco = Aparar(c.UsoBanco);
}

} // namespace bq
