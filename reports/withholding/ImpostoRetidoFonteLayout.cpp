/*
 * Builds a portrait A4 list of withheld taxes once, in the constructor, band by band; printing
 * then pulls rows from the pipeline given to setPipeline. Rows are grouped by tax, company, month
 * (only for Tipo::QuebraMes) and withholding code, and one helper puts the same two sums under the
 * groups that have totals and at the end of the report. The column constants are shared by
 * captions, detail and totals, so moving a column there moves it everywhere. The detail band also
 * passes the user's name to a label in the page footer.
 */
#include "reports/withholding/ImpostoRetidoFonteLayout.h"

#include "platform/report/box.h"
#include "platform/report/calc_field.h"
#include "platform/report/data_field.h"
#include "platform/report/layout_builders.h"
#include "platform/report/pipeline.h"
#include "platform/report/rule.h"
#include "platform/report/system_variable.h"

using namespace platform::report;
using namespace platform::report::build;

namespace {

constexpr double kLargura = 197.3; // printable width: 210 - 2 x 6.35
constexpr double kLinha = 3.7; // one detail line

// Columns of the detail line (left edges, from the left margin).
constexpr double kColNota = 0;
constexpr double kColData = 11.9;
constexpr double kColFornecedor = 25.4;
constexpr double kColRetencao = 102.4;
constexpr double kColVencimentos = 114.6;
constexpr double kColBase = 163.5;
constexpr double kColImposto = 181.0;
// Ends 1 mm before the tax column: 181.0 - 1.0 - 163.5 gives 16.5 mm, so two right-aligned amounts
// never touch.
constexpr double kLarguraBase = kColImposto - 1.0 - kColBase;
constexpr double kLarguraImposto = kLargura - kColImposto;

void linha(Band& band, double top) { hrule(band, 0, top, kLargura); }

} // namespace

ImpostoRetidoFonteLayout::ImpostoRetidoFonteLayout(Tipo tipo)
    : m_tipo(tipo)
{
    m_report.pageSetup() = PageSetup::a4(Orientation::Portrait);
    m_report.pageSetup().setMargins(6.35, 6.35, 6.35, 12.192);
    m_report.setAllowPrintToFile(true);
    m_report.setAllowPrintToArchive(true);
    m_report.setDocumentName(QStringLiteral("Relação Impostos Retido na Fonte"));
    montaCabecalhoPagina();
    montaGrupos();
    montaDetalhe();
    montaResumo();
    montaRodapePagina();
    // The label keeps its text between runs, so it is emptied first; otherwise a run without rows
    // would show the previous run's user. The hook comes after this and is optional.
    m_report.setBeforePrint([this] {
        LbUsuario->setText(QString());
        if (BeforePrint)
            BeforePrint();
    });
}

// The pointer is also kept here because the detail handler reads USUARIO through it. It is not
// owned by this code and must stay valid while the report prints.
void ImpostoRetidoFonteLayout::setPipeline(Pipeline* pipeline)
{
    m_pipeline = pipeline;
    m_report.setPipeline(pipeline);
}

