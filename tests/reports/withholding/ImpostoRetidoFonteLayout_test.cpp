// The two withholding layouts generated over Q_Relatorio on the stand-in:
// the page model's texts, and the PDF read back with pdftotext.

#include "WithholdingStandIn.h"
#include "tests/support/PdfText.h"
#include "tests/support/WholeFigures.h"
#include "tests/support/WordsInBoxes.h"

#include "reports/withholding/ImpostoRetidoFonteLayout.h"
#include "reports/withholding/ImpostoRetidoFonteSql.h"

#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/pdf_device.h"
#include "platform/report/query_pipeline.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace withholding_test;
using platform::db::Query;
using platform::report::Document;
using platform::report::ItemKind;
using platform::report::QueryPipeline;
using platform::runtime::ValueKind;
using Tipo = ImpostoRetidoFonteLayout::Tipo;

namespace {

struct Generated
{
    std::unique_ptr<Document> document;
    QStringList texts; // every page, in display-list order
};

// Q_Relatorio as the form opens it for the layout.
void openRelatorio(Query& q, Tipo tipo, ReportParams p)
{
    q.setSql(ImpostoRetidoFonteSql::relatorio());
    for (const QString& field : ImpostoRetidoFonteSql::dateFields())
        q.setFieldTypeHint(field, ValueKind::Date);
    p.monthTotals = tipo == Tipo::QuebraMes ? 1 : 0;
    bindReportParams(q, p);
    q.open();
}

Generated generate(StandIn& db, Tipo tipo, ReportParams p)
{
    Query q(db.database());
    openRelatorio(q, tipo, p);
    QueryPipeline pipeline(q);
    ImpostoRetidoFonteLayout layout(tipo);
    layout.setPipeline(&pipeline);
    layout.LbEmpresa->setText(QStringLiteral(" 00 - < Todas >"));
    layout.LbTipoImposto->setText(QStringLiteral("0 - < Todos >"));
    layout.LbPeriodo->setText(QStringLiteral("01/01/2024 à 29/02/2024 Baseado na Data de Entrada"));
    layout.CheckBox->setChecked(tipo == Tipo::QuebraMes);
    Generated g;
    g.document = layout.report().generate();
    for (int i = 0; i < g.document->pageCount(); ++i)
        g.texts += g.document->texts(i);
    return g;
}

// Index of the first place where `run` occurs as consecutive texts at or
// after `from`; -1 when it does not.
qsizetype find(const QStringList& texts, const QStringList& run, qsizetype from = 0)
{
    for (qsizetype i = from; i + run.size() <= texts.size(); ++i) {
        bool all = true;
        for (qsizetype k = 0; k < run.size() && all; ++k)
            all = texts[i + k] == run[k];
        if (all)
            return i;
    }
    return -1;
}

// The runs must appear in this order.
void expectInOrder(const QStringList& texts, const std::vector<QStringList>& runs)
{
    qsizetype at = 0;
    for (const QStringList& run : runs) {
        const qsizetype found = find(texts, run, at);
        ASSERT_GE(found, 0) << "missing after position " << at << ": "
                            << run.join(" | ").toStdString()
                            << "\nin: " << texts.join(" | ").toStdString();
        at = found + run.size();
    }
}

class Layouts : public ReadOnlySuite
{
};

TEST_F(Layouts, PlainReportGroupsSubtotalsAndGrandTotal)
{
    const auto g = generate(*db, Tipo::Simples, period("01/01/2024", "29/02/2024"));
    ASSERT_EQ(g.document->pageCount(), 1);
    expectInOrder(g.texts,
        {
            { "Relação Impostos Retido na Fonte " },
            { "Empresa:" },
            { "Tipo Imposto:" },
            { "Período:" },
            { " 00 - < Todas >", "0 - < Todos >",
                "01/01/2024 à 29/02/2024 Baseado na Data de Entrada" },
            { "Totalizar por Mês/Ano" },
            { "Imposto:", "IRRF" },
            { "Empresa:", " 01 - KORVO ALIMENTOS S/A" },
            { "No Nota", "Data", "Fornecedor", "Retenção", "Vencimento Título", "Base Cálculo",
                "Valor Imposto" },
            { "10", "10/01/2024", "12345678000190 - SERVICOS ABC LTDA", "1708",
                "25/01/2024, 25/02/2024", "10.000,00", "150,00" },
            { "16", "11/01/2024", "12345678000190 - SERVICOS ABC LTDA", "1708", "", "500,00",
                "7,50" },
            { "11", "15/02/2024" },
            // Entered on the end date at 10:00.
            { "18", "29/02/2024 10:00:00" },
            { "SubTotal Retenção", "1708", "12.800,00", "192,00" },
            { "Empresa:", " 05 - ACME" },
            { "No Nota" },
            { "14", "12/01/2024", "98765432000110 - TRANSPORTES XYZ LTDA", "", "", "1.000,00",
                "15,00" },
            // The line without a code forms a group whose code is empty.
            { "SubTotal Retenção", "", "1.000,00", "15,00" },
            { "Total Imposto", "13.800,00", "207,00" },
            { "Imposto:", "CSRF" },
            { "SubTotal Retenção", "5952", "10.000,00", "465,00" },
            { "Total Imposto", "10.000,00", "465,00" },
            { "Total Geral", "23.800,00", "672,00" },
            { "Korvo - Sistemas Corporativos", "Usuário:", "KORVO", "Emissão:" },
            { "Página 1 de 1" },
        });
    EXPECT_EQ(g.texts.count(QStringLiteral("Imposto:")), 2);
    EXPECT_EQ(g.texts.count(QStringLiteral("SubTotal Retenção")), 3);
    EXPECT_FALSE(g.texts.contains(QStringLiteral("Mês/Ano:")));
    EXPECT_FALSE(g.texts.contains(QStringLiteral("SubTotal Mês")));
}

TEST_F(Layouts, MonthReportSubtotalsRetentionWithinEachMonth)
{
    const auto g = generate(*db, Tipo::QuebraMes, period("01/01/2024", "29/02/2024"));
    expectInOrder(g.texts,
        {
            { "Imposto:", "IRRF" },
            { "Empresa:", " 01 - KORVO ALIMENTOS S/A" },
            { "Mês/Ano:", "JANEIRO  / 2024" },
            { "No Nota", "Data", "Fornecedor" },
            { "10", "10/01/2024" },
            { "16", "11/01/2024" },
            { "SubTotal Retenção", "1708", "10.500,00", "157,50" },
            { "SubTotal Mês", "JANEIRO  / 2024", "10.500,00", "157,50" },
            { "Mês/Ano:", "FEVEREIRO/ 2024" },
            { "No Nota" },
            { "11", "15/02/2024" },
            { "18", "29/02/2024 10:00:00" },
            { "SubTotal Retenção", "1708", "2.300,00", "34,50" },
            { "SubTotal Mês", "FEVEREIRO/ 2024", "2.300,00", "34,50" },
            { "Empresa:", " 05 - ACME" },
            { "Mês/Ano:", "JANEIRO  / 2024" },
            { "SubTotal Retenção", "", "1.000,00", "15,00" },
            { "SubTotal Mês", "JANEIRO  / 2024", "1.000,00", "15,00" },
            { "Total Imposto", "13.800,00", "207,00" },
            { "Imposto:", "CSRF" },
            { "SubTotal Mês", "JANEIRO  / 2024", "10.000,00", "465,00" },
            { "Total Imposto", "10.000,00", "465,00" },
            { "Total Geral", "23.800,00", "672,00" },
        });
    // The caption row stands under each month, not under the company.
    EXPECT_EQ(g.texts.count(QStringLiteral("No Nota")), 4);
    EXPECT_EQ(g.texts.count(QStringLiteral("SubTotal Mês")), 4);
}

TEST_F(Layouts, EmptyResultPrintsHeaderAndZeroTotal)
{
    ReportParams p = period("01/01/2024", "29/02/2024");
    p.company = 5;
    p.taxType = 21;
    for (Tipo tipo : { Tipo::Simples, Tipo::QuebraMes }) {
        const auto g = generate(*db, tipo, p);
        ASSERT_EQ(g.document->pageCount(), 1);
        expectInOrder(g.texts,
            { { "Relação Impostos Retido na Fonte " }, { "Total Geral", "0,00", "0,00" },
                { "Página 1 de 1" } });
        EXPECT_FALSE(g.texts.contains(QStringLiteral("Imposto:")));
        EXPECT_FALSE(g.texts.contains(QStringLiteral("No Nota")));
    }
}

TEST_F(Layouts, HeadingCheckBoxFollowsTheReport)
{
    for (Tipo tipo : { Tipo::Simples, Tipo::QuebraMes }) {
        const auto g = generate(*db, tipo, period("01/01/2024", "29/02/2024"));
        int boxes = 0;
        for (const auto& item : g.document->page(0).items()) {
            if (item.kind == ItemKind::CheckBox) {
                ++boxes;
                EXPECT_EQ(item.checked, tipo == Tipo::QuebraMes);
            }
        }
        EXPECT_EQ(boxes, 1);
    }
}

// Changes the data: a database of its own.
TEST(LayoutsData, NegativeBaseAndSharedTaxDescription)
{
    StandIn db;
    db.execRaw(QStringLiteral("UPDATE KORVO_MAT.TRIBUTACAO_ENTRADA SET BASE_CALCULO = -1234.56 "
                              "WHERE ID_TRIBUTACAO = 10161;"
                              // Type 19 is also described "IRRF" and sorts right before 20: both
                              // fall into one tax group.
                              "INSERT INTO KORVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, "
                              "RETENCAO_FONTE) VALUES (19, 'IRRF', 1);"
                              "UPDATE KORVO_MAT.TRIBUTACAO_ENTRADA SET CODIGO_TIPO_IMPOSTO = 19 "
                              "WHERE ID_TRIBUTACAO = 10111;"));
    ReportParams p = period("01/01/2024", "29/02/2024");
    p.company = 1;
    const auto g = generate(db, Tipo::Simples, p);
    expectInOrder(g.texts,
        {
            { "Imposto:", "IRRF" },
            // Type 19 first (N11), then type 20 under the same heading;
            // nothing breaks in between, not even the withholding code.
            { "11", "15/02/2024" },
            { "10", "10/01/2024" },
            { "16", "11/01/2024", "12345678000190 - SERVICOS ABC LTDA", "1708", "", "-1.234,56",
                "7,50" },
            { "18", "29/02/2024 10:00:00" },
            { "SubTotal Retenção", "1708", "11.065,44", "192,00" },
            { "Total Imposto", "11.065,44", "192,00" },
            { "Imposto:", "CSRF" },
            { "Total Geral", "21.065,44", "657,00" },
        });
    EXPECT_EQ(g.texts.count(QStringLiteral("Imposto:")), 2);
    EXPECT_EQ(g.texts.count(QStringLiteral("Total Imposto")), 2);
    EXPECT_EQ(g.texts.count(QStringLiteral("SubTotal Retenção")), 2);
}

TEST(LayoutsData, ManyPagesRepeatHeaderAndFooter)
{
    StandIn db;
    // 150 more notes of company 1 in January, one IRRF line each.
    db.execRaw(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
        "INSERT INTO KORVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, DATA_EMISSAO, "
        "DATA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SITUACAO) "
        "SELECT 5000 + i, 500 + i, julianday('2024-01-20') - 2415018.5, julianday('2024-01-20') - "
        "2415018.5, "
        "1, 201, 'N' FROM n;"
        "INSERT INTO KORVO_MAT.TRIBUTACAO_ENTRADA (ID_TRIBUTACAO, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, "
        "BASE_CALCULO, IMPOSTO_CREDITADO, ID_TIPO_RETENCAO_IRRF) "
        "SELECT 50000 + SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, 20, 100, 1.5, 1 "
        "FROM KORVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA > 5000;"));
    const auto g = generate(db, Tipo::Simples, period("01/01/2024", "29/02/2024"));
    const int pages = g.document->pageCount();
    ASSERT_GE(pages, 3);
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const QStringList t = g.document->texts(i);
        EXPECT_TRUE(t.contains(QStringLiteral("Relação Impostos Retido na Fonte ")));
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages)));
        // The last page's footer prints after the last row was read.
        EXPECT_GE(find(t, { QStringLiteral("Usuário:"), QStringLiteral("KORVO") }), 0);
    }
    expectInOrder(g.texts,
        { { "SubTotal Retenção", "1708", "27.800,00", "417,00" },
            { "Total Geral", "38.800,00", "897,00" } });
}

