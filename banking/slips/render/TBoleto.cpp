/*
 * Lays out a whole payment slip as one report while the object is constructed. The delivery
 * receipt goes in the title band, the payer's receipt and the registration slip are sub-reports of
 * the detail band, and the compensation slip is the summary band. The part functions draw with a
 * Grade and return the height they used, which becomes the height of their band. DesenharCorpo
 * supplies the boxes shared by three of the parts. Gerar and Visualizar then work on the finished
 * report.
 */
#include "TBoleto.h"

#include "GradeBoleto_p.h"

#include "platform/report/document.h"
#include "platform/report/sub_report.h"

#include <functional>

namespace bq {

using namespace desenho;
using platform::report::Report;
using platform::report::SubReport;

namespace {

    // The boxes every part but the delivery receipt has, from the bank row down;
    // returns where they end.
    double DesenharCorpo(Grade& g, const TParteBoleto& p, double y0, bool comAvalista)
    {
        // Rows are drawn at y, which then moves down by the row's height. They add up to 69.5 mm,
        // or 74 with the guarantor row; a changed height must be changed in both the boxes and the
        // step.
        double y = y0;
        g.Caixa(0, y, kColunaDireita, 6.5, p.lblLocalPagamento, p.txtLocalPagamento,
            Alignment::Left, false, p.txtLocalPagamentoFonte);
        g.Caixa(
            kColunaDireita, y, 50, 6.5, "Vencimento", p.txtDataVencimento, Alignment::Right, true);
        y += 6.5;

        // Beneficiary: with an address the name moves up to make room for it.
        g.Horizontal(0, y + 8, kColunaDireita);
        // This cell holds up to two lines under its caption, more than Caixa can place, so its
        // texts are set one by one and its bottom is ruled separately above.
        g.Texto(p.lblNomeCedente, 0.8, y + 0.3, kColunaDireita - 1.6, Fonte(kLegendaPt));
        if (p.txtEnderecoCedenteVisivel) {
            g.Texto(p.txtNomeCedente, 0.8, y + 2.3, kColunaDireita - 1.6, Fonte(7.5));
            g.Texto(p.txtEnderecoCedente, 0.8, y + 5.1, kColunaDireita - 1.6, Fonte(6.5));
        } else {
            g.Texto(p.txtNomeCedente, 0.8, y + 4.0, kColunaDireita - 1.6, Fonte(kValorPt));
        }
        g.Caixa(kColunaDireita, y, 50, 8, p.lblAgenciaCodigoCedente, p.txtAgenciaCodigoCedente,
            Alignment::Right);
        y += 8;

        // The widths 28, 40, 20, 14 and 38 add up to 140, so the row meets the right-hand column.
        // Widening one box means moving those after it.
        g.Caixa(0, y, 28, 6.5, "Data do Documento", p.txtDataDocumento);
        g.Caixa(28, y, 40, 6.5, "Número do Documento", p.txtNumeroDocumento);
        g.Caixa(68, y, 20, 6.5, "Espécie Doc.", p.txtEspecieDocumento, Alignment::Center);
        g.Caixa(88, y, 14, 6.5, "Aceite", p.txtAceite, Alignment::Center);
        g.Caixa(102, y, 38, 6.5, "Data do Processamento", p.txtDataProcessamento);
        g.Caixa(kColunaDireita, y, 50, 6.5, "Nosso Número", p.txtNossoNumero, Alignment::Right);
        y += 6.5;

        // The same sum holds here: 24 + 14 + 16 + 16 + 34 + 36 = 140.
        g.Caixa(0, y, 24, 6.5, "Uso do Banco", p.txtUsoBanco);
        g.Caixa(24, y, 14, 6.5, "CIP", p.txtCIP, Alignment::Center);
        g.Caixa(38, y, 16, 6.5, "Carteira", p.txtCarteira, Alignment::Center);
        g.Caixa(54, y, 16, 6.5, "Espécie", p.txtEspecieMoeda, Alignment::Center);
        g.Caixa(70, y, 34, 6.5, "Quantidade", p.txtQuantidadeMoeda);
        g.Caixa(104, y, 36, 6.5, "Valor", p.txtValorMoeda);
        g.Caixa(kColunaDireita, y, 50, 6.5, "(=) Valor do Documento", p.txtValorDocumento,
            Alignment::Right, true);
        y += 6.5;

        // Instructions beside the five amounts of the right-hand column.
        constexpr double kInstrucoes = 30;
        g.Texto(p.lblInstrucoes, 0.8, y + 0.3, kColunaDireita - 1.6, Fonte(kLegendaPt));
        // Room is taken from the instructions only when the key is printed: they get 23.6 mm with
        // it and 27 mm without. Instructions that do not fit even so make Instrucoes throw.
        const double chave = p.txtChaveASBACE.empty() ? 0 : 3.4;
        g.Instrucoes(
            p.txtInstrucoes, 0.8, y + 2.6, kColunaDireita - 1.6, kInstrucoes - 3.0 - chave);
        g.Texto(p.txtChaveASBACE, 0.8, y + kInstrucoes - 3.4, kColunaDireita - 1.6, Fonte(7, true));
        g.Horizontal(0, y + kInstrucoes, kColunaDireita);
        // Five boxes of 6 mm equal kInstrucoes, so both columns end on the same line. A sixth
        // amount would need a taller instruction area and a new loop bound.
        const std::pair<std::string, std::string> valores[] = {
            { "(-) Desconto/Abatimento", p.txtValorDescontoAbatimento },
            { p.lblValorDescontoAbatimentoB, p.txtValorDescontoAbatimentoB },
            { "(+) Mora/Multa", p.txtValorMoraMulta },
            { p.lblValorMoraMultaB, p.txtValorMoraMultaB },
            { "(=) Valor Cobrado", p.txtValorCobrado },
        };
        for (int i = 0; i < 5; ++i)
            g.Caixa(kColunaDireita, y + 6 * i, 50, 6, valores[i].first, valores[i].second,
                Alignment::Right);
        y += kInstrucoes;

        g.Texto(p.lblSacado, 0.8, y + 0.3, kColunaDireita - 1.6, Fonte(kLegendaPt));
        g.Texto(p.txtSacadoNome, 0.8, y + 2.5, kColunaDireita - 1.6, Fonte(7.5, true));
        g.Texto(p.txtSacadoRuaNumeroComplemento, 0.8, y + 5.3, kColunaDireita - 1.6, Fonte(7));
        g.Texto(p.txtSacadoCEPBairroCidadeEstado, 0.8, y + 8.3, kColunaDireita - 1.6, Fonte(7));
        // Two boxes of 6 mm stand beside the payer's lines and fill the 12 mm of this row.
        g.Caixa(kColunaDireita, y, 50, 6, p.lblSacadoCPFCGC, p.txtSacadoCPFCGC, Alignment::Right,
            false, 7);
        g.Caixa(kColunaDireita, y + 6, 50, 6, "Código de Baixa", p.txtCodigoBaixa, Alignment::Right,
            false, 7);
        g.Horizontal(0, y + 12, kLargura);
        y += 12;

        // The registration slip alone passes false and ends without this row.
        if (comAvalista) {
            g.Texto(p.lblSacadoAvalista, 0.8, y + 0.9, 20, Fonte(kLegendaPt));
            g.Texto(p.txtSacadoAvalistaNome, 21, y + 0.6, 100, Fonte(7));
            g.Texto(p.txtSacadoAvalistaCPFCGC, 122, y + 0.6, 67, Fonte(7), Alignment::Right);
            g.Horizontal(0, y + 4.5, kLargura);
            y += 4.5;
        }
        // The outer edges come last because the height is known only now. Caixa leaves out the
        // left one at x 0 and draws no right edge at all.
        g.Vertical(0, y0, y - y0);
        g.Vertical(kLargura, y0, y - y0);
        return y;
    }

