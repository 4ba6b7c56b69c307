// The FUNRURAL check form driven offscreen on the stand-in: filters, the
// indicator and supplier dialogs, and the report run to the preview and to a
// PDF read back with pdftotext.

#include "FunruralStandIn.h"
#include "tests/support/WholeFigures.h"

#include "platform/widgets/nullable_date_edit.h"
#include "reports/funrural/TF_RFunruralConferenciaAquisicaoProducaoRural.h"
#include "reports/funrural/widgets/MemoLines.h"
#include "reports/funrural/widgets/RadioGroup.h"
#include "reports/funrural/widgets/WholeNumberEdit.h"
#include "tests/support/CutTexts.h"
#include "tests/support/PdfText.h"
#include "tests/support/TypedDate.h"

#include "data/U_Datamodule_Library.h"
#include "framework/preview/TF_Preview.h"
#include "framework/search/SearchDialogScript.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaMultiplaSelecao5.h"
#include "platform/lang/language_dispatcher.h"
#include "platform/report/document.h"
#include "platform/report/printer_device.h"
#include "platform/report/viewer.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/form.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/speed_button.h"
#include "reports/common/ModuleObjects.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace funrural_test;
using platform::runtime::MsgDlgType;
using platform::runtime::ScriptedMessageBoxes;
using platform::runtime::Value;

