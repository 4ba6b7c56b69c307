// The export operations of the base report form, on the real stand-in
// database: workbooks read back with openpyxl, PDFs with pdftotext, and the
// messages and questions of each path.
#include "tests/framework/export/ExportFixture.h"

#include "framework/TF_Print_Form5.h"
#include "framework/export/ReportExporter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/XlsxContents.h"

#include <QGuiApplication>

#include <functional>

using framework::ReportExporter;
using korvo::testing::readXlsx;
using korvo::testing::sheetNames;
using korvo::testing::XlsxSheet;
using platform::runtime::MsgButton;
using platform::runtime::MsgDlgType;

namespace export_test {
namespace {

    // The workbook of exportar_excel2 has these two sheets, the second of them empty;
    // exportar_excel writes a single sheet.
    const QStringList kSheets { QStringLiteral("Relatório"), QStringLiteral("Sheet2") };

    class ExportarExcel2Test : public ExportFixture
    {
    protected:
        TF_Print_Form5 form;
    };

    TEST_F(ExportarExcel2Test, CellsFollowTheFieldTypesUnderTheDisplayNames)
    {
        // Just this field gets a display name, so the header shows both cases: the display name
        // where one was set, and the field name for the other three.
        query.fieldByName(QStringLiteral("VALOR")).setDisplayName(QStringLiteral("Valor (R$)"));
        boxes.answer(MsgButton::No); // no viewing
        form.exportar_excel2(query, path("dados.xlsx"));

        ASSERT_EQ(boxes.count(), 1);
        const auto& asked = boxes.shown()[0];
        EXPECT_EQ(asked.title, kConcluidoTitulo);
        EXPECT_EQ(asked.text, kConcluido);
        EXPECT_EQ(asked.buttons, QList<MsgButton>({ MsgButton::Yes, MsgButton::No }));
        EXPECT_TRUE(launcher.excel.isEmpty());
        EXPECT_TRUE(query.eof()) << "the query is left after its last record";

        const auto sheets = readXlsx(path("dados.xlsx"));
        // An ASSERT, because the next lines index both sheets.
        ASSERT_EQ(sheetNames(sheets), kSheets);
        EXPECT_TRUE(sheets[1].isEmpty());
        const XlsxSheet& s = sheets[0];
        // The header plus the three rows of the table.
        ASSERT_EQ(s.rows.size(), 4);
        QStringList header;
        for (int c = 0; c < 4; ++c) {
            // Cell types are "s" for text, "n" for a number, "d" for a date and "blank" for an
            // empty cell.
            EXPECT_EQ(s.at(0, c).type, "s");
            header << s.at(0, c).value.toString();
        }
        EXPECT_EQ(header, QStringList({ "Valor (R$)", "QUANTIDADE", "EMISSAO", "DESCRICAO" }));

        // float, integer, date, text
        EXPECT_EQ(s.at(1, 0).type, "n");
        EXPECT_DOUBLE_EQ(s.at(1, 0).value.toDouble(), 1234.5);
        EXPECT_EQ(s.at(1, 1).type, "n");
        EXPECT_EQ(s.at(1, 1).value.toInt(), 7);
        EXPECT_EQ(s.at(1, 2).type, "d");
        EXPECT_EQ(s.at(1, 2).value.toString(), "2026-11-30T00:00:00");
        // The stored time is midnight, so the format shows the date alone; the third row, with
        // 10:30, gets the format with hours.
        EXPECT_EQ(s.at(1, 2).format, "dd/mm/yyyy");
        EXPECT_EQ(s.at(1, 3).type, "s");
        EXPECT_EQ(s.at(1, 3).value.toString(), "Boi gordo");

        // Nulls: numbers 0, the date and the text blank.
        EXPECT_EQ(s.at(2, 0).type, "n");
        EXPECT_EQ(s.at(2, 0).value.toDouble(), 0);
        EXPECT_EQ(s.at(2, 1).type, "n");
        EXPECT_EQ(s.at(2, 1).value.toDouble(), 0);
        // A null written as day number 0 would show up as that 1899 date, so the cell has to stay
        // empty.
        EXPECT_EQ(s.at(2, 2).type, "blank") << "a null date is not 30/12/1899";
        EXPECT_EQ(s.at(2, 3).type, "blank");

        // A time of day is kept; a text column stays text even when it reads as a number.
        EXPECT_DOUBLE_EQ(s.at(3, 0).value.toDouble(), -0.25);
        EXPECT_EQ(s.at(3, 1).value.toInt(), 0);
        EXPECT_EQ(s.at(3, 2).value.toString(), "2026-12-01T10:30:00");
        EXPECT_EQ(s.at(3, 2).format, "dd/mm/yyyy hh:mm:ss");
        // The field type decides here, not the content. exportar_excel goes by the text and turns
        // the same "123" into a number.
        EXPECT_EQ(s.at(3, 3).type, "s");
        EXPECT_EQ(s.at(3, 3).value.toString(), "123");
        EXPECT_TRUE(routed.isEmpty());
    }

