// The analytic and synthetic layouts on the page model, over the real
// statements on the stand-in.

#include "FunruralStandIn.h"
#include "tests/support/PdfText.h"
#include "tests/support/WholeFigures.h"
#include "tests/support/WordsInBoxes.h"

#include "reports/funrural/FunruralLayouts.h"
#include "reports/funrural/FunruralSql.h"

#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_device.h"
#include "platform/report/query_pipeline.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace funrural_test;
using platform::db::Query;
using platform::report::Document;
using platform::report::ItemKind;
using platform::report::MemoryPipeline;
using platform::report::QueryPipeline;
using platform::runtime::Value;

namespace {

// The form's side of a run: the three queries open over one set of
// parameters, the layouts wired to them as the form wires them.
class ReportRun
{
public:
    ReportRun(StandIn& db, const ReportParams& p, int imprimirResumo = 0)
        : relatorio(db.database())
        , resumo(db.database())
        , processos(db.database())
    {
        relatorio.setSql(FunruralSql::relatorio());
        bindReportParams(relatorio, p);
        relatorio.open();
        resumo.setSql(FunruralSql::resumo());
        bindReportParams(resumo, p);
        resumo.open();
        processos.setSql(FunruralSql::processoSuspencao());
        ReportParams pp = p;
        pp.taxType = p.company == 1 ? 7 : 0;
        bindReportParams(processos, pp);
        processos.open();

        layouts.setPipelines(&relatorioPipe, &resumoPipe, &processosPipe);
        layouts.headerValues = [this, p, imprimirResumo] {
            FunruralHeaderValues v;
            v.empresa = empresa;
            v.fornecedor = QStringLiteral("<Todos>");
            v.periodo = p.firstDay.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ")
                + p.lastDay.toString(QStringLiteral("dd/MM/yyyy"));
            v.indicativo = QStringLiteral("<Todos>");
            v.formaContribuicao
                = FunruralLayouts::DescricaoFormaContribuicao(int(p.contributionBasis));
            v.ordenacao = int(p.ordering);
            v.imprimirResumo = imprimirResumo;
            ++headerCalls;
            return v;
        };
        layouts.usuario = [] { return QStringLiteral("KORVO"); };
        layouts.logotipo = [this] {
            ++logoCalls;
            return logo;
        };
        layouts.temProcessos = [this] { return !processos.isEmpty(); };
        layouts.ppSubReportResumoAna->setVisible(imprimirResumo == 0 && p.reportKind == 0);
        layouts.ppSubReportResumoSintetico->setVisible(imprimirResumo == 0 && p.reportKind != 0);
        report = p.reportKind == 0 ? &layouts.ppRelatorioFunruralAnalitico
                                   : &layouts.ppRelatorioFunruralSintetico;
    }

    std::unique_ptr<Document> generate() { return report->generate(); }

    Query relatorio;
    Query resumo;
    Query processos;
    QueryPipeline relatorioPipe { relatorio };
    QueryPipeline resumoPipe { resumo };
    QueryPipeline processosPipe { processos };
    FunruralLayouts layouts;
    platform::report::Report* report = nullptr;
    QString empresa = QStringLiteral("( 01) FRIGORIFICO MODELO LTDA");
    QImage logo;
    int logoCalls = 0;
    int headerCalls = 0;
};

ReportParams january()
{
    ReportParams p;
    p.firstDay = QDate(2024, 1, 1);
    p.lastDay = QDate(2024, 1, 31);
    return p;
}

QStringList allTexts(const Document& doc)
{
    QStringList texts;
    for (int i = 0; i < doc.pageCount(); ++i)
        texts += doc.texts(i);
    return texts;
}

int countOf(const QStringList& texts, const QString& text) { return int(texts.count(text)); }

int countKind(const Document& doc, int page, ItemKind kind)
{
    int n = 0;
    for (const auto& item : doc.page(page).items())
        n += item.kind == kind ? 1 : 0;
    return n;
}

// The report lines' columns.
QStringList lineFields()
{
    return { "PECUARISTA", "CPFCNPJ", "FORMA_CONTRIBUICAO", "PREVIDENCIA_CONTRIBUICAO",
        "DATA_EMISSAO", "DATA_ENTRADA", "NOTA_ENTRADA", "BASEFUNRURAL2", "ALIQ_CONTPREV",
        "VALOR_CONTPREV", "ALIQ_GILRAL", "VALOR_GILRAL", "ALIQ_SENAR", "VALOR_SENAR",
        "VALOR_TOTAL_IMPOSTO" };
}

// One line on receipts: 1.000,00 with 12,00 + 1,00 + 2,00 = 15,00.
void addLine(MemoryPipeline& lines, const QString& pecuarista, const QString& cpf,
    const QString& emissao, const QString& entrada, int nota)
{
    lines.addRow({ Value::fromString(pecuarista), Value::fromString(cpf),
        Value::fromString(QStringLiteral("Receita")), Value::fromInt32(1),
        Value::fromString(emissao), Value::fromString(entrada), Value::fromInt32(nota),
        Value::fromFloat64(1000), Value::fromFloat64(1.2), Value::fromFloat64(12),
        Value::fromFloat64(0.1), Value::fromFloat64(1), Value::fromFloat64(0.2),
        Value::fromFloat64(2), Value::fromFloat64(15) });
}

// The analytic layout over lines from memory, with no summary and no
// processes; `count` lines of one supplier each (enough for several pages).
struct MemoryRun
{
    explicit MemoryRun(int count = 0)
    {
        for (int i = 0; i < count; ++i)
            addLine(lines, QStringLiteral(" %1 - F").arg(i),
                QStringLiteral("000.000.%1-00").arg(i, 3, 10, QLatin1Char('0')),
                QStringLiteral("02/01/2024"), QStringLiteral("02/01/2024"), i);
        layouts.setPipelines(&lines, &empty, &noProcesses);
        layouts.ppSubReportResumoAna->setVisible(false);
    }