    // The text in the bank row right of the code box.
    void Direita(Grade& g, double x, double y, const std::string& texto, double pontos)
    {
        // Placed upward from the rule under the bank row. With x at 63, the text has 126 mm before
        // it is set smaller.
        const FontSpec f = Fonte(pontos, true);
        g.Texto(texto, x + 1, y + kCabecalho - 0.8 - AlturaLinha(f), kLargura - x - 1, f,
            Alignment::Right);
    }

    // Returns 54 mm: 9 for the bank row, 7 + 7 + 20 + 7 for the boxes and 4 for the cut line and
    // its margin.
    double DesenharEntrega(Band& band, const TParteBoleto& p)
    {
        Grade g(band, 0);
        // One call does two jobs: Cabecalho draws the bank row and returns the x where the heading
        // may begin.
        Direita(g, g.Cabecalho(p, 0), 0, "Comprovante de Entrega", 10);
        double y = kCabecalho;
        g.Caixa(0, y, 100, 7, p.lblNomeCedente, p.txtNomeCedente);
        g.Caixa(100, y, 40, 7, "Nosso Número", p.txtNossoNumero, Alignment::Right);
        g.Caixa(
            kColunaDireita, y, 50, 7, "Vencimento", p.txtDataVencimento, Alignment::Right, true);
        y += 7;
        g.Caixa(0, y, 100, 7, p.lblSacado, p.txtSacadoNome);
        g.Caixa(100, y, 24, 7, "Número do Documento", p.txtNumeroDocumento);
        g.Caixa(124, y, 16, 7, "Espécie", p.txtEspecieMoeda, Alignment::Center);
        g.Caixa(kColunaDireita, y, 50, 7, "(=) Valor do Documento", p.txtValorDocumento,
            Alignment::Right, true);
        y += 7;

        // Why the slip could not be delivered, and the payer's receipt of it.
        g.Texto("Motivos de não entrega (para uso do entregador)", 0.8, y + 0.3, 118,
            Fonte(kLegendaPt));
        // The first index is the column, so a row of this table is printed from top to bottom:
        // "Recusado" stands under "Mudou-se", not beside it.
        const char* motivos[3][3] = {
            { "(  ) Mudou-se", "(  ) Recusado", "(  ) Desconhecido" },
            { "(  ) Ausente", "(  ) Não Procurado", "(  ) Endereço insuficiente" },
            { "(  ) Não existe n. indicado", "(  ) Falecido", "(  ) Outros(anotar no verso)" },
        };
        // Columns start at 1.5, 41 and 80.5 mm. The last is 38 mm wide and ends at 118.5, just
        // short of the rule at 120.
        for (int coluna = 0; coluna < 3; ++coluna) {
            for (int linha = 0; linha < 3; ++linha)
                g.Texto(
                    motivos[coluna][linha], 1.5 + 39.5 * coluna, y + 4 + 5 * linha, 38, Fonte(6.5));
        }
        g.Vertical(120, y, 20);
        g.Texto("Recebi(emos) o bloqueto/título com as características acima.", 120.8, y + 0.3,
            68.4, Fonte(kLegendaPt));
        // Closes the notice above and serves as the top edge of the two boxes, since Caixa rules
        // no top.
        g.Horizontal(120, y + 10, 70);
        // The empty values leave blank space under the captions, to be filled in by hand.
        g.Caixa(120, y + 10, 25, 10, "Data", "");
        g.Caixa(145, y + 10, 45, 10, "Assinatura", "");
        g.Horizontal(0, y + 20, kLargura);
        y += 20;
        g.Caixa(0, y, kColunaDireita, 7, p.lblLocalPagamento, p.txtLocalPagamento, Alignment::Left,
            false, p.txtLocalPagamentoFonte);
        g.Caixa(kColunaDireita, y, 50, 7, "Data do Processamento", p.txtDataProcessamento,
            Alignment::Right);
        y += 7;
        // The side edges start under the bank row, which stays open at the sides.
        g.Vertical(0, kCabecalho, y - kCabecalho);
        g.Vertical(kLargura, kCabecalho, y - kCabecalho);
        g.Corte(y + 2.5);
        return y + 4;
    }

