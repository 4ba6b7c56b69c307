/*
 * Builds two landscape layouts of the same report in code, one line per note or one per supplier,
 * and fills in their changing parts while they print. The constructor runs one builder twice, each
 * time with its own column table, and the builder leaves pointers to the changing components in a
 * Header per report. The before-print handlers write through those pointers, taking values from
 * the callbacks the owner has set. Pipelines and callbacks therefore have to be in place before a
 * report runs; a callback left unset gives blank or default values instead of an error.
 */
#include "FunruralLayouts.h"

#include "platform/report/box.h"
#include "platform/report/layout_builders.h"
#include "platform/report/rule.h"
#include "platform/report/system_variable.h"

#include <QColor>

using namespace platform::report;
using namespace platform::report::build;

namespace {

// Shared by the amount columns, their sums and the summary sub-report, so a total always reads
// like the figures above it.
const QString kMoney = QStringLiteral("##,###,##0.00");
constexpr double kPrintableWidth = 297.0 - 2 * 6.35;

// What a column holds: a figure (a number or an identifier) is never cut;
// an amount is also formatted as money.
enum class Holds { Text, Figure, Money };

// Column of a detail line: field, position (mm from the left margin), width,
// alignment; a null field name marks a column the report does not have.
struct Column
{
    const char* field;
    double left;
    double width;
    Alignment alignment;
    Holds holds;
};

// Order: PECUARISTA, CPFCNPJ, FORMA, INDICATIVO, EMISSAO, ENTRADA, NFF, BRUTO,
// INSS %, INSS, GILRAT %, GILRAT, SENAR %, SENAR, TOTAL.
enum ColumnIndex {
    // These values index both column tables, so a new column needs an entry at the same place here
    // and in each table. A row forgotten in the middle shifts every later column under the wrong
    // heading, and the compiler does not notice, since missing rows at the end are just
    // zero-filled. cColumnCount has to stay last.
    cPecuarista,
    cCpf,
    cForma,
    cIndicativo,
    cEmissao,
    cEntrada,
    cNff,
    cBruto,
    cAliqInss,
    cInss,
    cAliqGilrat,
    cGilrat,
    cAliqSenar,
    cSenar,
    cTotal,
    cColumnCount
};

// Positions are absolute, so widening a column means moving those to its right by hand. The
// subtotal rule at 154.3 and the total label at 154.7 in buildReport are also set to suit this
// table and do not follow it.
const Column kAnalitico[cColumnCount] = {
    { "PECUARISTA", 0.4, 60.6, Alignment::Left, Holds::Text },
    { "CPFCNPJ", 61.4, 26.2, Alignment::Right, Holds::Figure },
    { "FORMA_CONTRIBUICAO", 88.9, 19.2, Alignment::Left, Holds::Text },
    { "PREVIDENCIA_CONTRIBUICAO", 109.3, 12.8, Alignment::Right, Holds::Figure },
    { "DATA_EMISSAO", 123.8, 14.6, Alignment::Center, Holds::Text },
    { "DATA_ENTRADA", 139.4, 14.6, Alignment::Center, Holds::Text },
    { "NOTA_ENTRADA", 155.0, 12.4, Alignment::Right, Holds::Figure },
    { "BASEFUNRURAL2", 167.9, 22.6, Alignment::Right, Holds::Money },
    { "ALIQ_CONTPREV", 193.3, 5.3, Alignment::Right, Holds::Figure },
    { "VALOR_CONTPREV", 199.0, 18.4, Alignment::Right, Holds::Money },
    { "ALIQ_GILRAL", 219.2, 5.3, Alignment::Right, Holds::Figure },
    { "VALOR_GILRAL", 224.9, 18.5, Alignment::Right, Holds::Money },
    { "ALIQ_SENAR", 244.8, 5.3, Alignment::Right, Holds::Figure },
    { "VALOR_SENAR", 250.3, 18.6, Alignment::Right, Holds::Money },
    { "VALOR_TOTAL_IMPOSTO", 269.9, 14.4, Alignment::Right, Holds::Money },
};

// The three null rows stand for the dates and the note number, which have no meaning on a line
// that adds up several notes. They hold the places of cEmissao, cEntrada and cNff, so the indexes
// after them still match. The columns in kSums and those passed to pair are used without a null
// test and must have a field in both tables.
const Column kSintetico[cColumnCount] = {
    { "PECUARISTA", 0.8, 77.4, Alignment::Left, Holds::Text },
    { "CPFCNPJ", 79.0, 24.2, Alignment::Right, Holds::Figure },
    { "FORMA_CONTRIBUICAO", 104.5, 25.2, Alignment::Left, Holds::Text },
    { "PREVIDENCIA_CONTRIBUICAO", 129.3, 13.6, Alignment::Right, Holds::Figure },
    { nullptr, 0, 0, Alignment::Left, Holds::Text },
    { nullptr, 0, 0, Alignment::Left, Holds::Text },
    { nullptr, 0, 0, Alignment::Left, Holds::Text },
    { "BASEFUNRURAL2", 143.9, 22.1, Alignment::Right, Holds::Money },
    { "ALIQ_CONTPREV", 173.1, 7.5, Alignment::Right, Holds::Figure },
    { "VALOR_CONTPREV", 181.8, 25.2, Alignment::Right, Holds::Money },
    { "ALIQ_GILRAL", 209.2, 7.4, Alignment::Right, Holds::Figure },
    { "VALOR_GILRAL", 218.2, 16.2, Alignment::Right, Holds::Money },
    { "ALIQ_SENAR", 236.1, 7.4, Alignment::Right, Holds::Figure },
    { "VALOR_SENAR", 244.8, 17.7, Alignment::Right, Holds::Money },
    { "VALOR_TOTAL_IMPOSTO", 266.3, 17.7, Alignment::Right, Holds::Money },
};

// The five amounts summed in the footers and the summary.
const ColumnIndex kSums[] = { cBruto, cInss, cGilrat, cSenar, cTotal };

// Adds a right-aligned money total of the field called name to the band. With a reset group the
// sum starts again for each group, as in the CPF/CNPJ footer; with the default null it is tied to
// no group and runs over all the rows, as in the summary bands.
CalcField* sum(Band& band, const QString& name, double left, double top, double width,
    double height, const FontSpec& font, Group* reset = nullptr)
{
    auto* c = band.add<CalcField>(CalcKind::Sum, name, left, top, width, height);
    c->setFont(font);
    c->setAlignment(Alignment::Right);
    c->setDisplayFormat(kMoney);
    c->setResetGroup(reset);
    return c;
}

// Applies the same paper and margins to both main reports. The second and third margins are the
// left and right ones that kPrintableWidth subtracts; the bottom one is smaller, 5.08 mm.
void pageSetup(Report& report)
{
    PageSetup setup = PageSetup::a4(Orientation::Landscape);
    setup.setMargins(6.35, 6.35, 6.35, 5.08);
    report.pageSetup() = setup;
    report.setAllowPrintToFile(true);
    report.setAllowPrintToArchive(true);
}

// The summary sub-report over Q_Resumo (196.6 mm wide).
void buildResumo(Report& sub)
{
    const FontSpec bold = arial(8, true);
    const FontSpec plain = arial(8);
    struct Col
    {
        const char* field;
        double left;
        double width;
    };
    // Drives the headings, the detail fields and the sums alike, so the three stay aligned. The
    // last column ends at 163.2 + 33.3 = 196.5 mm, just inside the 196.6 mm of the sub-report. The
    // total is called FUNRURAL in these rows, not VALOR_TOTAL_IMPOSTO as in the main report's.
    const Col amounts[] = { { "BASEFUNRURAL2", 51.4, 32.8 }, { "VALOR_CONTPREV", 85.0, 25.3 },
        { "VALOR_GILRAL", 111.1, 25.3 }, { "VALOR_SENAR", 137.1, 25.3 },
        { "FUNRURAL", 163.2, 33.3 } };
    // Paired with amounts by index, so both lists need the same order and length, and the loop
    // below counts to 5 by hand.
    const char* headings[] = { "Vlr. Bruto", "INSS", "GILRAT", "SENAR", "Funrural" };

    Band& title = sub.title();
    title.setHeight(13.0);
    label(title, QStringLiteral("Resumo"), 1.1, 0.5, 40, 3.6, bold);
    hrule(title, 0, 4.4, 196.6);
    label(title, QStringLiteral("Forma"), 1.1, 4.8, 32.4, 3.6, bold);
    label(title, QStringLiteral("Contribuição"), 1.1, 8.4, 32.4, 3.6, bold);
    label(title, QStringLiteral("Indicativo"), 15.0, 4.8, 20.1, 3.6, bold, Alignment::Right);
    label(title, QStringLiteral("Aquisição"), 15.0, 8.4, 20.1, 3.6, bold, Alignment::Right);
    // Upper half of the last heading: it has the position and width of the FUNRURAL column, so the
    // two words stack as "TOTAL" over "Funrural".
    label(title, QStringLiteral("TOTAL"), 163.2, 4.8, 33.3, 3.6, bold, Alignment::Right);
    for (int i = 0; i < 5; ++i)
        label(title, QString::fromUtf8(headings[i]), amounts[i].left, 8.4, amounts[i].width, 3.6,
            bold, Alignment::Right);
    hrule(title, 0, 12.4, 196.6);

    Band& detail = sub.detail();
    detail.setHeight(3.8);
    auto* forma = field(
        detail, QStringLiteral("FORMA_CONTRIBUICAO"), 1.1, 0.2, 32.4, 3.4, plain, Alignment::Left);
    // A contribution-form text can be longer than 32.4 mm holds, and wrapping keeps it inside its
    // column. It ends at 33.5 mm, clear of the next field at 36.0.
    forma->setWordWrap(true);
    field(detail, QStringLiteral("PREVIDENCIA_CONTRIBUICAO"), 36.0, 0.2, 4.2, 3.4, plain,
        Alignment::Right)
        ->setHoldsFigure(true);
    for (const Col& c : amounts)
        field(detail, QString::fromLatin1(c.field), c.left, 0.2, c.width, 3.4, plain,
            Alignment::Right, kMoney);

    Band& summary = sub.summary();
    summary.setHeight(5.0);
    hrule(summary, 0, 0.4, 196.6);
    for (const Col& c : amounts)
        sum(summary, QString::fromLatin1(c.field), c.left, 1.0, c.width, 3.6, bold);
}

// The suspension-process sub-report over Q_ProcessoSuspencao (229.4 mm wide).
void buildProcessos(Report& sub)
{
    const FontSpec bold = arial(8, true);
    const FontSpec plain = arial(8);
    // The box, the side rules and the closing rule all use this one width, which makes them join
    // into a single frame. The columns end at 206.6 + 21.7 = 228.3 mm, inside it.
    constexpr double width = 229.4;
    struct Col
    {
        const char* heading;
        const char* field;
        double left;
        double width;
        Alignment alignment;
        bool figure;
    };
    // One row gives both the heading and the field under it, so they share position and alignment.
    // The last member marks identifiers, whose digits must never be cut off.
    const Col cols[] = {
        { "Pecuarista", "PECUARISTA", 1.3, 69.4, Alignment::Left, false },
        { "CPF/CNPJ", "CPFCNPJ", 72.3, 26.2, Alignment::Right, true },
        { "Nr. Processo", "NUMERO_PROCESSO", 99.9, 37.9, Alignment::Right, true },
        { "Tipo", "TIPO", 140.1, 35.8, Alignment::Left, false },
        { "Inicio Validade", "INICIO_VALIDADE", 177.8, 21.8, Alignment::Right, false },
        { "Fim Validade", "FIM_VALIDADE", 206.6, 21.7, Alignment::Right, false },
    };

    Band& title = sub.title();
    title.setHeight(15.6);
    title.add<Box>(0, 0, width, 15.6);
    label(title, QStringLiteral("Processos de Suspensão Contribuição"), 1.3, 1.6, 200, 5.6,
        arial(11, true));
    hrule(title, 0, 10.6, width);
    for (const Col& c : cols)
        label(title, QString::fromUtf8(c.heading), c.left, 11.4, c.width, 3.6, bold, c.alignment);

    Band& detail = sub.detail();
    detail.setHeight(3.8);
    // The two side rules are as tall as the band, 3.8 mm, so on successive lines they join into
    // unbroken borders below the title's box. Change the band height and these together.
    detail.add<Rule>(RuleOrientation::Vertical, 0, 0, 3.8);
    detail.add<Rule>(RuleOrientation::Vertical, width, 0, 3.8);
    // The date format is chosen by the end of the field name: INICIO_VALIDADE and FIM_VALIDADE get
    // dd/mm/yyyy, while TIPO and the others get an empty format. A date column whose name ends
    // differently would need its own case.
    for (const Col& c : cols)
        field(detail, QString::fromLatin1(c.field), c.left, 0.2, c.width, 3.4, plain, c.alignment,
            QString::fromLatin1(c.field).endsWith(QLatin1String("VALIDADE"))
                ? QStringLiteral("dd/mm/yyyy")
                : QString())
            ->setHoldsFigure(c.figure);

    Band& summary = sub.summary();
    summary.setHeight(1.0);
    // Closes the frame at the bottom after the last process.
    hrule(summary, 0, 0, width);
}

} // namespace