void ImpostoRetidoFonteLayout::montaCabecalhoPagina()
{
    Band& band = m_report.pageHeader();
    band.setHeight(32.8);
    band.setStretch(false);

    Logotipo = band.add<ImageBox>(1, 0, 40.7, 16.1);
    Logotipo->setName(QStringLiteral("ppImage1"));
    label(band, QStringLiteral("Relação Impostos Retido na Fonte "), 114.8, 4, kLargura - 114.8, 6,
        arial(14, true));
    linha(band, 18);

    const FontSpec legenda = arial(8, false, true);
    const FontSpec valor = arial(8);
    // The rows are 4 mm apart for a line height of 3.7, and the last one ends at 31.2, inside the
    // fixed band height of 32.8.
    const double topos[] = { 19.5, 23.5, 27.5 };
    label(band, QStringLiteral("Empresa:"), 0, topos[0], 18.3, kLinha, legenda, Alignment::Right);
    label(band, QStringLiteral("Tipo Imposto:"), 0, topos[1], 18.3, kLinha, legenda,
        Alignment::Right);
    label(band, QStringLiteral("Período:"), 0, topos[2], 18.3, kLinha, legenda, Alignment::Right);
    // These three start empty and are kept in members, so their text can be set after the layout
    // is built.
    LbEmpresa = label(band, QString(), 19.3, topos[0], 110, kLinha, valor);
    LbTipoImposto = label(band, QString(), 19.3, topos[1], 110, kLinha, valor);
    LbPeriodo = label(band, QString(), 19.3, topos[2], 110, kLinha, valor);
    // The full type name is needed: inside this class the member CheckBox hides the type of the
    // same name.
    CheckBox = band.add<platform::report::CheckBox>(130.7, topos[2] + 0.3, 3.2, 3.2);
    label(band, QStringLiteral("Totalizar por Mês/Ano"), 135.2, topos[2], 40, kLinha, legenda);

    // The two kinds of report use different object names for the same items, so a lookup by name
    // has to know which kind it is searching.
    const bool simples = m_tipo == Tipo::Simples;
    LbEmpresa->setName(simples ? QStringLiteral("ppLbEmpresa") : QStringLiteral("ppLblEmpresa"));
    LbTipoImposto->setName(
        simples ? QStringLiteral("ppLbTipoImposto") : QStringLiteral("pplblTipoImposto"));
    LbPeriodo->setName(simples ? QStringLiteral("ppLbPeriodo") : QStringLiteral("pplblPeriodo"));
    CheckBox->setName(simples ? QStringLiteral("myCheckBox1") : QStringLiteral("myCheckBox2"));
}

// Draws the captions between two rules, 4 mm apart. Both callers pass 4.8, which puts the rules at
// 4.8 and 8.8 and explains their band height of 9.3.
void ImpostoRetidoFonteLayout::montaTitulosColunas(Band& band, double top)
{
    const FontSpec f = arial(7, true);
    linha(band, top);
    const double y = top + 0.6;
    // Captions keep their whole text, growing away from their aligned edge
    // ("Valor Imposto" is a little wider than its column).
    auto titulo = [&](const QString& text, double left, double width,
                      Alignment alignment = Alignment::Left) {
        label(band, text, left, y, width, 3, f, alignment)->setAutoSize(true);
    };
    titulo(QStringLiteral("No Nota"), kColNota, kColData - kColNota);
    titulo(QStringLiteral("Data"), kColData, kColFornecedor - kColData);
    titulo(QStringLiteral("Fornecedor"), kColFornecedor, 76.2);
    titulo(QStringLiteral("Retenção"), kColRetencao, kColVencimentos - kColRetencao);
    titulo(QStringLiteral("Vencimento Título"), kColVencimentos, 48.4);
    titulo(QStringLiteral("Base Cálculo"), kColBase, kLarguraBase, Alignment::Right);
    titulo(QStringLiteral("Valor Imposto"), kColImposto, kLarguraImposto, Alignment::Right);
    linha(band, top + 4.0);
}

// Adds the sums of base and tax to a band. The group given is the one whose change restarts them;
// a null group lets them run over the whole report.
void ImpostoRetidoFonteLayout::montaTotais(Band& band, double top, Group* grupo)
{
    const FontSpec f = arial(7, true);
    auto soma = [&](const char* campo, double left, double width) {
        auto* c
            = band.add<CalcField>(CalcKind::Sum, QString::fromLatin1(campo), left, top, width, 3);
        c->setResetGroup(grupo);
        c->setDisplayFormat(QString::fromLatin1(kFormatoValor));
        c->setFont(f);
        c->setAlignment(Alignment::Right);
    };
    // Same left edge and width as the detail fields, so each sum stands right under its column.
    soma("BASE_CALCULO", kColBase, kLarguraBase);
    soma("IMPOSTO_CREDITADO", kColImposto, kLarguraImposto);
}