    double DesenharRecibo(Band& band, const TParteBoleto& p)
    {
        Grade g(band, 0);
        double topo = 0;
        // This optional line stands above the bank row and pushes the rest of the part down by 4
        // mm; everything below must therefore be placed from `topo`.
        if (!p.txtLinhaDigitavel4.empty()) {
            g.Texto(p.txtLinhaDigitavel4, 0, 0.2, kLargura, Fonte(9, true), Alignment::Right);
            topo = 4;
        }
        const double x = g.Cabecalho(p, topo);
        // Both this branch and the next write at the same spot through Direita. The model must not
        // switch on the two together, or one text would be printed over the other.
        if (p.txtLinhaDigitavelVisivel) {
            g.Texto(p.lblReciboPagador, x + 1, topo + 0.3, kLargura - x - 1, Fonte(kLegendaPt),
                Alignment::Right);
            Direita(g, x, topo, p.txtLinhaDigitavel, 10);
        }
        if (p.lblReciboSacadoVisivel)
            Direita(g, x, topo, p.lblReciboSacado, 10);
        double y = DesenharCorpo(g, p, topo + kCabecalho, true);

        // The fixed notice on payment by cheque, and room for the bank's stamp.
        g.Texto("Recebimento através do cheque n.º                           do banco", 0.8,
            y + 0.6, 110, Fonte(kLegendaPt));
        g.Texto("Esta quitação só terá validade após o pagamento do cheque pelo", 0.8, y + 2.8, 110,
            Fonte(kLegendaPt));
        g.Texto("banco sacado.", 0.8, y + 5.0, 110, Fonte(kLegendaPt));
        g.Texto("Autenticação mecânica", 120, y + 0.6, 70, Fonte(6, true), Alignment::Right);
        // The 8.5 mm hold the notice's three lines, the last of which starts at 5.0.
        return y + 8.5;
    }