// Both layouts are built once and reused for every run. buildReport sets the four sub-report
// pointers, which setPipelines then uses without a test. The handlers it installs capture this,
// which is why the class can't be copied.
FunruralLayouts::FunruralLayouts()
{
    buildReport(ppRelatorioFunruralAnalitico, true, m_analitico, ppSubReportResumoAna,
        ppSubRProcSuspencaoContrAnalitico);
    buildReport(ppRelatorioFunruralSintetico, false, m_sintetico, ppSubReportResumoSintetico,
        ppSubProcSuspencaoContrSintetico);
}

QString FunruralLayouts::DescricaoFormaContribuicao(int opcao)
{
    switch (opcao) {
    case 0:
        return QStringLiteral("Incidência sobre Receita de Comercialização");
    case 1:
        return QStringLiteral("Incidência sobre Folha de Pagamento");
    default:
        return QStringLiteral("<Todas>");
    }
}

// Both reports read from the same three pipelines, so switching between analytic and synthetic
// needs no new call here; it is the rows behind the relatorio pipeline that have to suit the
// report being printed.
void FunruralLayouts::setPipelines(Pipeline* relatorio, Pipeline* resumo, Pipeline* processos)
{
    ppRelatorioFunruralAnalitico.setPipeline(relatorio);
    ppRelatorioFunruralSintetico.setPipeline(relatorio);
    ppSubReportResumoAna->report().setPipeline(resumo);
    ppSubReportResumoSintetico->report().setPipeline(resumo);
    ppSubRProcSuspencaoContrAnalitico->report().setPipeline(processos);
    ppSubProcSuspencaoContrSintetico->report().setPipeline(processos);
}