    MemoryPipeline lines { lineFields() };
    MemoryPipeline empty { QStringList { "FORMA_CONTRIBUICAO" } };
    MemoryPipeline noProcesses { QStringList { "PECUARISTA" } };
    FunruralLayouts layouts;
};

TEST(FunruralLayouts, AnalyticW1W2W7)
{
    StandIn db({ "funrural_W1", "funrural_W2", "funrural_W7" });
    ReportRun run(db, january());
    const auto doc = run.generate();
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList t = allTexts(*doc);

    EXPECT_TRUE(t.contains(QStringLiteral("Conferência Aquisição Produção Rural (Analítico)")));
    EXPECT_TRUE(t.contains(QStringLiteral("( 01) FRIGORIFICO MODELO LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("01/01/2024 à 31/01/2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("<Todas>")));
    EXPECT_TRUE(t.contains(QStringLiteral("FIS020")));
    EXPECT_TRUE(t.contains(QStringLiteral("Usuário: KORVO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página: 1")));

    // W1's line.
    for (const char* figure : { "100.000,00", "1,2", "1.200,01", "100,00", "200,00" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(figure))) << figure;
    EXPECT_EQ(countOf(t, QStringLiteral("1.500,01")), 1);
    // W2's two lines, each with half of its settlement's returns.
    for (const char* figure : { "29.500,00", "353,00", "29,50", "442,50" })
        EXPECT_EQ(countOf(t, QString::fromUtf8(figure)), 2) << figure;
    // The supplier and its CPF print once for its three lines.
    EXPECT_EQ(
        countOf(t, QStringLiteral(" 00000101 - JOAO DA SILVA")), 1 + 1); // line + process list
    // Subtotal of the CPF (three lines), "Total:" and the summary line and its
    // sum: four times.
    EXPECT_EQ(countOf(t, QStringLiteral("2.385,01")), 4);
    EXPECT_EQ(countOf(t, QStringLiteral("159.000,00")), 4);
    EXPECT_EQ(countOf(t, QStringLiteral("1.906,01")), 4);
    EXPECT_TRUE(t.contains(QStringLiteral("Total:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Resumo")));
    // The process list: PR1 only.
    EXPECT_TRUE(t.contains(QStringLiteral("Processos de Suspensão Contribuição")));
    EXPECT_TRUE(t.contains(QStringLiteral("0001234-56.2023.4.01.0000")));
    EXPECT_TRUE(t.contains(QStringLiteral("01/12/2023")));
    EXPECT_FALSE(t.contains(QStringLiteral("0009876-54.2023.4.01.0000")));
    EXPECT_TRUE(t.contains(QStringLiteral("Judicial")));
    // Note columns.
    EXPECT_TRUE(t.contains(QStringLiteral("5001")));
    EXPECT_TRUE(t.contains(QStringLiteral("15/01/2024")));
    // Check boxes: "Razão Social" and "Sim" ticked.
    int checked = 0;
    for (const auto& item : doc->page(0).items())
        checked += item.kind == ItemKind::CheckBox && item.checked ? 1 : 0;
    EXPECT_EQ(checked, 2);
}

TEST(FunruralLayouts, OneLinePerCpfHasNoSubtotal)
{
    StandIn db({ "funrural_W1", "funrural_W7" });
    ReportRun run(db, january());
    const QStringList t = allTexts(*run.generate());
    // Line, "Total:" and the summary line and sum; no subtotal.
    EXPECT_EQ(countOf(t, QStringLiteral("1.500,01")), 4);
}

TEST(FunruralLayouts, SharedCnpjAdjacentMakesOneSubtotal)
{
    StandIn db({ "funrural_W8" });
    ReportParams p;
    p.firstDay = QDate(2024, 6, 1);
    p.lastDay = QDate(2024, 6, 30);
    p.ordering = 1;
    ReportRun run(db, p);
    const QStringList t = allTexts(*run.generate());
    EXPECT_EQ(countOf(t, QStringLiteral("205,00")), 2);
    // Subtotal, "Total:", summary line, summary sum.
    EXPECT_EQ(countOf(t, QStringLiteral("410,00")), 4);
    EXPECT_EQ(countOf(t, QStringLiteral("20.000,00")), 4);
    // The CNPJ prints once; each supplier code prints on its line.
    EXPECT_EQ(countOf(t, QStringLiteral("44.555.666/0001-77")), 1);
    EXPECT_EQ(countOf(t, QStringLiteral(" 00000104 - AGROPECUARIA BOA VISTA LTDA")), 1);
    EXPECT_EQ(countOf(t, QStringLiteral(" 00000105 - BOA VISTA PECUARIA LTDA")), 1);
    EXPECT_FALSE(t.contains(QStringLiteral("Processos de Suspensão Contribuição")));
}

// The document printed to a PDF file and read back as pdftotext reads it.
QString printedText(const Document& doc)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("funrural.pdf"));
    if (!platform::report::PdfDevice::write(doc, pdf)) {
        ADD_FAILURE() << "the PDF was not written";
        return {};
    }
    return korvo::testing::pdfText(pdf);
}