// Groups are added from the outermost to the innermost, and this order sets the nesting. The rows
// should arrive sorted the same way: a group closes when its field changes, so scattered values
// would split one subtotal into several.
void ImpostoRetidoFonteLayout::montaGrupos()
{
    const bool quebraMes = m_tipo == Tipo::QuebraMes;
    const FontSpec negrito7 = arial(7, true);

    // Tax: a light grey bar with the description; "Total Imposto" between
    // two lines.
    Group& imposto = m_report.addGroup(QStringLiteral("DESCRICAO_IMPOSTO"));
    {
        Band& h = imposto.header();
        h.setHeight(6);
        h.setStretch(false);
        // The bar covers 0.8 to 5.2 mm, and the texts, from 1.3 to 5.0, fit inside it.
        auto* barra = h.add<Box>(0, 0.8, kLargura, 4.4);
        barra->setFramed(false);
        barra->setFillColor(QColor(219, 220, 223));
        label(h, QStringLiteral("Imposto:"), 1, 1.3, 14, kLinha, arial(8, true));
        field(h, QStringLiteral("DESCRICAO_IMPOSTO"), 15.5, 1.3, 120, kLinha, arial(8, true));

        Band& f = imposto.footer();
        f.setHeight(6);
        f.setStretch(false);
        linha(f, 0.5);
        label(f, QStringLiteral("Total Imposto"), kColVencimentos, 1.3, 40, 3, negrito7);
        montaTotais(f, 1.3, &imposto);
        linha(f, 4.8);
    }

    // Company: its name; the plain report puts the caption row under it.
    Group& empresa = m_report.addGroup(QStringLiteral("CODIGO_EMPRESA"));
    {
        Band& h = empresa.header();
        // The name row ends at 4.2, so 4.5 is enough when the month header carries the captions;
        // otherwise the caption row down to 8.8 needs 9.3.
        h.setHeight(quebraMes ? 4.5 : 9.3);
        h.setStretch(false);
        label(h, QStringLiteral("Empresa:"), 0, 0.5, 14, kLinha, arial(8));
        field(h, QStringLiteral("RAZAO_SOCIAL_EMPRESA"), 14.5, 0.5, 150, kLinha, arial(8));
        if (!quebraMes)
            montaTitulosColunas(h, 4.8);
    }

    // Month (month report only): "Mês/Ano:" and the caption row above,
    // "SubTotal Mês" below.
    if (quebraMes) {
        // Breaks on ORDENACAO_QUEBRA but prints TOTALIZA_MES_ANO, so the two columns must change
        // together; otherwise a subtotal could stand under the wrong month.
        Group& mes = m_report.addGroup(QStringLiteral("ORDENACAO_QUEBRA"));
        Band& h = mes.header();
        h.setHeight(9.3);
        h.setStretch(false);
        label(h, QStringLiteral("Mês/Ano:"), 0, 0.5, 14, kLinha, arial(8));
        field(h, QStringLiteral("TOTALIZA_MES_ANO"), 14.5, 0.5, 60, kLinha, arial(8));
        montaTitulosColunas(h, 4.8);

        Band& f = mes.footer();
        f.setHeight(4.5);
        f.setStretch(false);
        linha(f, 0.3);
        label(f, QStringLiteral("SubTotal Mês"), kColVencimentos, 0.9, 20, 3, negrito7);
        // Follows the 20 mm caption and ends at 159.6, before the base column at 163.5.
        field(f, QStringLiteral("TOTALIZA_MES_ANO"), kColVencimentos + 20, 0.9, 25, 3, negrito7);
        montaTotais(f, 0.9, &mes);
    }

    // Withholding code: "SubTotal Retenção" with the code (empty for the
    // lines without one).
    Group& retencao = m_report.addGroup(QStringLiteral("CODIGO_RETENCAO"));
    {
        Band& f = retencao.footer();
        f.setHeight(4.5);
        f.setStretch(false);
        linha(f, 0.3);
        label(f, QStringLiteral("SubTotal Retenção"), kColVencimentos, 0.9, 25, 3, negrito7);
        field(f, QStringLiteral("CODIGO_RETENCAO"), kColVencimentos + 25, 0.9, 20, 3, negrito7)
            ->setHoldsFigure(true);
        montaTotais(f, 0.9, &retencao);
    }
}