TEST_F(Layouts, MonthReportPdfText)
{
    const auto g = generate(*db, Tipo::QuebraMes, period("01/01/2024", "29/02/2024"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    ASSERT_TRUE(platform::report::PdfDevice::write(*g.document, pdf));
    QProcess pdftotext;
    pdftotext.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    ASSERT_EQ(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected : { "Relação Impostos Retido na Fonte", "FEVEREIRO/ 2024",
             "SubTotal Mês", "SubTotal Retenção", "Total Imposto", "Total Geral", "23.800,00",
             "672,00", "157,50", "Página 1 de 1" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("SubTotal Mês +JANEIRO / 2024"))), 3)
        << text.toStdString();
}

// pdftotext writes a run of blanks as one; the word boxes show that the
// month name is padded: the gap between "JANEIRO" and "/" is two blanks
// wide, the one between "/" and the year one blank.
TEST_F(Layouts, MonthNameIsPaddedInThePdf)
{
    const auto g = generate(*db, Tipo::QuebraMes, period("01/01/2024", "29/02/2024"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    ASSERT_TRUE(platform::report::PdfDevice::write(*g.document, pdf));
    const std::vector<korvo::testing::PdfWord> words = korvo::testing::pdfWords(pdf);
    int checked = 0;
    for (size_t i = 0; i + 2 < words.size(); ++i) {
        if (words[i].text != QStringLiteral("JANEIRO") || words[i + 1].text != QStringLiteral("/"))
            continue;
        const double twoBlanks = words[i + 1].xMin - words[i].xMax;
        const double oneBlank = words[i + 2].xMin - words[i + 1].xMax;
        EXPECT_NEAR(twoBlanks, 2 * oneBlank, 0.2 * oneBlank);
        ++checked;
    }
    EXPECT_EQ(checked, 6); // three January headers and their three subtotals
}

// A supplier whose tax number and name are far wider than the "Fornecedor"
// column, and an entry date with a time in the 13.5 mm "Data" column: in the
// PDF no word of a field reaches past its box, the date keeps the date, and
// what is cut off is not in the text layer.
struct LongTextCase
{
    const char* name;
    Tipo tipo;
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class LongTexts : public ::testing::TestWithParam<LongTextCase>
{
};

TEST_P(LongTexts, StayInTheirBoxesInThePdf)
{
    StandIn db({ QStringLiteral("withholding_long_texts") });
    const auto g = generate(db, GetParam().tipo, period("01/08/2024", "31/08/2024"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    const auto check = korvo::testing::writePdfAndCheckWordsInBoxes(*g.document, pdf);
    EXPECT_TRUE(check.overruns.isEmpty()) << check.overruns.join('\n').toStdString();
    EXPECT_GT(check.wordsChecked, 20);

    const QString text = korvo::testing::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("19/08/2024"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("15:54"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EX-000123456789012345678 - SEGURANÇA")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("EPP"))) << text.toStdString();
    // Nothing of the name lands in the code's column: the code stands alone.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\s1708\\s"))));
    for (const char* figure : { "4.000,00", "60,00", "10/09/2024" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(figure))) << figure;
}

INSTANTIATE_TEST_SUITE_P(Reports, LongTexts,
    ::testing::Values(
        LongTextCase { "plain", Tipo::Simples }, LongTextCase { "month_break", Tipo::QuebraMes }),
    [](const auto& info) { return std::string(info.param.name); });

// A large plant's services: amounts in the hundreds of millions per note and
// the billions for the period, wider than their columns. Every line's
// amounts and every subtotal (code, month, tax) print whole in the PDF, and
// "Total Geral" holds the sums of the lines.
class LargeAmounts : public ::testing::TestWithParam<LongTextCase>
{
};

TEST_P(LargeAmounts, PrintWholeAndAddUp)
{
    using korvo::testing::brMoney;
    using korvo::testing::toCents;
    StandIn db({ QStringLiteral("withholding_large_amounts") });
    const Tipo tipo = GetParam().tipo;
    const ReportParams p = period("01/10/2024", "30/11/2024");
    const auto g = generate(db, tipo, p);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    ASSERT_TRUE(platform::report::PdfDevice::write(*g.document, pdf));
    const QString text = korvo::testing::pdfText(pdf);

    // The lines as the statement gives them, with the keys of their groups
    // from the outermost in.
    QStringList groupFields = { "DESCRICAO_IMPOSTO", "CODIGO_EMPRESA" };
    if (tipo == Tipo::QuebraMes)
        groupFields << "ORDENACAO_QUEBRA";
    groupFields << "CODIGO_RETENCAO";
    struct Line
    {
        QStringList keys;
        std::int64_t base;
        std::int64_t imposto;
    };
    std::vector<Line> lines;
    Query q(db.database());
    openRelatorio(q, tipo, p);
    for (q.first(); !q.eof(); q.next()) {
        Line line;
        for (const QString& field : groupFields)
            line.keys << q.fieldByName(field).value().asString();
        line.base = toCents(q.fieldByName(QStringLiteral("BASE_CALCULO")).value().asFloat());
        line.imposto
            = toCents(q.fieldByName(QStringLiteral("IMPOSTO_CREDITADO")).value().asFloat());
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 7u);

    // What must print: each line's amounts and each footer's sums (every
    // group but the company's has a footer), "Total Geral" last.
    std::map<QString, int> expected;
    std::int64_t base = 0;
    std::int64_t imposto = 0;
    for (const Line& line : lines) {
        ++expected[brMoney(line.base)];
        ++expected[brMoney(line.imposto)];
        base += line.base;
        imposto += line.imposto;
    }
    ASSERT_GT(base, toCents(1e9)) << "the period passes a billion";
    ++expected[brMoney(base)];
    ++expected[brMoney(imposto)];
    for (qsizetype level = 0; level < groupFields.size(); ++level) {
        if (groupFields[level] == QLatin1String("CODIGO_EMPRESA"))
            continue;
        for (size_t from = 0; from < lines.size();) {
            const QStringList key = lines[from].keys.mid(0, level + 1);
            std::int64_t groupBase = 0;
            std::int64_t groupImposto = 0;
            size_t to = from;
            for (; to < lines.size() && lines[to].keys.mid(0, level + 1) == key; ++to) {
                groupBase += lines[to].base;
                groupImposto += lines[to].imposto;
            }
            ++expected[brMoney(groupBase)];
            ++expected[brMoney(groupImposto)];
            from = to;
        }
    }
    for (const auto& [figure, times] : expected)
        EXPECT_GE(korvo::testing::wholeCount(text, figure), times) << figure.toStdString();

    const auto total = korvo::testing::amountsOnLinesWith(text, QStringLiteral("Total Geral"));
    ASSERT_EQ(total.size(), 1) << text.toStdString();
    EXPECT_EQ(total.front(), QStringList({ brMoney(base), brMoney(imposto) }))
        << text.toStdString();
    // October's code 0588 in the month report: 103.597.825,00 + 147.526.225,00.
    if (tipo == Tipo::QuebraMes) {
        EXPECT_EQ(korvo::testing::wholeCount(text, QStringLiteral("251.124.050,00")), 1)
            << text.toStdString();
    }
    // The note number wider than its column prints whole.
    EXPECT_EQ(korvo::testing::wholeCount(text, QStringLiteral("2024100065")), 1);
}

INSTANTIATE_TEST_SUITE_P(Reports, LargeAmounts,
    ::testing::Values(
        LongTextCase { "plain", Tipo::Simples }, LongTextCase { "month_break", Tipo::QuebraMes }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