// One supplier's stretch of the printed report: from the line that names it
// (the name prints on the first line of its block only) up to the next
// supplier, with the amounts of each line and the note number of the lines
// that have one.
struct SupplierBlock
{
    QString fornecedor;
    QStringList notas;
    QList<QStringList> linhas;
    bool operator==(const SupplierBlock&) const = default;
};

void PrintTo(const SupplierBlock& b, std::ostream* os)
{
    *os << b.fornecedor.toStdString() << " notes " << b.notas.join(',').toStdString();
    for (const QStringList& l : b.linhas)
        *os << " [" << l.join(' ').toStdString() << "]";
}

// The blocks of the homonyms fixture's suppliers in the text of the PDF, up
// to "Total:".
QList<SupplierBlock> supplierBlocks(const QString& text)
{
    static const QRegularExpression supplier(QStringLiteral("(\\d{8}) - ADRIANA BARBOSA"));
    static const QRegularExpression nota(QStringLiteral("(?<!\\d)(610\\d)(?!\\d)"));
    static const QRegularExpression money(korvo::testing::moneyPattern());
    QList<SupplierBlock> blocks;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("Total:")))
            break;
        if (const auto m = supplier.match(line); m.hasMatch())
            blocks.append(SupplierBlock { m.captured(1), {}, {} });
        QStringList amounts;
        for (auto it = money.globalMatch(line); it.hasNext();)
            amounts << it.next().captured();
        if (amounts.isEmpty() || blocks.isEmpty())
            continue;
        if (const auto m = nota.match(line); m.hasMatch())
            blocks.last().notas << m.captured(1);
        blocks.last().linhas << amounts;
    }
    return blocks;
}

struct HomonymCase
{
    const char* name;
    double tipoRelatorio;
    double ordenacao;
    QList<SupplierBlock> blocks;
};

void PrintTo(const HomonymCase& c, std::ostream* os) { *os << c.name; }

class Homonyms : public ::testing::TestWithParam<HomonymCase>
{
};

// Two suppliers of one name whose notes' dates interleave: each prints as one
// block (the CPF sorts 132 first), the analytic report closing each with one
// subtotal of its notes; base, INSS, GILRAT, SENAR, total.
TEST_P(Homonyms, EachSupplierIsOneBlockWithOneSubtotal)
{
    StandIn db({ "funrural_homonyms" });
    ReportParams p;
    p.firstDay = QDate(2025, 2, 1);
    p.lastDay = QDate(2025, 2, 28);
    p.reportKind = GetParam().tipoRelatorio;
    p.ordering = GetParam().ordenacao;
    ReportRun run(db, p);
    const auto doc = run.generate();
    const QString text = printedText(*doc);
    EXPECT_EQ(supplierBlocks(text), GetParam().blocks) << text.toStdString();
    const QList<QStringList> total { { "10.000,00", "120,00", "10,00", "20,00", "150,00" } };
    EXPECT_EQ(korvo::testing::amountsOnLinesWith(text, QStringLiteral("Total:")), total)
        << text.toStdString();
}

const QStringList kSums132 { "6.000,00", "72,00", "6,00", "12,00", "90,00" };
const QStringList kSums131 { "4.000,00", "48,00", "4,00", "8,00", "60,00" };
const QList<SupplierBlock> kAnalyticBlocks {
    { "00000132", { "6102", "6104" },
        { { "2.000,00", "24,00", "2,00", "4,00", "30,00" },
            { "4.000,00", "48,00", "4,00", "8,00", "60,00" }, kSums132 } },
    { "00000131", { "6101", "6103" },
        { { "1.000,00", "12,00", "1,00", "2,00", "15,00" },
            { "3.000,00", "36,00", "3,00", "6,00", "45,00" }, kSums131 } },
};
const QList<SupplierBlock> kSyntheticBlocks {
    { "00000132", {}, { kSums132 } },
    { "00000131", {}, { kSums131 } },
};