// Builds one report from top to bottom. The sub-report pointers are passed by reference because
// the sub-reports are created in here, in the summary band, and the caller's members must end up
// pointing at them. The analitico flag picks the column table, some heights and positions, the
// groups and the handlers.
void FunruralLayouts::buildReport(
    Report& report, bool analitico, Header& header, SubReport*& resumo, SubReport*& processos)
{
    pageSetup(report);
    const Column* columns = analitico ? kAnalitico : kSintetico;
    const FontSpec heading = arial(8, true);

    // Page header.
    Band& top = report.pageHeader();
    // The last heading rule lies at rulesTop + 7.6, which is 51.2 mm in the analytic report and
    // 50.4 in the synthetic, so each height leaves 0.4 mm below it. The height is fixed because
    // stretching is off.
    top.setHeight(analitico ? 51.6 : 50.8);
    top.setStretch(false);
    header.logo = top.add<ImageBox>(0.8, 0.8, 36.8, 11.9);
    label(top,
        analitico ? QStringLiteral("Conferência Aquisição Produção Rural (Analítico)")
                  : QStringLiteral("Conferência Aquisição Produção Rural (Sintético)"),
        80, 0.8, kPrintableWidth - 80, 7.0, arial(16, true), Alignment::Right);

    const FontSpec caption = arial(8, false, true);
    const FontSpec boldCaption = arial(8, true, true);
    const double line = 3.6;
    // Running top of the next header line, moved on by the two lambdas below, so the order of
    // their calls is the order on paper. Five filter lines and two check lines take it from 13.4
    // to 38.6 mm, just above the report code at 39.6 (analytic) or 38.8 (synthetic). Another line
    // here would run into that code unless rulesTop and the band height grow too.
    double y = 13.4;
    // Prints the caption now and returns the empty label beside it, which headerBeforePrint fills
    // on each page.
    auto filterLine = [&](const QString& text, const FontSpec& font) {
        label(top, text, 0, y, 30.0, line, font, Alignment::Right);
        Label* value = label(top, QString(), 31.0, y, 150.0, line, font);
        y += line;
        return value;
    };
    header.empresa = filterLine(QStringLiteral("Empresa"), boldCaption);
    header.fornecedor = filterLine(QStringLiteral("Fornecedor/Pecuarista"), caption);
    header.periodo = filterLine(QStringLiteral("Período"), caption);
    header.indicativo = filterLine(QStringLiteral("Indicativo Aquisição"), caption);
    header.forma = filterLine(QStringLiteral("Forma Contribuição"), caption);
    // Draws two boxes with their captions on one line and hands both back by reference. They are
    // independent components, so showing just one as ticked is left to headerBeforePrint.
    auto checkLine = [&](const QString& text, const QString& first, const QString& second,
                         CheckBox*& firstBox, CheckBox*& secondBox) {
        label(top, text, 0, y, 30.0, line, caption, Alignment::Right);
        firstBox = top.add<CheckBox>(31.0, y + 0.4, 2.8, 2.8);
        label(top, first, 34.6, y, 22.0, line, caption);
        secondBox = top.add<CheckBox>(57.0, y + 0.4, 2.8, 2.8);
        label(top, second, 60.6, y, 22.0, line, caption);
        y += line;
    };
    checkLine(QStringLiteral("Ordenação"), QStringLiteral("Razão Social"), QStringLiteral("CPF"),
        header.razaoSocial, header.cpf);
    checkLine(QStringLiteral("Imprimir Resumo"), QStringLiteral("Sim"), QStringLiteral("Não"),
        header.sim, header.nao);

    // "FIS020" on silver above the headings, at the right.
    const double rulesTop = analitico ? 43.6 : 42.8;
    auto* code = label(top, QStringLiteral("FIS020"), kPrintableWidth - 16.0, rulesTop - 4.0, 16.0,
        3.8, heading, Alignment::Center);
    code->setBackground(QColor(192, 192, 192));

    hrule(top, 0, rulesTop, kPrintableWidth);
    const double row1 = rulesTop + 0.4;
    const double row2 = rulesTop + 3.9;
    // A heading keeps its whole caption even where it is wider than its
    // column ("Indicativo" over 12.8 mm): it grows away from its aligned edge.
    auto head = [&](ColumnIndex c, const char* upper, const char* lower) {
        // A column without a field gets no heading, so the calls below can be the same for both
        // reports: in the synthetic one those for cEmissao, cEntrada and cNff do nothing.
        const Column& col = columns[c];
        if (!col.field)
            return;
        const Alignment a = col.alignment;
        if (upper)
            label(top, QString::fromUtf8(upper), col.left, row1, col.width, 3.5, heading, a)
                ->setAutoSize(true);
        if (lower)
            label(top, QString::fromUtf8(lower), col.left, row2, col.width, 3.5, heading, a)
                ->setAutoSize(true);
    };
    head(cPecuarista, nullptr, "Pecuarista/Fornecedor");
    head(cCpf, nullptr, "CPF/CNPJ");
    head(cForma, "Forma", "Contribuição");
    head(cIndicativo, "Indicativo", "Aquisição");
    head(cEmissao, nullptr, "Emissão");
    head(cEntrada, nullptr, "Entrada");
    head(cNff, nullptr, "NFF");
    head(cBruto, nullptr, "Vlr. Bruto");
    head(cTotal, "TOTAL", "Funrural");
    // A heading over each rate and amount pair, with a short rule under it.
    auto pair = [&](const char* text, ColumnIndex rate, ColumnIndex amount) {
        // The heading is centred from the left edge of the rate to the right edge of the amount.
        // For INSS in the analytic report that is 193.3 to 199.0 + 18.4 = 217.4, a span of 24.1
        // mm. The rule under it starts 1 mm later and ends at the same edge, which leaves a gap
        // between neighbouring pairs.
        const double left = columns[rate].left;
        const double right = columns[amount].left + columns[amount].width;
        label(top, QString::fromUtf8(text), left, row1, right - left, 3.3, heading,
            Alignment::Center);
        hrule(top, left + 1.0, row1 + 3.3, right - left - 1.0, 0.5);
        head(rate, nullptr, "%");
        head(amount, nullptr, "Valor");
    };
    pair("INSS", cAliqInss, cInss);
    pair("GILRAT", cAliqGilrat, cGilrat);
    pair("SENAR", cAliqSenar, cSenar);
    hrule(top, 0, rulesTop + 7.6, kPrintableWidth);
    top.setBeforePrint(
        [this, analitico] { analitico ? ppHeaderBand1BeforePrint() : ppHeaderBand2BeforePrint(); });

    // Detail line.
    Band& detail = report.detail();
    detail.setHeight(3.7);
    detail.setStretch(false);
    const FontSpec seven = arial(7);
    // Walks the table in index order, skipping columns this report lacks. Rates and identifiers
    // count as figures but get no money format; amounts get both.
    for (int i = 0; i < cColumnCount; ++i) {
        const Column& col = columns[i];
        if (!col.field)
            continue;
        auto* f = field(detail, QString::fromLatin1(col.field), col.left, 0.2, col.width, 3.3,
            seven, col.alignment, col.holds == Holds::Money ? kMoney : QString());
        f->setHoldsFigure(col.holds != Holds::Text);
        // The supplier's name and CPF/CNPJ print on the first of a run of lines that share them,
        // so the lines of one supplier read as a block.
        if (i == cPecuarista || i == cCpf)
            f->setSuppressRepeatedValues(true);
    }

    // Groups (analytic): per CPF/CNPJ a subtotal when it has more than one
    // line; per supplier code a small gap, the supplier kept on one page.
    if (analitico) {
        Group& cpf = report.addGroup(QStringLiteral("CPFCNPJ"));
        // Kept for ppGroupFooterBand2BeforePrint, which uses it without a null test. The synthetic
        // report has no groups and never sets it, so that handler is hooked up in this branch
        // alone.
        m_grupoCpf = &cpf;
        Band& footer = cpf.footer();
        footer.setHeight(5.0);
        footer.setStretch(false);
        hrule(footer, 154.3, 0.4, kPrintableWidth - 154.3);
        // Passing the group makes each sum start again at the next CPF/CNPJ. The positions come
        // from the column table, which puts every subtotal right under its column.
        for (ColumnIndex c : kSums)
            sum(footer, QString::fromLatin1(columns[c].field), columns[c].left, 0.9,
                columns[c].width, 3.5, arial(7, true), &cpf);
        footer.setBeforePrint([this] { ppGroupFooterBand2BeforePrint(); });

        Group& pecuarista = report.addGroup(QStringLiteral("PECUARISTA"));
        pecuarista.setKeepTogether(true);
        pecuarista.footer().setHeight(1.3);
        pecuarista.footer().setStretch(false);
    }

    // Page footer.
    Band& bottom = report.pageFooter();
    bottom.setHeight(4.2);
    bottom.setStretch(false);
    hrule(bottom, 0, 0, kPrintableWidth);
    label(bottom, QStringLiteral("QUARVIMA Software"), 0, 0.5, 60, 3.5,
        FontSpec(QStringLiteral("Verdana"), 8));
    // Its text is replaced in reportBeforePrint, when the user's name is known, so the pointer is
    // kept.
    header.usuario = label(bottom, QStringLiteral("Usuário: "), 128.7, 0.5, 48, 3.5, arial(8));
    label(bottom, QStringLiteral("Emissão:"), 177.6, 0.5, 14, 3.5, arial(8));
    auto* moment
        = bottom.add<SystemVariable>(SystemVariableKind::PrintDateTime, 191.8, 0.5, 30, 3.5);
    moment->setFont(arial(8));
    // Minutes are written nn, because mm already stands for the month.
    moment->setDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
    auto* page = bottom.add<SystemVariable>(SystemVariableKind::PageNumber, 239.0, 0.5, 40, 3.5);
    page->setFont(arial(8));
    page->setAlignment(Alignment::Right);
    page->setPrefix(QStringLiteral("Página: "));

    // Summary: the report's totals, then the summary sub-report and, after
    // its end, the process list.
    Band& summary = report.summary();
    summary.setHeight(20.0);
    // Left edge of the "Total:" label, in front of the gross amount. In the analytic report the
    // label ends at 154.7 + 12.0 = 166.7, before that column at 167.9. The rule starts 0.4 mm to
    // the left of it and its length is worked out to end at the right margin.
    const double totalAt = analitico ? 154.7 : 132.5;
    hrule(summary, totalAt - 0.4, 0.4, kPrintableWidth - totalAt + 0.4);
    label(summary, QStringLiteral("Total:"), totalAt, 0.9, 12.0, 3.6, heading);
    for (ColumnIndex c : kSums)
        sum(summary, QString::fromLatin1(columns[c].field), columns[c].left, 0.9, columns[c].width,
            3.6, heading);
    resumo = summary.add<SubReport>(0, 6.0, 196.6, 6.0);
    resumo->setKeepTogether(true);
    resumo->setName(analitico ? QStringLiteral("ppSubReportResumoAna")
                              : QStringLiteral("ppSubReportResumoSintetico"));
    buildResumo(resumo->report());
    processos = summary.add<SubReport>(0, 14.0, 229.4, 6.0);
    // In the synthetic report the process list is kept in one piece; in the analytic one it may
    // break across pages.
    processos->setKeepTogether(!analitico);
    processos->setName(analitico ? QStringLiteral("ppSubRProcSuspencaoContrAnalitico")
                                 : QStringLiteral("ppSubProcSuspencaoContrSintetico"));
    buildProcessos(processos->report());
    summary.setBeforePrint([this, analitico] {
        analitico ? ppSummaryBand1BeforePrint() : ppSummaryBand2BeforePrint();
    });

    report.setBeforePrint([this, analitico] {
        analitico ? ppRelatorioFunruralAnaliticoBeforePrint()
                  : ppRelatorioFunruralSinteticoBeforePrint();
    });
    report.setDocumentName(analitico
            ? QStringLiteral("Conferência Aquisição Produção Rural (Analítico)")
            : QStringLiteral("Conferência Aquisição Produção Rural (Sintético)"));
}