namespace {

using korvo::testing::pdfText;

// The module as DBSync leaves it, on a stand-in with the given scenarios, and
// one FUNRURAL form shown offscreen.
class FunruralForm : public ::testing::Test
{
protected:
    // Each test calls this once, before anything else. The steps run in dependency order: the
    // database, the session's company, the data module and its global, the shared search dialog,
    // the hooks for errors, preview and printing, and last the form, so all of these are in place
    // before the form's code runs.
    void open(const QStringList& fixtures, int sessionCompany = 1)
    {
        db = std::make_unique<StandIn>(fixtures);
        // The session's company is set before the form exists, because the form preselects its
        // company combo from it.
        db->exec(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(%1); END;").arg(sessionCompany));
        module = std::make_unique<TDataModule_Library>();
        // The module works on the connection that db owns. A change made with db->exec is
        // therefore seen by the form, and db has to outlive the module.
        module->Database1.attach(&db->connection());
        DataModule_Library = module.get();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(module->Database1.session());
        // Errors that reach the application's handler are collected as texts, so a test can demand
        // none, or count exactly how many a run raised.
        platform::runtime::Application::instance().setExceptionHandler(
            [this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        // Takes the place of the preview window: a run started by Visualiza generates its pages
        // here and returns at once. The lambda reads the form member when it is called, so it may
        // be installed before the form is created.
        TF_Print_Form5::setPreviewRunner([this](QObject*, platform::report::Report& report) {
            ++previews;
            // This has to be sampled during the run. The queries are closed once the run ends, so
            // a check made afterwards would find Q_Resumo closed whatever the summary option was.
            resumoOpen = form->Q_Resumo.active();
            preview = report.generate();
            if (onPreview)
                onPreview();
        });
        // Answers the print dialog as accepted and sends the output to a PDF at pdfPath. It also
        // notes which targets the request allowed, for the tests to check afterwards.
        platform::report::PrinterDevice::setDialogHandler(
            [this](platform::report::PrintRequest& request) {
                ++printed;
                printToFileAllowed = request.allowPrintToFile;
                printToArchiveAllowed = request.allowPrintToArchive;
                request.printer.setOutputFormat(QPrinter::PdfFormat);
                request.printer.setOutputFileName(pdfPath);
                return true;
            });
        form = new TF_RFunruralConferenciaAquisicaoProducaoRural;
        form->show();
        QApplication::processEvents();
    }

    // Also runs after a test that has already dismantled the form, the module and the database
    // itself. Deleting a null pointer and resetting an empty unique_ptr do nothing, so such a test
    // only has to leave the raw pointers null.
    void TearDown() override
    {
        delete form;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        // The hooks are global and their lambdas hold this fixture's address, so they are removed
        // before the fixture goes away. One left behind would be called on a dead object by a
        // later test.
        TF_Print_Form5::setPreviewRunner({});
        platform::report::PrinterDevice::resetDialogHandler();
        platform::runtime::Application::instance().setExceptionHandler({});
        // The global is cleared before its module is destroyed, and the module goes before the
        // database whose connection it uses.
        DataModule_Library = nullptr;
        module.reset();
        db.reset();
    }

    // Takes real dates as dd/MM/yyyy. A text such as 31/02/2026 would become a null QDate here and
    // lose what was typed, so the test of invalid texts types into the fields instead.
    void period(const char* from, const char* to)
    {
        form->EditDataInicial->setDate(
            QDate::fromString(QString::fromLatin1(from), QStringLiteral("dd/MM/yyyy")));
        form->EditDataFinal->setDate(
            QDate::fromString(QString::fromLatin1(to), QStringLiteral("dd/MM/yyyy")));
    }

    // The click runs the whole report before it returns, including the preview or print hook, so
    // results can be checked on the next line.
    void visualiza() { form->B_Visualiza->click(); }
    void imprime() { form->B_Imprime->click(); }

    // Returns the values stored under key 1 of CLAUSULA_IN in the given column. The run's
    // indicators are read from NUMERO and the dialog's excluded codes from CARACTER. A single
    // arg() call fills all three %1 markers, and the sort makes the list comparable with a
    // literal.
    QStringList key1(const char* column)
    {
        platform::db::Query q(module->Database1);
        q.setSql(
            QStringLiteral("SELECT %1 FROM KORVO.CLAUSULA_IN WHERE CHAVE = 1 AND %1 IS NOT NULL "
                           "ORDER BY %1")
                .arg(QString::fromLatin1(column)));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }

    // Collects the texts of all pages of the latest preview. Without a preview the list is empty,
    // so a check that a text is absent proves something only once the preview count has been
    // checked.
    QStringList previewTexts() const
    {
        QStringList t;
        for (int i = 0; preview && i < preview->pageCount(); ++i)
            t += preview->texts(i);
        return t;
    }

    std::unique_ptr<StandIn> db;
    std::unique_ptr<TDataModule_Library> module;
    // Owned by the fixture through a plain pointer. A test that deletes it early must set it to
    // null, or TearDown would delete it twice.
    TF_RFunruralConferenciaAquisicaoProducaoRural* form = nullptr;
    // Records each message box in the order shown. The list grows over the whole test, so a second
    // run's message is found after the first one's.
    ScriptedMessageBoxes boxes;
    QStringList errors;
    int previews = 0;
    int printed = 0;
    bool printToFileAllowed = false;
    bool printToArchiveAllowed = false;
    bool resumoOpen = false;
    // Replaced by each preview, so it holds the pages of the last run only.
    std::unique_ptr<platform::report::Document> preview;
    // Called inside the preview hook, after the pages are generated and while the run is still in
    // progress. Left empty, it does nothing.
    std::function<void()> onPreview;
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it: members are initialized in the order of
    // declaration.
    QString pdfPath = dir.filePath(QStringLiteral("fis020.pdf"));
};

TEST_F(FunruralForm, ShowsTheDefaults)
{
    open({});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("FIS020 - Conferência Aquisição Produção Rural"));
    ASSERT_EQ(form->DBLkCEmpresa->count(), 2);
    EXPECT_EQ(form->DBLkCEmpresa->currentText(), QStringLiteral("( 01) FRIGORIFICO MODELO LTDA"));
    EXPECT_EQ(form->EditDataInicial->date(), QDate::currentDate());
    EXPECT_EQ(form->EditDataFinal->date(), QDate::currentDate());
    EXPECT_EQ(form->EdtFornecedor->value(), 0);
    EXPECT_EQ(form->lbl_descFornecedor->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(form->lblTodosIndicativoAquisicao->text(), QStringLiteral("<Todos>"));
    // Index 2 is "<Todas>", no restriction on the form of contribution. The zeros below stand for
    // the analytic report, order by name, and the summary printed.
    EXPECT_EQ(form->rdgFormaContribuicao->itemIndex(), 2);
    EXPECT_EQ(form->rdgTipoRelatorio->itemIndex(), 0);
    EXPECT_EQ(form->rdgOrdenacao->itemIndex(), 0);
    EXPECT_EQ(form->rdgImprimirResumo->itemIndex(), 0);
}

TEST_F(FunruralForm, SessionCompanyNotListedLeavesTheComboEmptyAndRunsForTheFirst)
{
    open({ "funrural_W1", "funrural_W2", "funrural_W7" }, /*sessionCompany=*/9);
    // Company 9 is not among the listed ones, so nothing is selected, yet the run still goes
    // ahead.
    EXPECT_EQ(form->DBLkCEmpresa->currentIndex(), -1);
    period("01/01/2024", "31/01/2024");
    visualiza();
    EXPECT_EQ(previews, 1);
    // January's total for company 1: one note of 1.500,01 and two of 442,50 give 2.385,01.
    EXPECT_TRUE(previewTexts().contains(QStringLiteral("2.385,01")));
}

// A user who may see no company: the list is empty, the run binds no company
// and finds nothing, and says so.
TEST_F(FunruralForm, NoCompanyToChooseFindsNothing)
{
    open({ "funrural_W1", "funrural_W2", "funrural_W7" });
    db->exec(QStringLiteral("DELETE FROM KORVO.USUARIO_EMPRESA"));
    // The combo was filled when the form opened, before the rows were deleted. Showing the form
    // again reloads it from the now empty list.
    form->FormShow();
    ASSERT_EQ(form->DBLkCEmpresa->count(), 0);
    EXPECT_TRUE(form->CodigoEmpresaAtual().isEmptyOrNull());
    period("01/01/2024", "31/01/2024");
    visualiza();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
        QStringLiteral("Para o período informado não há dados para a Impressão do Relatório!"));
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Two suppliers of one name whose notes' dates interleave, printed by the
// form: each supplier's name once, over its notes and one subtotal (132:
// total 90,00; 131: 60,00, also the total of note 6104).
TEST_F(FunruralForm, SuppliersOfOneNamePrintAsOneBlockEach)
{
    open({ "funrural_homonyms" });
    period("01/02/2025", "28/02/2025");
    imprime();
    ASSERT_EQ(printed, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString text = pdfText(pdfPath);
    EXPECT_EQ(text.count(QStringLiteral("00000131 - ADRIANA BARBOSA")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("00000132 - ADRIANA BARBOSA")), 1) << text.toStdString();
    EXPECT_EQ(korvo::testing::wholeCount(text, QStringLiteral("90,00")), 1);
    EXPECT_EQ(korvo::testing::wholeCount(text, QStringLiteral("60,00")), 2);
    // Supplier 132 comes before 131 because the CPF decides between equal names, not the supplier
    // code.
    EXPECT_LT(text.indexOf(QStringLiteral("00000132")), text.indexOf(QStringLiteral("00000131")));
}

TEST_F(FunruralForm, PrintsTheAnalyticReportToPdf)
{
    open({ "funrural_W1", "funrural_W2", "funrural_W7" });
    period("01/01/2024", "31/01/2024");
    imprime();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(printToFileAllowed);
    EXPECT_TRUE(printToArchiveAllowed);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString text = pdfText(pdfPath);
    // The figures hang together. W1's note has 1.200,01 + 100,00 + 200,00 = 1.500,01, and W2's two
    // notes have a base of 29.500,00 and a total of 442,50 each. The sums are then 100.000,00 + 2
    // x 29.500,00 = 159.000,00 for the base, 1.200,01 + 2 x 353,00 = 1.906,01 for INSS and
    // 2.385,01 in all.
    for (const char* expected : { "Conferência Aquisição Produção Rural (Analítico)",
             "( 01) FRIGORIFICO MODELO LTDA", "01/01/2024 à 31/01/2024", "<Todas>", "JOAO DA SILVA",
             "123.456.789-09", "100.000,00", "1.200,01", "1.500,01", "29.500,00", "353,00",
             "442,50", "2.385,01", "159.000,00", "1.906,01", "Total:", "Resumo",
             "Processos de Suspensão Contribuição", "0001234-56.2023.4.01.0000", "Judicial",
             "01/12/2023", "Usuário: KORVO", "QUARVIMA Software", "FIS020" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("0009876-54.2023.4.01.0000")));
    // The queries are closed after the run.
    EXPECT_FALSE(form->Q_Relatorio.active());
    EXPECT_FALSE(form->Q_Resumo.active());
    EXPECT_FALSE(form->Q_ProcessoSuspencao.active());
}

// Imprime into a report archive: the file keeps the generated pages, and the
// preview window shows them again after the database is gone.
TEST_F(FunruralForm, PrintsToAnArchiveThePreviewShowsWithoutTheDatabase)
{
    open({ "funrural_W1", "funrural_W2", "funrural_W7" });
    period("01/01/2024", "31/01/2024");
    const QString archive = dir.filePath(QStringLiteral("fis020.raf"));
    // Replaces the handler set by open(). Only the archive name is filled in and the printer is
    // left alone, which is why no PDF may exist afterwards.
    platform::report::PrinterDevice::setDialogHandler([&](platform::report::PrintRequest& request) {
        EXPECT_TRUE(request.allowPrintToArchive);
        request.archiveFileName = archive;
        return true;
    });
    imprime();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(pdfPath));
    ASSERT_TRUE(QFile::exists(archive));

    // No form, no data module, no database file.
    delete form;
    // TearDown deletes both raw pointers again, so each has to be null once its object is gone.
    form = nullptr;
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    DataModule_Library = nullptr;
    module.reset();
    db.reset();

    QStringList shown;
    int pages = 0;
    // ExecuteArchive shows its window modally, which would wait for a user. The runner shows it
    // instead, copies the page count and texts while the viewer still holds the document, and
    // closes it.
    TF_Preview::setModalRunner([&](TF_Preview& window) {
        window.show();
        QApplication::processEvents();
        pages = window.ppViewer1->pageCount();
        for (int i = 0; i < pages; ++i)
            shown += window.ppViewer1->document()->texts(i);
        window.close();
    });
    TF_Preview window;
    window.ExecuteArchive(archive);
    // The runner refers to locals of this test, so it is removed before they go out of scope.
    TF_Preview::setModalRunner({});
    // The count starts at 0 and is set only inside the runner, so this also proves that the window
    // was really run.
    EXPECT_EQ(pages, 1);
    for (const char* expected :
        { "Conferência Aquisição Produção Rural (Analítico)", "( 01) FRIGORIFICO MODELO LTDA",
            " 00000101 - JOAO DA SILVA", "123.456.789-09", "1.500,01", "2.385,01", "159.000,00",
            "Total:", "Resumo", "0001234-56.2023.4.01.0000", "Usuário: KORVO", "Página: 1" })
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(FunruralForm, ImprimeSyntheticPrintsWithoutPreview)
{
    open({ "funrural_W1", "funrural_W2", "funrural_W7" });
    period("01/01/2024", "31/01/2024");
    // Index 1 is the synthetic report, one row per supplier. It has no note columns, so the issue
    // date 15/01/2024 must not appear below.
    form->rdgTipoRelatorio->setItemIndex(1);
    imprime();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(printed, 1);
    const QString text = pdfText(pdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("(Sintético)")));
    EXPECT_TRUE(text.contains(QStringLiteral("2.385,01")));
    EXPECT_FALSE(text.contains(QStringLiteral("15/01/2024")));
}

TEST_F(FunruralForm, VisualizaPreviewsAndSummaryFollowsTheOption)
{
    open({ "funrural_W1", "funrural_W2", "funrural_W7" });
    period("01/01/2024", "31/01/2024");
    visualiza();
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(resumoOpen);
    EXPECT_TRUE(previewTexts().contains(QStringLiteral("Resumo")));

    // The same form runs a second time with only this option changed, so the earlier run must have
    // left nothing open that would carry over.
    form->rdgImprimirResumo->setItemIndex(1);
    visualiza();
    ASSERT_EQ(previews, 2);
    EXPECT_FALSE(resumoOpen); // "Não" never opens Q_Resumo
    EXPECT_FALSE(previewTexts().contains(QStringLiteral("Resumo")));
    // The process list does not depend on the summary and still prints without it.
    EXPECT_TRUE(previewTexts().contains(QStringLiteral("Processos de Suspensão Contribuição")));
    EXPECT_EQ(printed, 0);
}

TEST_F(FunruralForm, PeriodChecks)
{
    open({ "funrural_W5" });
    period("30/04/2024", "29/04/2024");
    visualiza();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
        QStringLiteral("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!"));
    EXPECT_EQ(boxes.shown()[0].type, MsgDlgType::Information);
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(errors.isEmpty());

    // An emptied field has no date at all, so the check for a complete period answers here and not
    // the comparison of the two dates.
    form->EditDataFinal->clear();
    visualiza();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[1].text,
        QStringLiteral("ATENÇÃO: É necessário informar o início e o fim do período!"));
    EXPECT_EQ(previews, 0);

    // Equal dates run; the last second of the day is in.
    period("30/04/2024", "30/04/2024");
    visualiza();
    // One preview in total: neither of the two refused periods above got as far as generating
    // pages.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(previewTexts().contains(QStringLiteral("5051")));
    EXPECT_FALSE(previewTexts().contains(QStringLiteral("5052")));
}

// A period field holding a text that is not a date is named in the form's
// language and gets the focus back; an empty one keeps the form's message.
TEST_F(FunruralForm, TextThatIsNotADateIsNamedInTheFormsLanguage)
{
    open({ "funrural_W5" });
    using platform::lang::LanguageDispatcher;
    struct Case
    {
        int language;
        const char* from;
        const char* to;
        const char* message;
        // The field that must hold the focus after the refusal. It points into the form, so the
        // table can only be built after open().
        platform::widgets::NullableDateEdit* focused;
    };
    // A text that is not a date is reported ahead of an empty field: with the start empty and "1"
    // typed at the end, the message names the end date, with the mask's blanks as they stand. Only
    // when the typed text is valid does the empty start get the form's own message. 29/02/2026 is
    // invalid because 2026 is not a leap year.
    const Case cases[] = {
        { LanguageDispatcher::Portuguese, "31/02/2026", "31/03/2026",
            "Data inicial inválida: 31/02/2026", form->EditDataInicial },
        { LanguageDispatcher::Portuguese, "01/02/2026", "30/02/2026",
            "Data final inválida: 30/02/2026", form->EditDataFinal },
        { LanguageDispatcher::Portuguese, "", "1", "Data final inválida: 1_/__/____",
            form->EditDataFinal },
        { LanguageDispatcher::Portuguese, "", "31/03/2026",
            "ATENÇÃO: É necessário informar o início e o fim do período!", form->EditDataInicial },
        { LanguageDispatcher::Spanish, "31/02/2026", "31/03/2026",
            "Fecha inicial inválida: 31/02/2026", form->EditDataInicial },
        { LanguageDispatcher::English, "01/01/2026", "29/02/2026", "Invalid end date: 29/02/2026",
            form->EditDataFinal },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DataModule_Library->siLangDispatcher_Main->setActive(c.language);
        korvo::testing::typeDate(form->EditDataInicial, c.from);
        korvo::testing::typeDate(form->EditDataFinal, c.to);
        // Typing leaves the focus in the end date, which several cases expect. Moving it to the
        // supplier first means that only the form's refusal can bring it back.
        form->EdtFornecedor->setFocus();
        // The boxes of all cases add up in one list, so each case checks for exactly one more than
        // before.
        const int before = boxes.count();
        visualiza();
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.shown().last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown().last().type, MsgDlgType::Information);
        EXPECT_EQ(form->focusWidget(), c.focused);
    }
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FunruralForm, EmptyPeriodSaysThereIsNoData)
{
    open({ "funrural_W1" });
    // W1's note is from January, so February finds nothing.
    period("01/02/2024", "29/02/2024");
    visualiza();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
        QStringLiteral("Para o período informado não há dados para a Impressão do Relatório!"));
    EXPECT_EQ(boxes.shown()[0].type, MsgDlgType::Information);
    EXPECT_EQ(previews, 0);
    // The run that finds nothing must close its query as well, not only the one that prints.
    EXPECT_FALSE(form->Q_Relatorio.active());
    EXPECT_TRUE(errors.isEmpty());
}