INSTANTIATE_TEST_SUITE_P(Reports, Homonyms,
    ::testing::Values(HomonymCase { "analytic_by_name", 0, 0, kAnalyticBlocks },
        HomonymCase { "analytic_by_cpf", 0, 1, kAnalyticBlocks },
        HomonymCase { "synthetic_by_name", 1, 0, kSyntheticBlocks },
        HomonymCase { "synthetic_by_cpf", 1, 1, kSyntheticBlocks }),
    [](const auto& info) { return std::string(info.param.name); });

// The top of the process list's framed title box, and of the "Total:" label.
std::pair<platform::report::Length, platform::report::Length> totalAndProcessBox(
    const Document& doc)
{
    platform::report::Length total = -1;
    platform::report::Length title = -1;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const auto& item : doc.page(p).items()) {
            if (item.kind == ItemKind::Text && item.text == QStringLiteral("Total:"))
                total = item.y;
            if (item.kind == ItemKind::Text
                && item.text == QStringLiteral("Processos de Suspensão Contribuição"))
                title = item.y;
        }
    }
    return { total, title };
}

TEST(FunruralLayouts, NoSummaryLeavesTotalsAndProcesses)
{
    StandIn db({ "funrural_W1", "funrural_W2", "funrural_W7" });
    ReportRun run(db, january(), /*imprimirResumo=*/1);
    const auto doc = run.generate();
    const QStringList t = allTexts(*doc);
    EXPECT_FALSE(t.contains(QStringLiteral("Resumo")));
    EXPECT_EQ(countOf(t, QStringLiteral("2.385,01")), 2); // subtotal and "Total:"
    EXPECT_TRUE(t.contains(QStringLiteral("Processos de Suspensão Contribuição")));
    // The process list takes the hidden summary's place: "Total:" at 0.9 mm
    // of the band, the summary designed at 6.0 and the list 2.0 mm under its
    // end, so the list's title (1.6 mm into its box) is 7.1 + 1.6 mm below.
    const auto [total, title] = totalAndProcessBox(*doc);
    ASSERT_GE(total, 0);
    ASSERT_GE(title, 0);
    EXPECT_EQ(title - total, platform::report::mm(7.1 + 1.6));

    // With the summary the list follows the summary's end instead.
    ReportRun withSummary(db, january(), /*imprimirResumo=*/0);
    const auto [total2, title2] = totalAndProcessBox(*withSummary.generate());
    EXPECT_GT(title2 - total2, platform::report::mm(7.1 + 1.6 + 13.0))
        << "the summary's title alone is 13 mm";
}

TEST(FunruralLayouts, SyntheticOneRowPerSupplier)
{
    StandIn db({ "funrural_W1", "funrural_W2", "funrural_W7" });
    ReportParams p = january();
    p.reportKind = 1;
    p.contributionBasis = 0;
    ReportRun run(db, p);
    const auto doc = run.generate();
    const QStringList t = allTexts(*doc);
    EXPECT_TRUE(t.contains(QStringLiteral("Conferência Aquisição Produção Rural (Sintético)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Incidência sobre Receita de Comercialização")));
    EXPECT_FALSE(t.contains(QStringLiteral("Emissão")));
    EXPECT_FALSE(t.contains(QStringLiteral("NFF")));
    EXPECT_FALSE(t.contains(QStringLiteral("5001")));
    // Line, "Total:", summary line and sum.
    EXPECT_EQ(countOf(t, QStringLiteral("2.385,01")), 4);
    EXPECT_EQ(countOf(t, QStringLiteral("1.906,01")), 4);
    EXPECT_TRUE(t.contains(QStringLiteral("0001234-56.2023.4.01.0000")));
}

TEST(FunruralLayouts, LogoReadOncePerRunAndShownOnEveryPage)
{
    MemoryRun run(150);
    FunruralLayouts& layouts = run.layouts;
    QImage logo(40, 13, QImage::Format_RGB32);
    logo.fill(Qt::red);
    int logoCalls = 0;
    layouts.logotipo = [&] {
        ++logoCalls;
        return logo;
    };
    const auto doc = layouts.ppRelatorioFunruralAnalitico.generate();
    ASSERT_GE(doc->pageCount(), 3);
    EXPECT_EQ(logoCalls, 1);
    for (int i = 0; i < doc->pageCount(); ++i)
        EXPECT_EQ(countKind(*doc, i, ItemKind::Image), 1) << "page " << i + 1;
    // Page numbers and the suppressed supplier repeated at a page top only.
    EXPECT_TRUE(doc->texts(1).contains(QStringLiteral("Página: 2")));

    // A company without a logo prints none.
    layouts.logotipo = [] { return QImage(); };
    const auto plain = layouts.ppRelatorioFunruralAnalitico.generate();
    for (int i = 0; i < plain->pageCount(); ++i)
        EXPECT_EQ(countKind(*plain, i, ItemKind::Image), 0);
}