    TEST_F(ExportarExcel2Test, RepeatedExportsWriteTheSameSheets)
    {
        boxes.answer(MsgButton::No);
        form.exportar_excel2(query, path("a.xlsx"));
        boxes.answer(MsgButton::No);
        form.exportar_excel2(query, path("b.xlsx"));
        // The third export needs two answers in this order, first for replacing the file and then
        // for viewing it.
        boxes.answer(MsgButton::Yes); // replace a.xlsx
        boxes.answer(MsgButton::No);
        form.exportar_excel2(query, path("a.xlsx"));
        EXPECT_EQ(shownTexts(), QStringList({ kConcluido, kConcluido, kSobrescrever, kConcluido }));
        for (const QString& name : { QStringLiteral("a.xlsx"), QStringLiteral("b.xlsx") }) {
            const auto sheets = readXlsx(path(name));
            EXPECT_EQ(sheetNames(sheets), kSheets) << name.toStdString();
            ASSERT_EQ(sheets.size(), 2);
            // The first export leaves the query after its last record, so four rows in the later
            // files show that an export starts again from the first one.
            EXPECT_EQ(sheets[0].rows.size(), 4);
        }
        EXPECT_EQ(folder(), QStringList({ "a.xlsx", "b.xlsx" }));
    }

    TEST_F(ExportarExcel2Test, AFailureShowsOneMessageAndLeavesNoPartialFile)
    {
        // Excel holds at most 32,767 characters in a cell: the third row fails.
        db.db.exec(
            QStringLiteral("UPDATE KORVO.EXPORTACAO_TESTE SET DESCRICAO = '%1' WHERE ORDEM = 3")
                .arg(QString(40000, QLatin1Char('x'))));
        // Reopened so that the query reads the changed row.
        query.close();
        query.open();
        // By the time the third row fails, the user has already agreed to replace this file. It
        // must still hold its old bytes, and no temporary file may remain beside it.
        writeFile(path("rel.xlsx"), "planilha do usuário");
        boxes.answer(MsgButton::Yes); // replace it
        form.exportar_excel2(query, path("rel.xlsx"));
        EXPECT_EQ(shownTexts(), QStringList({ kSobrescrever, kErroGerar }));
        EXPECT_EQ(boxes.shown().last().type, MsgDlgType::Information);
        EXPECT_EQ(contents(path("rel.xlsx")), "planilha do usuário");
        EXPECT_EQ(folder(), QStringList({ "rel.xlsx" }));

        boxes.clear();
        // The folder does not exist, so there is no file to ask about and the error is the one
        // message.
        form.exportar_excel2(query, path("nao/existe/rel.xlsx"));
        EXPECT_EQ(shownTexts(), QStringList({ kErroGerar }));

        boxes.clear();
        query.close(); // a closed query is no empty export
        form.exportar_excel2(query, path("fechada.xlsx"));
        EXPECT_EQ(shownTexts(), QStringList({ kErroGerar }));
        EXPECT_FALSE(QFile::exists(path("fechada.xlsx")));
        EXPECT_TRUE(routed.isEmpty()) << "the error goes no further than the message";
    }

    // Answering Yes to "visualizar": the Excel slot, then the OpenOffice one,
    // then only the warning.
    struct OpenCase
    {
        const char* name;
        bool failExcel;
        bool failOffice;
        // The OpenOffice slot is tried after Excel has failed, so this is 0 when Excel opens and 1
        // otherwise.
        int officeCalls;
        bool warning;
    };

