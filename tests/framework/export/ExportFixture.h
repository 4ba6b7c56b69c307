/*
 * Gives an export test known rows, a report over them and replacements for whatever would leave
 * the process, so that files, questions and errors can be compared exactly. SetUp fills the table,
 * opens the query, builds the report on a pipeline over that query and then installs the launcher
 * and the exception handler. Both are application-wide, so TearDown takes them out again. A
 * derived fixture that overrides SetUp has to call this one first. Tests queue answers in the
 * scripted boxes before an export and afterwards compare the shown texts, the routed errors and
 * the folder.
 */
#pragma once
// What the export tests share: the data module on a fresh stand-in database
// with a small table of every column type the export tells apart, a query
// over it on "Data_Base", a one-page report of the same rows, a folder for
// the files, scripted message boxes, the module's exception handler and a
// spreadsheet launcher that records (or refuses) what it is asked to open.

#include "data/ModuleSession.h"
#include "platform/db/query.h"
#include "platform/report/layout_builders.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/xlsx/spreadsheet_launcher.h"
#include "tests/framework/FrameworkDb.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace export_test {

using platform::runtime::MsgButton;

// Both slots record the request before they throw, so a test also sees attempts that failed. With
// neither flag set, both succeed.
struct RecordingLauncher : platform::xlsx::SpreadsheetLauncher
{
    bool failExcel = false;
    bool failOffice = false;
    QStringList excel;
    QStringList office;

    void openInExcel(const QString& file) override
    {
        excel << file;
        if (failExcel)
            throw platform::runtime::Exception(QStringLiteral("sem Excel"));
    }
    void loadComponentFromURL(const QString& url) override
    {
        office << url;
        if (failOffice)
            throw platform::runtime::Exception(QStringLiteral("sem OpenOffice"));
    }
};

inline const QString kTitulo = QStringLiteral("Conferência de Exportação");

class ExportFixture : public ::testing::Test
{
protected:
    // Declared first, so the database exists before the query takes the module session and is
    // destroyed after it. The pipeline refers to the query and follows it for the same reason.
    framework_test::FrameworkDb db;
    platform::db::Query query { korvo::data::moduleSession() };
    platform::report::Report report;
    platform::report::QueryPipeline pipeline { query };
    korvo::testing::ScratchFolder dir;
    platform::runtime::ScriptedMessageBoxes boxes;
    RecordingLauncher launcher;
    platform::xlsx::SpreadsheetLauncher* previousLauncher = nullptr;
    // Messages of exceptions that reached the application's handler. An empty list shows that
    // nothing got past the code under test that way.
    QStringList routed;

    // VALOR (REAL), QUANTIDADE (INTEGER), EMISSAO (DATE), DESCRICAO (text):
    // a full row, a row of nulls, and a row with a time of day and a text
    // that reads as a number.
    void SetUp() override
    {
        using platform::runtime::dateTimeToSerial;
        db.db.exec(QStringLiteral("CREATE TABLE KORVO.EXPORTACAO_TESTE (ORDEM INTEGER, VALOR REAL, "
                                  "QUANTIDADE INTEGER, EMISSAO DATE, DESCRICAO VARCHAR2(60))"));
        // Dates are stored as day numbers with the time as a fraction: 10:30 adds 10.5 / 24 =
        // 0.4375.
        const double novembro = dateTimeToSerial(QDateTime(QDate(2026, 11, 30), QTime(0, 0)));
        const double dezembro = dateTimeToSerial(QDateTime(QDate(2026, 12, 1), QTime(10, 30)));
        // Ten fixed decimals keep the time of day. With six significant digits 46357.4375 would
        // become 46357.4, which is 09:36 instead of 10:30.
        db.db.exec(QStringLiteral("INSERT INTO KORVO.EXPORTACAO_TESTE VALUES "
                                  "(1, 1234.5, 7, %1, 'Boi gordo'), "
                                  "(2, NULL, NULL, NULL, NULL), "
                                  "(3, -0.25, 0, %2, '123')")
                       .arg(novembro, 0, 'f', 10)
                       .arg(dezembro, 0, 'f', 10));
        // The order is fixed, so row n of the table is row n under the header in a workbook. ORDEM
        // is not selected, which leaves four fields. The ordering stands on a line of its own
        // because one test replaces the last line with a filter.
        query.setSql(QStringList { QStringLiteral("SELECT VALOR, QUANTIDADE, EMISSAO, DESCRICAO"),
            QStringLiteral("  FROM KORVO.EXPORTACAO_TESTE"), QStringLiteral(" ORDER BY ORDEM") });
        query.open();

        using namespace platform::report::build;
        report.setDocumentName(kTitulo);
        report.setPipeline(&pipeline);
        report.title().setHeight(12);
        label(report.title(), kTitulo, 0, 0, 150, 8, arial(14, true));
        report.detail().setHeight(6);
        // The report prints two of the four fields. The format on VALOR is what makes 1234.5
        // appear as "1.234,50" in a PDF.
        field(report.detail(), QStringLiteral("DESCRICAO"), 0, 0, 60, 5, arial(9));
        field(report.detail(), QStringLiteral("VALOR"), 70, 0, 40, 5, arial(9),
            platform::report::Alignment::Right, QStringLiteral("#,##0.00"));

        // The earlier launcher is kept so that TearDown can put it back, even when a test has set
        // another one in between.
        previousLauncher = platform::xlsx::setSpreadsheetLauncher(&launcher);
        // The handler captures this, so it must be removed before the fixture is destroyed.
        platform::runtime::Application::instance().setExceptionHandler(
            [this](QObject*, const std::exception& e) { routed << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        platform::runtime::Application::instance().setExceptionHandler(nullptr);
        platform::xlsx::setSpreadsheetLauncher(previousLauncher);
    }

    QString path(const QString& name) const { return dir.path(name); }
    QStringList folder() const { return dir.files(); }
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        korvo::testing::ScratchFolder::write(file, bytes);
    }
    static QByteArray contents(const QString& file)
    {
        return korvo::testing::ScratchFolder::read(file);
    }
    // The box texts in the order shown, so one comparison checks both which messages appeared and
    // their sequence.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes.shown())
            texts << box.text;
        return texts;
    }
};

// The wording is compared character by character, including the blank before the line break and
// the break itself.
inline const QString kConcluidoTitulo = QStringLiteral(".:: Processo Concluído ::.");
inline const QString kConcluido
    = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
inline const QString kSobrescrever
    = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
inline const QString kErroGerar
    = QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se "
                     "esta instalado o programa: Office ou OpenOffice.");
inline const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");
inline const QString kAdvertenciaTitulo = QStringLiteral(".:: Advertência ::.");
inline const QString kAdvertencia
    = QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                     "Verifique se algum destes softwares estão instalado!");

} // namespace export_test