// Runs once at the start of each report run, before any page header needs the logo. Each callback
// is tested first, since calling an empty std::function throws; without one the user is blank and
// the logo is a null image.
void FunruralLayouts::reportBeforePrint(Header& header)
{
    header.usuario->setText(QStringLiteral("Usuário: ") + (usuario ? usuario() : QString()));
    // The logo is read once per run; every page header shows the same image.
    header.logoImage = logotipo ? logotipo() : QImage();
}

void FunruralLayouts::headerBeforePrint(Header& header)
{
    // The components outlive a run, so a null image has to clear the box; otherwise the logo of an
    // earlier run would still be printed.
    if (header.logoImage.isNull())
        header.logo->clear();
    else
        header.logo->setImage(header.logoImage);
    const FunruralHeaderValues v = headerValues ? headerValues() : FunruralHeaderValues {};
    header.empresa->setText(v.empresa);
    header.fornecedor->setText(v.fornecedor);
    header.periodo->setText(v.periodo);
    header.indicativo->setText(v.indicativo);
    header.forma->setText(v.formaContribuicao);
    // Each box is set in both directions on every page, so a tick from an earlier run does not
    // linger. The value 0 ticks the first box and 1 the second, and any other value leaves both
    // empty. Without a headerValues callback the defaults are 0, which ticks "Razão Social" and
    // "Sim".
    header.razaoSocial->setChecked(v.ordenacao == 0);
    header.cpf->setChecked(v.ordenacao == 1);
    header.sim->setChecked(v.imprimirResumo == 0);
    header.nao->setChecked(v.imprimirResumo == 1);
}