    // ExportFixture already derives from ::testing::Test, so the parameter comes in through
    // WithParamInterface; TestWithParam would bring a second Test base.
    class AbrePlanilhaTest : public ExportFixture, public ::testing::WithParamInterface<OpenCase>
    {
    };

    TEST_P(AbrePlanilhaTest, TriesExcelThenOpenOfficeThenWarns)
    {
        const OpenCase c = GetParam();
        launcher.failExcel = c.failExcel;
        launcher.failOffice = c.failOffice;
        ReportExporter exporter;
        // Answers the question about viewing, which is what starts the launcher.
        boxes.answer(MsgButton::Yes);
        exporter.exportar_excel2(query, path("ver planilha.xlsx"));

        // Excel is asked once in every case, also when it refuses, because the launcher records
        // the call before it throws.
        EXPECT_EQ(launcher.excel, QStringList({ path("ver planilha.xlsx") }));
        EXPECT_EQ(launcher.office.size(), c.officeCalls);
        if (c.officeCalls) {
            EXPECT_EQ(launcher.office[0],
                QStringLiteral("file://") + dir.path() + QStringLiteral("/ver%20planilha.xlsx"));
        }
        if (c.warning) {
            // The first box is the question after the export and the second is the warning.
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(boxes.shown()[1].title, kAdvertenciaTitulo);
            EXPECT_EQ(boxes.shown()[1].text, kAdvertencia);
            EXPECT_EQ(boxes.shown()[1].type, MsgDlgType::Warning);
            EXPECT_EQ(boxes.shown()[1].buttons, QList<MsgButton>({ MsgButton::OK }));
        } else {
            EXPECT_EQ(boxes.count(), 1);
        }
        EXPECT_TRUE(routed.isEmpty());
    }

    INSTANTIATE_TEST_SUITE_P(Viewers, AbrePlanilhaTest,
        ::testing::Values(OpenCase { "ExcelOpens", false, false, 0, false },
            OpenCase { "OpenOfficeAfterExcelFails", true, false, 1, false },
            OpenCase { "BothFailOnlyWarning", true, true, 1, true }),
        [](const auto& info) { return std::string(info.param.name); });

    TEST_F(ExportFixture, WithNoSpreadsheetProgramOnTheMachineOnlyTheWarningIsShown)
    {
        // The real launchers, with nothing they could start on the PATH.
        platform::xlsx::setSpreadsheetLauncher(nullptr);
        QTemporaryDir empty;
        // Declared after the empty folder, so the old PATH is restored before the folder is
        // removed.
        korvo::testing::ScopedEnv pathVar("PATH", empty.path().toUtf8());
        ReportExporter exporter;
        // Called directly, for a file that was not even created: the failure to start a program
        // ends in the warning and not in an exception.
        EXPECT_NO_THROW(exporter.AbrePlanilha(path("nada.xlsx")));
        boxes.answer(MsgButton::Yes);
        exporter.exportar_excel2(query, path("real.xlsx"));
        // One warning from the direct call, then the question of the export and the warning that
        // follows its Yes.
        EXPECT_EQ(shownTexts(), QStringList({ kAdvertencia, kConcluido, kAdvertencia }));
        EXPECT_TRUE(routed.isEmpty());
    }

    struct UrlCase
    {
        const char* name;
        const char* file;
        const char* url;
    };

    class OpenOfficeUrlTest : public ::testing::TestWithParam<UrlCase>
    {
    };

    TEST_P(OpenOfficeUrlTest, IsFileSlashSlashSlashAndTheForwardSlashedPath)
    {
        EXPECT_EQ(ReportExporter::openOfficeUrl(QString::fromUtf8(GetParam().file)),
            QString::fromUtf8(GetParam().url));
    }

    // Backslashes become slashes and a drive letter gets one in front, while a Unix path already
    // starts with one, so both end up with three. Characters are escaped by their UTF-8 bytes: the
    // accented o is two bytes, %C3%B3. The hash must be %23, since a plain one would start a
    // fragment and cut the file name short.
    INSTANTIATE_TEST_SUITE_P(Paths, OpenOfficeUrlTest,
        ::testing::Values(
            UrlCase { "WindowsPath", "C:\\Dados\\rel.xlsx", "file:///C:/Dados/rel.xlsx" },
            UrlCase { "UnixPath", "/tmp/r.xlsx", "file:///tmp/r.xlsx" },
            UrlCase { "BlankHashAndAccent", "/tmp/relatório #1.xlsx",
                "file:///tmp/relat%C3%B3rio%20%231.xlsx" }),
        [](const auto& info) { return std::string(info.param.name); });