// The header asks the form for its values before every page: a value that
// changes while the report is generated shows on the pages after the change.
TEST(FunruralLayouts, HeaderFollowsTheFormOnEveryPage)
{
    MemoryRun run(150);
    FunruralLayouts& layouts = run.layouts;
    int asked = 0;
    layouts.headerValues = [&] {
        ++asked;
        FunruralHeaderValues v;
        v.empresa = QStringLiteral("( 05) ACME %1").arg(asked);
        v.periodo = QStringLiteral("0%1/01/2024 à 31/01/2024").arg(asked);
        v.ordenacao = asked % 2; // the check boxes follow too
        return v;
    };
    const auto doc = layouts.ppRelatorioFunruralAnalitico.generate();
    ASSERT_GE(doc->pageCount(), 3);
    EXPECT_EQ(asked, doc->pageCount());
    for (int i = 0; i < doc->pageCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const QStringList t = doc->texts(i);
        EXPECT_TRUE(t.contains(QStringLiteral("( 05) ACME %1").arg(i + 1)));
        EXPECT_TRUE(t.contains(QStringLiteral("0%1/01/2024 à 31/01/2024").arg(i + 1)));
        EXPECT_FALSE(t.contains(QStringLiteral("( 05) ACME %1").arg(i + 2)));
        // The first check box of the page is "Razão Social": ticked on odd asks.
        for (const auto& item : doc->page(i).items()) {
            if (item.kind == ItemKind::CheckBox) {
                EXPECT_EQ(item.checked, (i + 1) % 2 == 0);
                break;
            }
        }
    }
}

// A supplier whose name, document number and process number are wider than
// their columns: in the PDF the name keeps its start and what is cut off is
// not in the text layer either; the numbers are figures and print whole.
struct LongTextCase
{
    const char* name;
    int tipoRelatorio;
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class LongTexts : public ::testing::TestWithParam<LongTextCase>
{
};

TEST_P(LongTexts, StayInTheirBoxesInThePdf)
{
    StandIn db({ "funrural_long_texts" });
    ReportParams p;
    p.firstDay = QDate(2024, 11, 1);
    p.lastDay = QDate(2024, 11, 30);
    p.reportKind = GetParam().tipoRelatorio;
    ReportRun run(db, p);
    const auto doc = run.generate();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("funrural.pdf"));
    const auto check = korvo::testing::writePdfAndCheckWordsInBoxes(*doc, pdf);
    EXPECT_TRUE(check.overruns.isEmpty()) << check.overruns.join('\n').toStdString();
    EXPECT_GT(check.wordsChecked, 40);