// One fixed-height line per row. The first fields give up 0.4 mm of their column as a gap: the
// note number gets 11.9 - 0.4 = 11.5 mm.
void ImpostoRetidoFonteLayout::montaDetalhe()
{
    Band& band = m_report.detail();
    band.setHeight(kLinha);
    band.setStretch(false);
    const FontSpec f = arial(7);
    // Note numbers and withholding codes are figures: never cut.
    field(band, QStringLiteral("NOTA_ENTRADA"), kColNota, 0.3, kColData - kColNota - 0.4, 3, f)
        ->setHoldsFigure(true);
    // The column titled "Data" is filled from ORDENACAO.
    field(band, QStringLiteral("ORDENACAO"), kColData, 0.3, kColFornecedor - kColData - 0.4, 3, f);
    field(band, QStringLiteral("RAZAO_SOCIAL"), kColFornecedor, 0.3, 76.2, 3, f);
    field(band, QStringLiteral("CODIGO_RETENCAO"), kColRetencao, 0.3,
        kColVencimentos - kColRetencao - 0.4, 3, f)
        ->setHoldsFigure(true);
    field(band, QStringLiteral("VENCIMENTOS_NOTA"), kColVencimentos, 0.3, 48.4, 3, f);
    field(band, QStringLiteral("BASE_CALCULO"), kColBase, 0.3, kLarguraBase, 3, f, Alignment::Right)
        ->setDisplayFormat(QString::fromLatin1(kFormatoValor));
    field(band, QStringLiteral("IMPOSTO_CREDITADO"), kColImposto, 0.3, kLarguraImposto, 3, f,
        Alignment::Right)
        ->setDisplayFormat(QString::fromLatin1(kFormatoValor));

    // The page footer shows USUARIO, a column of the rows. A footer prints
    // after its page's last line, the last page's after the last row was
    // read, so it shows the user of the last line printed.
    band.setBeforePrint([this] {
        // Past the last row there is nothing to read, so the label keeps the name from the row
        // before; without a pipeline it stays empty.
        if (m_pipeline && !m_pipeline->eof())
            LbUsuario->setText(m_pipeline->value(QStringLiteral("USUARIO")).asString());
    });
}

void ImpostoRetidoFonteLayout::montaResumo()
{
    Band& band = m_report.summary();
    band.setHeight(5.5);
    band.setStretch(false);
    linha(band, 0.5);
    label(band, QStringLiteral("Total Geral"), kColVencimentos, 1.3, 40, 3, arial(7, true));
    // With no reset group, these sums run across all taxes and companies.
    montaTotais(band, 1.3, nullptr);
    linha(band, 4.8);
}

// Creates LbUsuario, which the handlers set up earlier write to. They run only while printing, so
// it exists by then, but this step cannot be left out.
void ImpostoRetidoFonteLayout::montaRodapePagina()
{
    Band& band = m_report.pageFooter();
    band.setHeight(5);
    band.setStretch(false);
    const FontSpec f = arial(7);
    linha(band, 0.3);
    label(band, QStringLiteral("Korvo - Sistemas Corporativos"), 0, 1.2, 45, 3, f);
    label(band, QStringLiteral("Usuário:"), 60, 1.2, 11, 3, f);
    LbUsuario = label(band, QString(), 71, 1.2, 35, 3, f);
    label(band, QStringLiteral("Emissão:"), 110, 1.2, 12, 3, f);
    auto* emissao = band.add<SystemVariable>(SystemVariableKind::PrintDateTime, 122, 1.2, 30, 3);
    // In this pattern "mm" is the month and "nn" the minutes.
    emissao->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    emissao->setFont(f);
    // Starts 40 mm before the right edge and is 40 mm wide, so the right-aligned text ends level
    // with the rule above.
    auto* pagina = band.add<SystemVariable>(
        SystemVariableKind::PageNumberOfCount, kLargura - 40, 1.2, 40, 3);
    pagina->setPattern(QStringLiteral("Página %1 de %2"));
    pagina->setFont(f);
    pagina->setAlignment(Alignment::Right);
}