    class ExportarExcelTest : public ExportFixture
    {
    protected:
        TF_Print_Form5 form;
    };

    TEST_F(ExportarExcelTest, CellsFollowWhatTheTextReadsAsAndColumnsWiden)
    {
        // A column count of 0 stands for all fields.
        form.exportar_excel(query, path("excel.xlsx"), 0);
        EXPECT_EQ(shownTexts(), QStringList({ kSucesso }));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor is gone";
        const auto sheets = readXlsx(path("excel.xlsx"));
        ASSERT_EQ(sheets.size(), 1);
        const XlsxSheet& s = sheets[0];
        ASSERT_EQ(s.rows.size(), 4);
        EXPECT_EQ(s.at(0, 3).value.toString(), "DESCRICAO");
        EXPECT_DOUBLE_EQ(s.at(1, 0).value.toDouble(), 1234.5);
        EXPECT_EQ(s.at(1, 2).type, "d");
        EXPECT_EQ(s.at(1, 2).value.toString(), "2026-11-30T00:00:00");
        EXPECT_EQ(s.at(1, 3).type, "s");
        // A null number stays empty here, whereas exportar_excel2 writes 0 for it.
        EXPECT_EQ(s.at(2, 0).type, "blank");
        EXPECT_EQ(s.at(3, 3).type, "n") << "the text 123 reads as a number";
        EXPECT_EQ(s.at(3, 3).value.toInt(), 123);
        EXPECT_EQ(s.at(3, 2).value.toString(), "2026-12-01T10:30:00");
        // Widths: a header longer than the column gets its length + 3, a
        // value its length + 10; the file adds Excel's padding (< 1).
        auto widthOf = [&](const char* column) { return s.widths.value(column, -1); };
        EXPECT_FALSE(s.widths.contains("A")) << "VALOR and 1234,5 fit the default 8.43";
        EXPECT_GE(widthOf("B"), 13); // QUANTIDADE: 10 + 3
        EXPECT_LT(widthOf("B"), 14);
        // The date of the first row sets the width to 20. The date-time of the third row has 19
        // characters and does not widen the column again.
        EXPECT_GE(widthOf("C"), 20); // 30/11/2026: 10 + 10; the later date-time fits
        EXPECT_LT(widthOf("C"), 21);
        EXPECT_GE(widthOf("D"), 12); // DESCRICAO: 9 + 3; Boi gordo fits then
        EXPECT_LT(widthOf("D"), 13);
        EXPECT_TRUE(routed.isEmpty());
    }

    struct ColumnsCase
    {
        const char* name;
        int asked;
        int written;
    };

    class ExportarExcelColumnsTest : public ExportFixture,
                                     public ::testing::WithParamInterface<ColumnsCase>
    {
    };

    TEST_P(ExportarExcelColumnsTest, WritesTheAskedColumnsNeverMoreThanTheQueryHas)
    {
        // The count is passed on as asked, even when it is larger than the number of fields.
        ReportExporter().exportar_excel(query, path("colunas.xlsx"), GetParam().asked);
        const auto sheets = readXlsx(path("colunas.xlsx"));
        ASSERT_EQ(sheets.size(), 1);
        // Ends up as the position of the last header cell that is filled. Looking at ten columns,
        // more than the four fields, would reveal surplus ones.
        int used = 0;
        for (int c = 0; c < 10; ++c)
            if (sheets[0].at(0, c).type != "blank")
                used = c + 1;
        EXPECT_EQ(used, GetParam().written);
        EXPECT_EQ(shownTexts(), QStringList({ kSucesso }));
    }

    INSTANTIATE_TEST_SUITE_P(Counts, ExportarExcelColumnsTest,
        ::testing::Values(ColumnsCase { "ZeroMeansAll", 0, 4 }, ColumnsCase { "Two", 2, 2 },
            ColumnsCase { "MoreThanTheFields", 99, 4 }),
        [](const auto& info) { return std::string(info.param.name); });