// One content of the indicator memo and what a run makes of it: the warnings in line order, the
// codes stored under key 1 in sorted order, the text for the report's header, and the filter flag.
struct MemoCase
{
    const char* name;
    const char* memo;
    QStringList warnings;
    QStringList key1;
    const char* header;
    // Is 1 as soon as the memo has a line that is not blank, even if no line is a valid code. Such
    // a run filters by an empty list and finds nothing, whereas a blank memo gives 0 and applies
    // no filter.
    double flag;
    bool data; // the May report has rows
};

void PrintTo(const MemoCase& c, std::ostream* os) { *os << c.name; }

// Adds parameters to the form's fixture through WithParamInterface, since FunruralForm already
// derives from Test.
class FunruralMemo : public FunruralForm, public ::testing::WithParamInterface<MemoCase>
{
};

TEST_P(FunruralMemo, IndicatorsOfTheRun)
{
    const MemoCase& c = GetParam();
    open({ "funrural_W6" });
    period("01/05/2024", "31/05/2024");
    form->memoIndicativoAquisicao->setPlainText(QString::fromUtf8(c.memo));
    visualiza();
    QStringList warnings;
    QString last;
    for (const auto& box : boxes.shown()) {
        if (box.type == MsgDlgType::Warning)
            warnings << box.text;
        // Takes the text of each box, warnings included, so the check below also demands that the
        // message about no data comes after the warnings.
        last = box.text;
    }
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(key1("NUMERO"), c.key1);
    EXPECT_EQ(form->cabecalho(), QString::fromUtf8(c.header));
    EXPECT_EQ(form->filtraIndAquisicao(), c.flag);
    EXPECT_EQ(previews, c.data ? 1 : 0);
    if (!c.data) {
        EXPECT_EQ(last,
            QStringLiteral("Para o período informado não há dados para a Impressão do Relatório!"));
    } else {
        EXPECT_TRUE(previewTexts().contains(QString::fromUtf8(c.header)));
    }
}

