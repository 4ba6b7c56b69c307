// The printed inconsistency list: the form's rows through the printer
// device (its dialog answered by the test) read back from the PDF.
#include "../FrameworkDb.h"
#include "tests/support/PdfText.h"

#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/preview/RelatorioInconsistencia.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/printer_device.h"

#include <QDateTime>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;
using platform::runtime::Value;

namespace {

using korvo::testing::pdfText;

// Prints the inconsistency list and reads its text back from the PDF, then checks page breaks on
// rows held in memory. The fixture fills the database, shifts its clock and answers the printer
// dialog with a temporary file, so a click on the form's print button runs from query to PDF
// without a user. The layout test needs neither database nor device: it generates the document and
// reads its pages directly. The dialog handler and the report runner are set through static calls,
// so they outlast a test unless TearDown clears them.
class RelatorioInconsistenciaTest : public ::testing::Test, protected framework_test::FrameworkDb
{
protected:
    QTemporaryDir dir;
    QString file;

    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        db.exec("select korvo_pkg_korvo_set_empresa(2)");
        const QDateTime target(QDate(2026, 3, 5), QTime(12, 0));
        // The offset is in days, hence the division by the milliseconds of one day: a run at noon
        // on 6 March 2026 gives -1.0. The period expected in the printout, 05/03/2026, depends on
        // it.
        platform::db::sqlite::setClockOffset(
            db.connection(), QDateTime::currentDateTime().msecsTo(target) / 86400000.0);
        QStringList words;
        for (int i = 1; i <= 60; ++i)
            words << QStringLiteral("erro%1").arg(i);
        const QString longText = words.join(QLatin1Char(' ')); // well past 250 characters
        // Neither insertion order (D3, D2, D1) nor key order (D3, D1, D2) matches the expected D1,
        // D2, D3, so the order check cannot pass by accident. The long text goes into the SQL
        // unescaped, which works because it holds just letters, digits and spaces.
        db.exec(("INSERT INTO KORVO_FIS.INCONSISTENCIA_PENDENTE "
                 "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES "
                 "(2, julianday('2026-03-06') - 2415018.5, 7, 'ACERTO', 'D3', 'curta'),"
                 "(2, julianday('2026-03-05') - 2415018.5, 9, 'NFE', 'D2', 'outra'),"
                 "(2, julianday('2026-03-05') - 2415018.5, 8, 'ACERTO', 'D1', '"
            + longText + "')")
                    .toUtf8()
                    .constData());
        db.exec("select korvo_fis_pkg_inconsistencia_contabil_grava_inconsistencia()");
        PrinterDevice::setDialogHandler([this](platform::report::PrintRequest& request) {
            // Printing to a file or an archive allowed, PDF the default type.
            EXPECT_TRUE(request.allowPrintToFile);
            EXPECT_TRUE(request.allowPrintToArchive);
            request.printer.setOutputFormat(QPrinter::PdfFormat);
            request.printer.setOutputFileName(file);
            return true;
        });
        RelatorioInconsistencia::install();
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must go before the fixture is destroyed.
        PrinterDevice::resetDialogHandler();
        TF_ProcessarContabilizacaoInconsistencia::setReportRunner({});
    }
};

TEST_F(RelatorioInconsistenciaTest, PrintButtonPrintsTheListWithHeaderRowsAndFooter)
{
    TF_ProcessarContabilizacaoInconsistencia list;
    // The middle of three rows: a cursor left at the first or last row after printing would show
    // in the final check.
    list.Q_Inconsistencia.setRecNo(2);
    list.B_ImprimeClick();
    const QString text = pdfText(file);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Empresa:\\s+AçãO LTDA"))))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("Período:\\s+05/03/2026 a 05/03/2026"))));
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Empresa\\s+Data\\s+Chave\\s+Espécie\\s+Documento\\s+Descrição"))));
    // By date, then kind; every word of the long text printed (the grid cuts it at 250).
    const int d1 = text.indexOf(QStringLiteral("D1")), d2 = text.indexOf(QStringLiteral("D2")),
              d3 = text.indexOf(QStringLiteral("D3"));
    // indexOf gives -1 for a missing text, which would still be less than d2; hence the separate
    // test of d1.
    EXPECT_TRUE(d1 >= 0 && d1 < d2 && d2 < d3);
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("2\\s+05/03/2026\\s+8\\s+ACERTO\\s+D1\\s+erro1 "))));
    // The word boundaries keep erro1 from being found inside erro10.
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\berro%1\\b").arg(i)))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("Korvo - Sistemas Corporativos - RB")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.: 1")));
    // The grid's current row is where the user left it.
    EXPECT_EQ(list.Q_Inconsistencia.recNo(), 2);
}

TEST(RelatorioInconsistenciaLayout, LongListBreaksPagesWithTheHeaderOnEach)
{
    MemoryPipeline rows(
        { "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO" });
    for (int i = 1; i <= 80; ++i)
        rows.addRow({ Value(2), Value::fromDate(QDate(2026, 3, 5)), Value(i), Value("NFE"),
            Value(QStringLiteral("DOC%1").arg(i)), Value(QStringLiteral("linha um\nlinha dois")) });
    RelatorioInconsistencia report(rows);
    report.sEmpresaContabil = [] { return QStringLiteral("EMPRESA X"); };
    const auto doc = report.Relatorio.generate();
    // With a single page the loop below would say nothing about the header being repeated.
    ASSERT_GT(doc->pageCount(), 1);
    for (int p = 0; p < doc->pageCount(); ++p) {
        const QStringList texts = doc->texts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("EMPRESA X"))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("-"))) << "the period shows a dash until set";
        EXPECT_TRUE(texts.contains(QStringLiteral("Pag.: %1").arg(p + 1)));
    }
    // Each two-line memo makes its line 2 x the text height, and rows never overlap.
    int found = 0;
    // The count matches whole text items, and each row supplies one, so 80 means no row was lost
    // or printed twice at a page break.
    for (int p = 0; p < doc->pageCount(); ++p)
        found += doc->texts(p).count(QStringLiteral("linha dois"));
    EXPECT_EQ(found, 80);
}

} // namespace