    TEST_F(ExportarExcelTest, AnEmptyQueryGivesNoHeaderRow)
    {
        query.close();
        // Replaces the ordering line of the fixture's statement. The rows are numbered 1 to 3, so
        // none matches and the query opens empty.
        query.sql().last() = QStringLiteral(" WHERE ORDEM < 0");
        query.open();
        form.exportar_excel(query, path("vazio.xlsx"), 0);
        const auto sheets = readXlsx(path("vazio.xlsx"));
        ASSERT_EQ(sheets.size(), 1);
        // Without a record even the header is left out, yet the export counts as done and shows
        // the success message.
        EXPECT_TRUE(sheets[0].isEmpty());
        EXPECT_EQ(shownTexts(), QStringList({ kSucesso }));
    }

    // Every export asks before it replaces a file, and No leaves it as it was.
    struct OverwriteCase
    {
        const char* name;
        const char* file;
        QByteArray written; // how the new file starts
        // One signature for three different exports; a case uses the query or the report and
        // ignores the other.
        std::function<void(
            TF_Print_Form5&, platform::db::Query&, platform::report::Report&, const QString&)>
            run;
        QStringList afterYes; // the boxes that follow Yes
    };

    class OverwriteTest : public ExportFixture, public ::testing::WithParamInterface<OverwriteCase>
    {
    protected:
        TF_Print_Form5 form;
        void exportTo(const QString& file) { GetParam().run(form, query, report, file); }
    };

    TEST_P(OverwriteTest, AsksBeforeReplacingAndNoLeavesTheFile)
    {
        const QString file = path(GetParam().file);
        writeFile(file, "arquivo do usuário");
        // Only the No is queued, so the single box checked below is the question about replacing.
        boxes.answer(MsgButton::No);
        exportTo(file);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].text, kSobrescrever);
        EXPECT_EQ(boxes.shown()[0].type, MsgDlgType::Warning);
        EXPECT_EQ(boxes.shown()[0].buttons, QList<MsgButton>({ MsgButton::Yes, MsgButton::No }));
        EXPECT_EQ(contents(file), "arquivo do usuário");
        // A finished exportar_excel2 leaves the query at its end, so a query still on a record
        // shows that the refusal came before the rows were read.
        EXPECT_FALSE(query.eof()) << "nothing was read";