    const QString text = korvo::testing::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("00000106 - AGROPECUÁRIA E COMÉRCIO DE")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("EIRELI EPP"))) << text.toStdString();
    // The document and process numbers are identifiers: smaller, never cut.
    EXPECT_TRUE(text.contains(QStringLiteral("EX-000123456789012345678"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0061234-56.2024.4.01.0000/PR-ANEXO-00012345")))
        << text.toStdString();
    // The figures are whole: 10.000,00 + 20.000,00 and their FUNRURAL.
    for (const char* figure : { "30.000,00", "615,00" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(figure))) << figure;
}

INSTANTIATE_TEST_SUITE_P(Reports, LongTexts,
    ::testing::Values(LongTextCase { "analytic", 0 }, LongTextCase { "synthetic", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// The date columns of the analytic report with a time of day in them (text a
// caller could hand the layout): centred, they are cut at both edges.
TEST(FunruralLayouts, DatesWithATimeStayInTheirColumns)
{
    MemoryRun run;
    addLine(run.lines, QStringLiteral(" 00000101 - JOAO DA SILVA"),
        QStringLiteral("123.456.789-09"), QStringLiteral("19/10/2026 15:54:00"),
        QStringLiteral("20/10/2026 08:10:00"), 5001);
    FunruralLayouts& layouts = run.layouts;
    const auto doc = layouts.ppRelatorioFunruralAnalitico.generate();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("datas.pdf"));
    const auto check = korvo::testing::writePdfAndCheckWordsInBoxes(*doc, pdf);
    EXPECT_TRUE(check.overruns.isEmpty()) << check.overruns.join('\n').toStdString();
    const QString text = korvo::testing::pdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("15:54:00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("19/10/2026 15"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.000,00")));
}

// A large plant's month: amounts in the hundreds of millions per supplier
// and in the billions for the month, wider than their columns. Every amount
// of the lines, the CNPJ's subtotal, "Total:" and the summary prints whole
// in the PDF, and "Total:" holds the sums of the lines.
class LargeAmounts : public ::testing::TestWithParam<LongTextCase>
{
};

TEST_P(LargeAmounts, PrintWholeAndAddUp)
{
    using korvo::testing::brMoney;
    using korvo::testing::toCents;
    StandIn db({ "funrural_large_amounts" });
    ReportParams p;
    p.firstDay = QDate(2024, 10, 1);
    p.lastDay = QDate(2024, 10, 31);
    p.reportKind = GetParam().tipoRelatorio;
    ReportRun run(db, p);
    const auto doc = run.generate();
    const QString text = printedText(*doc);

    // What must print, and how often: each line's amounts, the sums of each
    // CPF/CNPJ of more than one line (analytic), the report's sums ("Total:"
    // and the summary's sum) and the summary's lines.
    const QStringList amounts = { "BASEFUNRURAL2", "VALOR_CONTPREV", "VALOR_GILRAL", "VALOR_SENAR",
        "VALOR_TOTAL_IMPOSTO" };
    std::map<QString, int> expected;
    std::vector<std::int64_t> total(amounts.size(), 0);
    std::vector<std::int64_t> group(amounts.size(), 0);
    int groupLines = 0;
    QString groupCpf;
    auto closeGroup = [&] {
        if (GetParam().tipoRelatorio == 0 && groupLines > 1) {
            for (std::int64_t sum : group)
                ++expected[brMoney(sum)];
        }
        std::fill(group.begin(), group.end(), 0);
        groupLines = 0;
    };
    int lines = 0;
    for (run.relatorio.first(); !run.relatorio.eof(); run.relatorio.next()) {
        const QString cpf = run.relatorio.fieldByName(QStringLiteral("CPFCNPJ")).value().asString();
        if (lines > 0 && cpf != groupCpf)
            closeGroup();
        groupCpf = cpf;
        ++groupLines;
        ++lines;
        for (qsizetype i = 0; i < amounts.size(); ++i) {
            const std::int64_t cents
                = toCents(run.relatorio.fieldByName(amounts[i]).value().asFloat());
            ++expected[brMoney(cents)];
            total[i] += cents;
            group[i] += cents;
        }
    }
    closeGroup();
    ASSERT_GE(lines, GetParam().tipoRelatorio == 0 ? 7 : 3);
    ASSERT_GT(total[0], toCents(1e9)) << "the month passes a billion";
    for (std::int64_t sum : total)
        expected[brMoney(sum)] += 2;
    for (run.resumo.first(); !run.resumo.eof(); run.resumo.next()) {
        for (const char* field :
            { "BASEFUNRURAL2", "VALOR_CONTPREV", "VALOR_GILRAL", "VALOR_SENAR", "FUNRURAL" })
            ++expected[brMoney(
                toCents(run.resumo.fieldByName(QString::fromLatin1(field)).value().asFloat()))];
    }
    for (const auto& [figure, times] : expected)
        EXPECT_GE(korvo::testing::wholeCount(text, figure), times) << figure.toStdString();

    // "Total:" reads back as the sums of the lines, column by column.
    QStringList sums;
    for (std::int64_t sum : total)
        sums << brMoney(sum);
    const auto totalLines = korvo::testing::amountsOnLinesWith(text, QStringLiteral("Total:"));
    ASSERT_EQ(totalLines.size(), 1) << text.toStdString();
    EXPECT_EQ(totalLines.front(), sums) << text.toStdString();

    // Identifiers whole too: the note number wider than its column, the CNPJ.
    if (GetParam().tipoRelatorio == 0) {
        EXPECT_EQ(korvo::testing::wholeCount(text, QStringLiteral("2024100001")), 1);
    }
    EXPECT_TRUE(text.contains(QStringLiteral("44.555.666/0001-77")));
    // Nothing that holds a figure was cut, on any page of the page model.
    static const QRegularExpression figure(QStringLiteral("^[\\d.,/%-]+$"));
    for (int page = 0; page < doc->pageCount(); ++page) {
        for (const auto& item : doc->page(page).items()) {
            if (item.kind == ItemKind::Text && figure.match(item.text).hasMatch()) {
                EXPECT_FALSE(doc->shownText(item).cut) << item.text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, LargeAmounts,
    ::testing::Values(LongTextCase { "analytic", 0 }, LongTextCase { "synthetic", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FunruralLayouts, DescricaoFormaContribuicao)
{
    EXPECT_EQ(FunruralLayouts::DescricaoFormaContribuicao(0),
        QStringLiteral("Incidência sobre Receita de Comercialização"));
    EXPECT_EQ(FunruralLayouts::DescricaoFormaContribuicao(1),
        QStringLiteral("Incidência sobre Folha de Pagamento"));
    EXPECT_EQ(FunruralLayouts::DescricaoFormaContribuicao(2), QStringLiteral("<Todas>"));
}

// Notes that withheld in every way the report knows, printed and read back:
// each line shows what its note's lines or its share of its settlement
// withheld, and the analytic report, the synthetic one and the summary come
// to the same total. Amounts of a line in reading order: base, INSS, GILRAT,
// SENAR and total (a rate shows only when it has two decimals).
struct ChargedCase
{
    const char* name;
    QStringList fixtures;
    QDate firstDay;
    QDate lastDay;
    double reportKind;
    std::vector<std::pair<const char*, QStringList>> lines; // label on the line, its amounts
    QStringList total;
    std::vector<std::pair<const char*, QStringList>> summary; // the summary's lines
};

void PrintTo(const ChargedCase& c, std::ostream* os) { *os << c.name; }

class ChargedNotes : public ::testing::TestWithParam<ChargedCase>
{
};

TEST_P(ChargedNotes, PrintWhatEachNoteWithheld)
{
    const ChargedCase& c = GetParam();
    StandIn db(c.fixtures);
    ReportParams p;
    p.firstDay = c.firstDay;
    p.lastDay = c.lastDay;
    p.reportKind = c.reportKind;
    ReportRun run(db, p);
    const QString text = printedText(*run.generate());
    using korvo::testing::amountsOnLinesWith;

    for (const auto& [label, amounts] : c.lines)
        EXPECT_EQ(
            amountsOnLinesWith(text, QString::fromLatin1(label)), QList<QStringList> { amounts })
            << label << "\n"
            << text.toStdString();

    EXPECT_EQ(amountsOnLinesWith(text, QStringLiteral("Total:")), QList<QStringList> { c.total });
    const qsizetype resumo = text.indexOf(QStringLiteral("\nResumo"));
    ASSERT_GE(resumo, 0) << text.toStdString();
    const QString summary = text.mid(resumo);
    for (const auto& [label, amounts] : c.summary)
        EXPECT_EQ(
            amountsOnLinesWith(summary, QString::fromLatin1(label)), QList<QStringList> { amounts })
            << label;
    // The summary's own sum line repeats the report's total (as does a
    // summary line that holds all of it).
    const auto whole = std::count_if(c.summary.begin(), c.summary.end(),
        [&](const auto& line) { return line.second.last() == c.total.last(); });
    EXPECT_EQ(korvo::testing::wholeCount(summary, c.total.last()), 1 + whole);
}

// Separate lines only, FUNRURAL split into lines, a payroll farmer's
// settlement without lines beside a SENAR line, a settlement over two notes
// without lines; March to June 2025.
const QStringList kChargedFixtures { "funrural_separate_lines", "funrural_split_lines",
    "funrural_payroll_settlement", "funrural_payroll_mixed", "funrural_settlement_without_lines" };
const QStringList kChargedTotal { "2.159.743,35", "23.098,89", "1.535,23", "4.787,10",
    "29.421,22" };
const std::vector<std::pair<const char*, QStringList>> kChargedSummary {
    { "Folha Pgto", { "624.515,00", "0,00", "0,00", "1.249,03", "1.249,03" } },
    { "Receita", { "1.535.228,35", "23.098,89", "1.535,23", "3.538,07", "28.172,19" } },
};

// Settlements shared among their notes: over two notes without lines (June),
// over two months (March and April), beside a note's own line (July), with
// returns over notes with lines, one of them with its own (August), and over
// notes without lines (September); March to September 2025.
const QStringList kSettledFixtures { "funrural_settlement_without_lines",
    "funrural_settlement_two_months", "funrural_settlement_mixed", "funrural_settlement_returns",
    "funrural_settlement_returns_without_lines" };
const QStringList kSettledTotal { "2.200.000,00", "26.200,00", "2.200,00", "4.600,00",
    "33.000,00" };

// Four rules of a settlement's shares (October 2025 to January 2026): a lined
// note keeps its line, not its products' share (October); a returned note
// takes no share (November); each share is rounded to the cent, note by note
// (December: thirds of 1,000.00), and so is each share of the returns
// (January: thirds of 100.00). The synthetic line rounds its rates once over
// the supplier's notes, so where shares fall off the cent its INSS, GILRAT and
// SENAR differ by cents from the sums of the analytic lines; its base and
// total do not.
const QStringList kSettlementRuleFixtures { "funrural_settlement_own_line",
    "funrural_settlement_returned_note", "funrural_settlement_shares_off_the_cent",
    "funrural_settlement_returns_off_the_cent" };
const QStringList kSettlementRuleTotal { "856.666,66", "10.180,01", "856,66", "1.813,32",
    "12.849,99" };
const QStringList kSettlementRuleSynthetic { "856.666,66", "10.179,99", "856,67", "1.813,33",
    "12.849,99" };
const QStringList kThirdsLine { "22.222,22", "266,67", "22,22", "44,44", "333,33" };
const QStringList kThirdsTotal { "66.666,66", "800,01", "66,66", "133,32", "999,99" };
const QStringList kThirdsSynthetic { "66.666,66", "799,99", "66,67", "133,33", "999,99" };
// Each third deducts 33,33 of the returns: 33.333,33 - 33,33 = 33.300,00.
const QStringList kReturnsThirdsLine { "33.300,00", "399,53", "33,30", "66,67", "499,50" };
const QStringList kReturnsThirdsTotal { "99.900,00", "1.198,59", "99,90", "200,01", "1.498,50" };
const QStringList kReturnsThirdsSynthetic { "99.900,00", "1.198,60", "99,90", "200,00",
    "1.498,50" };

INSTANTIATE_TEST_SUITE_P(Reports, ChargedNotes,
    ::testing::Values(
        ChargedCase { "analytic", kChargedFixtures, QDate(2025, 3, 1), QDate(2025, 6, 30), 0,
            {
                { "6201", { "253.257,51", "4.305,38", "253,26", "0,25", "633,14", "5.191,78" } },
                { "6301",
                    { "681.970,84", "11.593,50", "681,97", "0,25", "1.704,93", "13.980,40" } },
                { "6302", { "100.000,00", "1.200,01", "100,00", "200,00", "1.500,01" } },
                { "6501", { "250.000,00", "3.000,00", "250,00", "500,00", "3.750,00" } },
                { "6502", { "250.000,00", "3.000,00", "250,00", "500,00", "3.750,00" } },
                { "6401", { "562.040,00", "0,00", "0,00", "1.124,08", "1.124,08" } },
                { "6402", { "62.475,00", "0,00", "0,00", "124,95", "124,95" } },
            },
            kChargedTotal, kChargedSummary },
        ChargedCase { "synthetic", kChargedFixtures, QDate(2025, 3, 1), QDate(2025, 6, 30), 1,
            {
                { "00000104",
                    { "935.228,35", "15.898,88", "935,23", "0,25", "2.338,07", "19.172,18" } },
                { "00000101", { "600.000,00", "7.200,01", "600,00", "1.200,00", "9.000,01" } },
                { "00000102", { "624.515,00", "0,00", "0,00", "1.249,03", "1.249,03" } },
            },
            kChargedTotal, kChargedSummary },
        ChargedCase { "settlements_analytic", kSettledFixtures, QDate(2025, 3, 1),
            QDate(2025, 9, 30), 0,
            {
                { "6501", { "250.000,00", "3.000,00", "250,00", "500,00", "3.750,00" } },
                { "6502", { "250.000,00", "3.000,00", "250,00", "500,00", "3.750,00" } },
                { "6601", { "300.000,00", "3.600,00", "300,00", "600,00", "4.500,00" } },
                { "6602", { "200.000,00", "2.400,00", "200,00", "400,00", "3.000,00" } },
                { "6701", { "100.000,00", "1.200,00", "100,00", "200,00", "1.500,00" } },
                { "6702", { "300.000,00", "3.600,00", "300,00", "600,00", "4.500,00" } },
                { "6801", { "90.000,00", "1.060,00", "90,00", "200,00", "1.350,00" } },
                { "6802", { "260.000,00", "3.040,00", "260,00", "600,00", "3.900,00" } },
                { "6901", { "270.000,00", "3.180,00", "270,00", "600,00", "4.050,00" } },
                { "6902", { "180.000,00", "2.120,00", "180,00", "400,00", "2.700,00" } },
            },
            kSettledTotal, { { "Receita", kSettledTotal } } },
        ChargedCase { "settlements_synthetic", kSettledFixtures, QDate(2025, 3, 1),
            QDate(2025, 9, 30), 1, { { "00000101", kSettledTotal } }, kSettledTotal,
            { { "Receita", kSettledTotal } } },
        ChargedCase { "settlement_rules_analytic", kSettlementRuleFixtures, QDate(2025, 10, 1),
            QDate(2025, 12, 31), 0,
            {
                { "7001", { "100.000,00", "1.200,00", "100,00", "200,00", "1.500,00" } },
                { "7002", { "240.000,00", "2.880,00", "240,00", "480,00", "3.600,00" } },
                { "7101", { "270.000,00", "3.180,00", "270,00", "600,00", "4.050,00" } },
                { "7102", { "180.000,00", "2.120,00", "180,00", "400,00", "2.700,00" } },
                { "7201", kThirdsLine },
                { "7202", kThirdsLine },
                { "7203", kThirdsLine },
            },
            kSettlementRuleTotal, { { "Receita", kSettlementRuleTotal } } },
        ChargedCase { "settlement_rules_synthetic", kSettlementRuleFixtures, QDate(2025, 10, 1),
            QDate(2025, 12, 31), 1, { { "00000101", kSettlementRuleSynthetic } },
            kSettlementRuleSynthetic, { { "Receita", kSettlementRuleSynthetic } } },
        ChargedCase { "shares_off_the_cent_analytic", kSettlementRuleFixtures, QDate(2025, 12, 1),
            QDate(2025, 12, 31), 0,
            { { "7201", kThirdsLine }, { "7202", kThirdsLine }, { "7203", kThirdsLine } },
            kThirdsTotal, { { "Receita", kThirdsTotal } } },
        ChargedCase { "shares_off_the_cent_synthetic", kSettlementRuleFixtures, QDate(2025, 12, 1),
            QDate(2025, 12, 31), 1, { { "00000101", kThirdsSynthetic } }, kThirdsSynthetic,
            { { "Receita", kThirdsSynthetic } } },
        ChargedCase { "returns_share_off_the_cent_analytic", kSettlementRuleFixtures,
            QDate(2026, 1, 1), QDate(2026, 1, 31), 0,
            { { "7301", kReturnsThirdsLine }, { "7302", kReturnsThirdsLine },
                { "7303", kReturnsThirdsLine } },
            kReturnsThirdsTotal, { { "Receita", kReturnsThirdsTotal } } },
        ChargedCase { "returns_share_off_the_cent_synthetic", kSettlementRuleFixtures,
            QDate(2026, 1, 1), QDate(2026, 1, 31), 1, { { "00000101", kReturnsThirdsSynthetic } },
            kReturnsThirdsSynthetic, { { "Receita", kReturnsThirdsSynthetic } } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