// Hides the process list, with its title and frame, when there are no rows, and also when no
// callback is set. The summary sub-report is not touched here: imprimirResumo only ticks a box in
// the page header.
void FunruralLayouts::summaryBeforePrint(SubReport* processos)
{
    processos->setVisible(temProcessos ? temProcessos() : false);
}

void FunruralLayouts::ppRelatorioFunruralAnaliticoBeforePrint() { reportBeforePrint(m_analitico); }

void FunruralLayouts::ppRelatorioFunruralSinteticoBeforePrint() { reportBeforePrint(m_sintetico); }

void FunruralLayouts::ppHeaderBand1BeforePrint() { headerBeforePrint(m_analitico); }

void FunruralLayouts::ppHeaderBand2BeforePrint() { headerBeforePrint(m_sintetico); }

void FunruralLayouts::ppGroupFooterBand2BeforePrint()
{
    // With one detail line the subtotal would merely repeat the amounts just printed, so a count
    // of 1 hides the footer and 2 shows it. This is decided anew for each CPF/CNPJ, as the footer
    // is about to print.
    m_grupoCpf->footer().setVisible(m_grupoCpf->detailCount() > 1);
}

void FunruralLayouts::ppSummaryBand1BeforePrint()
{
    summaryBeforePrint(ppSubRProcSuspencaoContrAnalitico);
}

void FunruralLayouts::ppSummaryBand2BeforePrint()
{
    summaryBeforePrint(ppSubProcSuspencaoContrSintetico);
}