        boxes.clear();
        boxes.answer(MsgButton::Yes);
        // Of the three exports, just exportar_excel2 asks about viewing; the other two close with
        // the success message, as afterYes states.
        boxes.answer(MsgButton::No); // not viewing the workbook
        exportTo(file);
        EXPECT_EQ(shownTexts(), QStringList { kSobrescrever } + GetParam().afterYes);
        // A workbook is a zip archive and starts with "PK", a PDF with "%PDF", so the first bytes
        // show that the user's text was really replaced.
        EXPECT_TRUE(contents(file).startsWith(GetParam().written));
        // No temporary file may be left beside the result.
        EXPECT_EQ(folder(), QStringList({ QString::fromUtf8(GetParam().file) }));
    }

    INSTANTIATE_TEST_SUITE_P(Exports, OverwriteTest,
        ::testing::Values(OverwriteCase { "ExportarExcel2", "rel.xlsx", "PK",
                              [](TF_Print_Form5& form, auto& rows, auto&, const QString& file) {
                                  form.exportar_excel2(rows, file);
                              },
                              { kConcluido } },
            OverwriteCase { "ExportarExcel", "rel.xlsx", "PK",
                [](TF_Print_Form5& form, auto& rows, auto&, const QString& file) {
                    form.exportar_excel(rows, file, 0);
                },
                { kSucesso } },
            OverwriteCase { "ExportarPdf", "rel.pdf", "%PDF",
                [](TF_Print_Form5& form, auto&, auto& layout, const QString& file) {
                    form.exportar_pdf(layout, file);
                },
                { kSucesso } }),
        [](const auto& info) { return std::string(info.param.name); });

    TEST_F(ExportarExcelTest, AWriteErrorReachesTheCallerWithTheCursorBack)
    {
        // Unlike exportar_excel2, which turns a failure into a message, this export lets the
        // exception through and shows no box. Callers have to handle it.
        EXPECT_THROW(form.exportar_excel(query, path("falta/x.xlsx"), 0), std::exception);
        // The busy cursor must also be taken back when an exception leaves the export, or the
        // whole application would keep showing it.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        query.close();
        EXPECT_THROW(form.exportar_excel(query, path("fechada.xlsx"), 0), std::exception);
        EXPECT_TRUE(folder().isEmpty());
        EXPECT_TRUE(boxes.shown().isEmpty());
    }

    class ExportarPdfTest : public ExportFixture
    {
    protected:
        TF_Print_Form5 form;
    };

    TEST_F(ExportarPdfTest, PrintsTheReportIntoTheFile)
    {
        form.exportar_pdf(report, path("rel.pdf"));
        EXPECT_EQ(shownTexts(), QStringList({ kSucesso }));
        const QString text = korvo::testing::pdfText(path("rel.pdf"));
        EXPECT_TRUE(text.contains(kTitulo)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Boi gordo")));
        // 1234.5 in the layout's number format, with the comma locale.
        EXPECT_TRUE(text.contains(QStringLiteral("1.234,50")));
        // The export leaves the report set to the PDF device and to this file, so whoever uses the
        // same report next finds those settings.
        EXPECT_EQ(report.deviceType(), platform::report::Report::pdfDevice());
        EXPECT_EQ(report.outputFileName(), path("rel.pdf"));
        EXPECT_EQ(folder(), QStringList({ "rel.pdf" }));
    }

    TEST_F(ExportarPdfTest, AFailedReportLeavesTheExistingFileAndReachesTheCaller)
    {
        writeFile(path("rel.pdf"), "pdf do usuário");
        // Makes the report fail after the question has been answered with Yes, which is when the
        // existing file is at risk.
        report.setBeforePrint(
            [] { throw platform::runtime::Exception(QStringLiteral("falha no relatório")); });
        boxes.answer(MsgButton::Yes);
        EXPECT_THROW(form.exportar_pdf(report, path("rel.pdf")), platform::runtime::Exception);
        EXPECT_EQ(contents(path("rel.pdf")), "pdf do usuário");
        EXPECT_EQ(folder(), QStringList({ "rel.pdf" }));
        // Even after a failure the report names the file that was asked for, not a temporary one.
        EXPECT_EQ(report.outputFileName(), path("rel.pdf"));
        EXPECT_EQ(shownTexts(), QStringList({ kSobrescrever }));
    }

    // A disk that fills up while the PDF is written (files limited to 4 KB):
    // the error reaches the caller, no success is announced, and nothing
    // takes the file's name (the user's earlier file stays as it was).
    TEST_F(ExportarPdfTest, AFullDiskIsAnErrorNotASuccess)
    {
        const QString target = path("rel.pdf");
        // Both rounds use the same name, so the target is removed first and written again just for
        // the second one.
        for (const bool existing : { false, true }) {
            SCOPED_TRACE(existing ? "a file was there" : "no file was there");
            QFile::remove(target);
            if (existing)
                writeFile(target, "pdf do usuário");
            const auto full = korvo::testing::runWithFileSizeLimit(4 * 1024, [&] {
                boxes.answer(MsgButton::Yes);
                std::string error;
                // The exception is held back so that the boxes can be checked first. It is thrown
                // again afterwards, which hands its message to the code outside the limit.
                try {
                    form.exportar_pdf(report, target);
                } catch (const std::exception& e) {
                    error = e.what();
                }
                // Without an earlier file there is no question, so no box at all may appear; with
                // one, the question about replacing is the only box.
                EXPECT_EQ(shownTexts(), existing ? QStringList { kSobrescrever } : QStringList());
                if (!error.empty())
                    throw std::runtime_error(error);
            });
            EXPECT_TRUE(full.threw());
            // Checks that failed inside the limited run are reported through this flag, so it has
            // to be tested here as well.
            EXPECT_FALSE(full.checksFailed);
            // rfind with position 0 matches at the start only. The message must begin with this
            // text and the path, and whatever follows is left open.
            EXPECT_EQ(
                full.message.rfind("Não foi possível gravar o arquivo " + target.toStdString(), 0),
                0u)
                << full.message;
            if (existing)
                EXPECT_EQ(contents(target), "pdf do usuário");
            else
                EXPECT_FALSE(QFile::exists(target));
            // Checks the rest of the folder too, so a half-written temporary file would be
            // noticed.
            EXPECT_EQ(folder(), existing ? QStringList({ "rel.pdf" }) : QStringList());
        }
    }

} // namespace
} // namespace export_test