// The header keeps the first line as typed and trims the later ones: " 3 " and " 1 " give " 3 ,
// 1", while the stored codes are 1 and 3. Invalid lines drop out of both, so 5, abc, 7 gives "5,
// 7". The comma is the decimal separator: "3,0" is stored as 3 but still prints as typed.
INSTANTIATE_TEST_SUITE_P(Memo, FunruralMemo,
    ::testing::Values(MemoCase { "empty", "", {}, {}, "<Todos>", 0, true },
        MemoCase { "blank_lines", " \n\n \t\n", {}, {}, "<Todos>", 0, true },
        MemoCase { "one_code", "3", {}, { "3" }, "3", 1, true },
        MemoCase { "untrimmed_first_line", " 3 \n 1 ", {}, { "1", "3" }, " 3 , 1", 1, true },
        MemoCase { "invalid_line_skipped", "5\nabc\n7", { "Campo Inválido: abc" }, { "5", "7" },
            "5, 7", 1, false },
        MemoCase { "only_invalid_lines", "abc\nxyz",
            { "Campo Inválido: abc", "Campo Inválido: xyz" }, {}, "", 1, false },
        MemoCase { "point_is_not_a_decimal_separator", "3.0", { "Campo Inválido: 3.0" }, {}, "", 1,
            false },
        MemoCase { "comma_is", "3,0", {}, { "3" }, "3,0", 1, true }),
    [](const testing::TestParamInfo<MemoCase>& info) { return std::string(info.param.name); });