    double DesenharRegistro(Band& band, const TParteBoleto& p)
    {
        // It follows the payer's receipt, to be cut from it.
        Grade g(band, 0);
        g.Corte(1);
        // Leaves 1.5 mm between the cut line and the bank row.
        constexpr double topo = 2.5;
        Direita(g, g.Cabecalho(p, topo), topo, "Ficha de Registro", 10);
        return DesenharCorpo(g, p, topo + kCabecalho, false) + 1.5;
    }

    double DesenharCompensacao(Band& band, const TParteBoleto& p, const TModeloBoleto& m)
    {
        Grade g(band, 0);
        g.Corte(1);
        constexpr double topo = 2.5;
        // The digitable line is taken from the model itself, not from the part as in the payer's
        // receipt.
        Direita(g, g.Cabecalho(p, topo), topo, m.txtLinhaDigitavel3, 11);
        const double y = DesenharCorpo(g, p, topo + kCabecalho, true);
        g.Texto("Autenticação mecânica - Ficha de Compensação", 110, y + 0.5, 80, Fonte(6, true),
            Alignment::Right);
        // 415 x 49 pixels at 96 dpi, with blank room on both sides for the scanner.
        constexpr double kLarguraBarras = 415 * 25.4 / 96;
        constexpr double kAlturaBarras = 49 * 25.4 / 96;
        // The bars are about 109.8 x 13 mm and start 2 mm from the left edge. An invalid code
        // makes Barras throw, which stops the construction of the slip.
        g.Barras(m.CodigoBarras, 2, y + 2.2, kLarguraBarras, kAlturaBarras);
        return y + 2.2 + kAlturaBarras + 0.5;
    }

    // A part printed as a sub-report of the detail band (it may be switched off).
    void Parte(Band& detalhe, bool habilitada, const std::function<double(Band&)>& desenhar)
    {
        auto* sub = detalhe.add<SubReport>(0, 0, kLargura, 0);
        // Switching a part off merely hides it. It is still drawn below, so instructions that do
        // not fit throw here even for a hidden part.
        sub->setVisible(habilitada);
        Band& band = sub->report().title();
        band.setStretch(false);
        // The height comes out of the drawing itself. As the band may not stretch, a value
        // returned too small would leave no room for the last items.
        band.setHeight(desenhar(band));
    }

} // namespace

// The drawing happens here, from a model the object owns; changing the model afterwards would not
// alter the report. An exception from one of the parts means that no TBoleto comes into being.
TBoleto::TBoleto(TModeloBoleto modelo)
    : m_modelo(std::move(modelo))
{
    m_relatorio.pageSetup().setMargins(7, 10, 10, 5);
    m_relatorio.setDocumentName(Q(m_modelo.Titulo));

    Band& entrega = m_relatorio.title();
    entrega.setStretch(false);
    entrega.setHeight(DesenharEntrega(entrega, m_modelo.Entrega));
    entrega.setVisible(m_modelo.Entrega.Habilitada);

    Band& detalhe = m_relatorio.detail();
    detalhe.setStretch(false);
    // The lambda may capture by reference because Parte calls it before returning and does not
    // keep it.
    Parte(detalhe, m_modelo.Recibo.Habilitada,
        [&](Band& b) { return DesenharRecibo(b, m_modelo.Recibo); });
    Parte(detalhe, m_modelo.Registro.Habilitada,
        [&](Band& b) { return DesenharRegistro(b, m_modelo.Registro); });

    Band& compensacao = m_relatorio.summary();
    compensacao.setStretch(false);
    // Puts the compensation slip at the foot of the page, whatever height the parts above it take.
    compensacao.setAlignToBottom(true);
    compensacao.setHeight(DesenharCompensacao(compensacao, m_modelo.Compensacao, m_modelo));
}

TBoleto::~TBoleto() = default;

// Runs the layout drawn in the constructor and hands the resulting document over to the caller,
// who owns it.
std::unique_ptr<platform::report::Document> TBoleto::Gerar() { return m_relatorio.generate(); }

void TBoleto::Visualizar()
{
    m_relatorio.setDeviceType(Report::screenDevice());
    m_relatorio.print();
}

} // namespace bq