TEST_F(FunruralForm, MemoLabelFollowsTheKeys)
{
    open({});
    form->memoIndicativoAquisicao->setFocus();
    QTest::keyClick(form->memoIndicativoAquisicao, Qt::Key_3);
    // Judged before the key: the memo had no line yet.
    EXPECT_EQ(form->lblTodosIndicativoAquisicao->text(), QStringLiteral("<Todos>"));
    // When this key arrives the memo already holds the 3, so the label empties now, one key behind
    // the text.
    QTest::keyClick(form->memoIndicativoAquisicao, Qt::Key_Return);
    EXPECT_EQ(form->lblTodosIndicativoAquisicao->text(), QString());
    // Enter made a new line in the memo.
    EXPECT_EQ(form->memoIndicativoAquisicao->toPlainText(), QStringLiteral("3\n"));
}

TEST_F(FunruralForm, IndicatorDialogOffersOnlyCodesNotInTheMemo)
{
    open({});
    QList<QStringList> offered;
    // Acts as the user for each search dialog opened while this object lives, which covers both
    // clicks below.
    framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& dialog) {
        auto& d = dynamic_cast<TF_PesquisaMultiplaSelecao5&>(dialog);
        QStringList codes;
        for (int r = 0; r < d.QueryConsulta().recordCount(); ++r)
            codes << d.QueryConsulta().cell(r, 0).asString();
        offered << codes;
        // Pick the first row offered.
        if (!codes.isEmpty())
            d.clickRow(0);
        d.setModalResult(platform::runtime::Form::mrOk);
    });
    form->memoIndicativoAquisicao->setPlainText(QStringLiteral("3\n5"));
    form->btnIndicativoAquisicao->click();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_FALSE(offered[0].contains(QStringLiteral("3")));
    EXPECT_FALSE(offered[0].contains(QStringLiteral("5")));
    EXPECT_TRUE(offered[0].contains(QStringLiteral("1")));
    // Code 1 was the first row offered. A picked code is added after the existing lines, which
    // keep their order.
    EXPECT_EQ(form->memoIndicativoAquisicao->toPlainText(), QStringLiteral("3\n5\n1"));
    EXPECT_EQ(form->lblTodosIndicativoAquisicao->text(), QString());

    // A code taken out of the memo is offered again; those still in it are not.
    form->memoIndicativoAquisicao->setPlainText(QStringLiteral("5\n1"));
    form->btnIndicativoAquisicao->click();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[1].contains(QStringLiteral("3")));
    EXPECT_FALSE(offered[1].contains(QStringLiteral("5")));
    EXPECT_FALSE(offered[1].contains(QStringLiteral("1")));
    // Key 1 holds the codes that were in the memo when the dialog opened the second time. The 3 of
    // the first opening is gone, so the key is rewritten on each opening and does not accumulate.
    EXPECT_EQ(key1("CARACTER"), (QStringList { "1", "5" }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Codes 1 and 4 (and 2 and 5) differ only in the tails of their descriptions:
// the dialog opens wide enough to show every description whole, without
// scrolling, and centred on the form that opened it.
TEST_F(FunruralForm, IndicatorDialogShowsEveryDescriptionWholeCentredOnTheForm)
{
    open({});
    // Off the screen's centre, so that centred on the form and on the screen differ.
    const QRect screen = form->screen()->availableGeometry();
    form->move(screen.center() - form->rect().center() + QPoint(40, 60));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    int shown = 0;
    framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& dialog) {
        auto& d = dynamic_cast<TF_PesquisaMultiplaSelecao5&>(dialog);
        ++shown;
        QApplication::processEvents();
        // The expected place comes from the frames, title bars included, and from the screen's
        // free area. Two pixels of difference in all are allowed for rounding.
        const QPoint expected = platform::runtime::Form::centeredPosition(
            form->frameGeometry(), d.frameGeometry().size(), screen);
        EXPECT_LE((d.frameGeometry().topLeft() - expected).manhattanLength(), 2)
            << d.x() << "," << d.y() << " for " << expected.x() << "," << expected.y();
        QTableView* grid = d.gridView();
        ASSERT_EQ(d.rowCount(), 7);
        for (int r = 0; r < d.rowCount(); ++r) {
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const QModelIndex cell = grid->model()->index(r, c);
                SCOPED_TRACE(cell.data().toString().toStdString());
                // Two separate conditions: no cell's text is cut by its column, and no column
                // reaches past the visible part of the grid, which would call for scrolling.
                EXPECT_EQ(d.DBGrid1->cutCellText(cell), QString());
                EXPECT_LE(grid->visualRect(cell).right(), grid->viewport()->width());
            }
        }
        d.B_CancelaClick();
    });
    form->btnIndicativoAquisicao->click();
    // The checks above run only inside the script, so without this count a dialog that never
    // opened would pass.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Every caption, radio item and list entry of the form shows whole at the
// default font, with room between a caption and its control.
TEST_F(FunruralForm, EveryCaptionShowsWhole)
{
    open({});
    // Compared as one joined string, so a failure lists each cut text on its own line.
    EXPECT_EQ(korvo::testing::cutTexts(form).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(FunruralForm, SupplierCodeAndName)
{
    open({ "funrural_W1" });
    form->EdtFornecedor->setValue(101);
    // Setting the value from code does not leave the field, so the exit handler that looks up the
    // name is called by hand.
    form->EdtFornecedorExit();
    EXPECT_EQ(form->lbl_descFornecedor->text(), QStringLiteral("JOAO DA SILVA"));
    form->EdtFornecedor->clear(); // an emptied field reads 0
    form->EdtFornecedorExit();
    EXPECT_EQ(form->lbl_descFornecedor->text(), QStringLiteral("<Todos>"));
    // An unknown code: no name, but the run still filters by it.
    form->EdtFornecedor->setValue(999);
    form->EdtFornecedorExit();
    EXPECT_EQ(form->lbl_descFornecedor->text(), QString());
    period("01/01/2024", "31/01/2024");
    visualiza();
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Para o período informado")));
}

TEST_F(FunruralForm, SupplierDialogThroughF3)
{
    open({ "funrural_W1" });
    int shown = 0;
    framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& dialog) {
        auto& d = dynamic_cast<TF_PesquisaGlobal5&>(dialog);
        ++shown;
        // The "<Todos>" row is the last one of the statement.
        for (int r = 0; r < d.query().recordCount(); ++r) {
            bool todos = false;
            for (int c = 0; c < d.query().fieldCount(); ++c)
                todos = todos || d.query().cell(r, c).asString() == QStringLiteral("<Todos>");
            if (todos)
                d.setCurrentRow(r);
        }
        d.B_OKClick();
    });
    form->EdtFornecedor->setValue(101);
    form->EdtFornecedorExit();
    form->EdtFornecedor->setFocus();
    QTest::keyClick(form->EdtFornecedor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form->EdtFornecedor->value(), 0);
    EXPECT_EQ(form->lbl_descFornecedor->text(), QStringLiteral("<Todos>"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FunruralForm, SecondClickDuringARunIsIgnored)
{
    open({ "funrural_W1" });
    period("01/01/2024", "31/01/2024");
    // Clicks again from within the running preview. If the form accepted it, each preview would
    // start another one without end; ignored, the count stays at 1.
    onPreview = [this] { visualiza(); };
    visualiza();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FunruralForm, ButtonsWorkAgainAfterAQueryError)
{
    open({ "funrural_W1" });
    period("01/01/2024", "31/01/2024");
    // Renaming a table that the run reads makes it fail with a database error, which reaches the
    // handler set in open().
    db->exec(QStringLiteral("ALTER TABLE KORVO_PEC.PARAMETROS RENAME TO PARAMETROS_X"));
    visualiza();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(previews, 0);
    db->exec(QStringLiteral("ALTER TABLE KORVO_PEC.PARAMETROS_X RENAME TO PARAMETROS"));
    visualiza();
    EXPECT_EQ(previews, 1);
    // Still the single error of the first click: the second run raised none, and the failure left
    // the buttons usable.
    EXPECT_EQ(errors.size(), 1);
}

// A line break ends a line and does not begin another: "a\n" is one line, and "\n" alone is one
// empty line. CRLF counts as one break and leaves no carriage return in the text. trimControl
// removes blanks and control characters at both ends.
TEST(MemoLines, LineRulesOfTheOriginalMemo)
{
    EXPECT_EQ(funrural::memoLineCount(QString()), 0);
    EXPECT_EQ(funrural::memoLineCount(QStringLiteral("a\n")), 1);
    EXPECT_EQ(funrural::memoLineCount(QStringLiteral("a\nb")), 2);
    EXPECT_EQ(funrural::memoLineCount(QStringLiteral("\n")), 1);
    EXPECT_EQ(funrural::memoLines(QStringLiteral("a\r\nb\r\n")), (QStringList { "a", "b" }));
    EXPECT_EQ(funrural::trimControl(QStringLiteral(" \t5 \r")), QStringLiteral("5"));
}

} // namespace
