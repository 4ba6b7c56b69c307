// The withholding report form driven offscreen on the stand-in: its filters
// and their defaults, the searches and lookups, the date checks, and the run
// that previews or prints the report the "Totalizar por Mês/Ano" tick
// chooses.

#include "WithholdingModule.h"

#include "platform/widgets/nullable_date_edit.h"
#include "reports/common/ModuleObjects.h"
#include "reports/withholding/TF_RImpostoRetidoFonte.h"
#include "tests/support/CutTexts.h"
#include "tests/support/PdfText.h"
#include "tests/support/TypedDate.h"

#include "data/ModuleSession.h"
#include "framework/TNumEdit.h"
#include "framework/preview/TF_Preview.h"
#include "framework/search/SearchDialogScript.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/report/document.h"
#include "platform/report/printer_device.h"
#include "platform/report/viewer.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/form.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/speed_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace platform::runtime;
using platform::report::PrinterDevice;
using platform::report::Report;
using withholding_test::ModuleDb;

namespace {

// Text that does not fit dd/MM/yyyy, or names no real day, gives an invalid QDate and no error.
QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// What one run sent to the screen or the printer.
struct Output
{
    QString device; // "Screen" or "Printer"
    // This and the archive flag are filled by the print dialog handler; a preview leaves both
    // false.
    bool allowPrintToFile = false;
    bool allowPrintToArchive = false;
    // Filled for a preview only. What was printed is read back from the PDF with printedText().
    QStringList texts; // of every page
};

// Drives the real form with its two blocking windows replaced: the preview's modal loop and the
// print dialog each become a callback that adds an Output. The size of outputs therefore tells how
// many runs reached a device.
class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::instance().setExceptionHandler([this](QObject*, const std::exception& e) {
            routed.append(QString::fromUtf8(e.what()));
        });
        // The form's searches use the global pointer, while search owns the dialog. It is created
        // here, after the form member was built.
        search = std::make_unique<TF_PesquisaGlobal2>(korvo::data::moduleSession());
        F_PesquisaGlobal2 = search.get();
        // Runs in place of the modal preview, generates the report and keeps the texts of its
        // pages. It returns at once, so the click that opened the preview returns too.
        TF_Preview::setModalRunner([this](TF_Preview& window) {
            Report* report = window.ppViewer1->report();
            ASSERT_NE(report, nullptr);
            Output out;
            out.device = report->deviceType();
            auto document = report->generate();
            for (int i = 0; i < document->pageCount(); ++i)
                out.texts += document->texts(i);
            outputs.append(out);
        });
        // Sends the printer to a PDF in the temporary directory and returns true, as if the clerk
        // had confirmed. The entry is added before the printing itself, so a test must still look
        // at the PDF to know what came out.
        PrinterDevice::setDialogHandler([this](platform::report::PrintRequest& request) {
            request.printer.setOutputFormat(QPrinter::PdfFormat);
            request.printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
            Output out;
            out.device = QStringLiteral("Printer");
            out.allowPrintToFile = request.allowPrintToFile;
            out.allowPrintToArchive = request.allowPrintToArchive;
            outputs.append(out);
            return true;
        });
    }
    void TearDown() override
    {
        // The callbacks and the exception handler capture this fixture and are held outside it, so
        // all of them are taken back before its members go.
        PrinterDevice::resetDialogHandler();
        TF_Preview::setModalRunner(nullptr);
        // The global is cleared before its object is deleted, so it does not dangle in between.
        F_PesquisaGlobal2 = nullptr;
        search.reset();
        Application::instance().setExceptionHandler(nullptr);
    }

    // The select is run for its side effect on the session. The form already exists when a test
    // calls this, so the preset company cannot come from the constructor; the tests call it before
    // show().
    void setSessionCompany(int code)
    {
        env.db.exec(QStringLiteral("select korvo_pkg_korvo_set_empresa(%1)").arg(code));
    }
    void show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Sets the dates directly, without typing. FormDates types them instead, because a QDate
    // cannot carry half-typed text.
    void period(const char* from, const char* to)
    {
        form.AdrockDateTimeEdit1->setDate(d(from));
        form.AdrockDateTimeEdit2->setDate(d(to));
    }
    // The PDF exists only after a run that printed, so call this after the click.
    QString printedText()
    {
        return korvo::testing::pdfText(dir.filePath(QStringLiteral("impresso.pdf")));
    }

    // Declared first and so destroyed last: the database outlives the form and the search dialog.
    ModuleDb env;
    QTemporaryDir dir;
    std::unique_ptr<TF_PesquisaGlobal2> search;
    ScriptedMessageBoxes boxes;
    QStringList routed;
    QList<Output> outputs;
    // Declared last, so it is built once the database is ready and is destroyed before it.
    TF_RImpostoRetidoFonte form;
};

TEST_F(FormTest, ShowsItsDefaults)
{
    // Puts the server's clock 400 days back, so a form that took the local date would fail the
    // checks on both date fields.
    platform::db::sqlite::setClockOffset(env.db.connection(), -400);
    setSessionCompany(5);
    show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relação de Impostos Retidos na Fonte"));
    // The server's date, not the local one.
    const QDate server = QDate::currentDate().addDays(-400);
    EXPECT_EQ(form.AdrockDateTimeEdit1->date(), server);
    EXPECT_EQ(form.AdrockDateTimeEdit2->date(), server);
    // An entry is a space, the code in two digits and the name, as in " 05 - ACME". Code 0 heads
    // the list and stands for all companies.
    QStringList empresas;
    for (int i = 0; i < form.DBLookupComboBox1->count(); ++i)
        empresas << form.DBLookupComboBox1->itemText(i);
    EXPECT_EQ(
        empresas, (QStringList { " 00 - < Todas >", " 01 - KORVO ALIMENTOS S/A", " 05 - ACME" }));
    EXPECT_EQ(form.DBLookupComboBox1->currentText(), QStringLiteral(" 05 - ACME"));
    EXPECT_EQ(form.Edit_Imposto->Value(), 0);
    EXPECT_EQ(form.Label7->text(), QStringLiteral("< Todos >"));
    EXPECT_EQ(form.edtFornecedor->Value(), 0);
    EXPECT_EQ(form.lblfornecedor->text(), QStringLiteral("< Todos >"));
    EXPECT_EQ(form.RadioGroup1ItemIndex(), 1);
    // Index 1 of the radio group reads as Entrada here; HeadingsOnBothReports uses index 2, which
    // is headed Vencimento.
    EXPECT_EQ(form.TipoData(), QStringLiteral("Entrada"));
    EXPECT_FALSE(form.cbTotalizaMesAno->isChecked());
    EXPECT_EQ(form.cbTotalizaMesAno->text(), QStringLiteral("Totalizar por Mês/Ano"));
    EXPECT_EQ(form.LabelObs->text(),
        QStringLiteral("Obs: Esse Relatório não Lista Notas de Devolução. "
                       "Somente notas de Entrada com o imposto selecionado"));
    EXPECT_TRUE(form.B_Visualiza->isEnabled());
    EXPECT_TRUE(form.B_Imprime->isEnabled());
}

// A pair of typed dates and the outcome: an error message with the field to correct, or a run that
// goes on.
struct DateCase
{
    const char* name;
    const char* from; // typed into the field, as a clerk types it
    const char* to;
    const char* message; // nullptr: the run goes on
    // Read only when a message is expected; the passing cases carry a 1 that is not checked.
    int focused; // the date field that has the focus after the message: 1 or 2
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class FormDates : public FormTest, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(FormDates, ChecksThePeriodBeforeAnything)
{
    show();
    const DateCase& c = GetParam();
    // Typing goes through the field's input mask, so impossible and partial dates can get in as
    // they would from a clerk.
    korvo::testing::typeDate(form.AdrockDateTimeEdit1, c.from);
    korvo::testing::typeDate(form.AdrockDateTimeEdit2, c.to);
    // Focus is first moved to a third field. Finding it on a date field afterwards proves that the
    // check put it there.
    form.edtFornecedor->setFocus();
    form.B_Visualiza->click();
    if (c.message) {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown()[0].type, MsgDlgType::Error);
        EXPECT_EQ(boxes.shown()[0].buttons, QList<MsgButton> { MsgButton::OK });
        EXPECT_EQ(QApplication::focusWidget(),
            c.focused == 2 ? form.AdrockDateTimeEdit2 : form.AdrockDateTimeEdit1);
        // A refused period stops the run before the query is opened, so no report is built either.
        EXPECT_FALSE(form.Q_Relatorio.active());
        EXPECT_TRUE(outputs.isEmpty());
    } else {
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(outputs.size(), 1);
    }
    // The silent stop reaches nobody.
    EXPECT_TRUE(routed.isEmpty());
    // The guard must come down after an aborted run too, or the buttons would stay dead until the
    // form is reopened.
    EXPECT_FALSE(form.BotaoClicado());
}

// The cases fix the order of the checks. A text that is no date is named first, even beside an
// empty field: "" with 32/01/2026 complains about the second. Then come empty fields, then the
// order of the two dates. 29/02/2024 passes and 29/02/2023 does not, as only 2024 is a leap year.
// The mask shows "15/0" as 15/0_/____.
INSTANTIATE_TEST_SUITE_P(Period, FormDates,
    ::testing::Values(
        DateCase { "first_empty", "", "29/02/2024", "Data Inicial ou Data Final Inválida!", 1 },
        DateCase { "second_empty", "01/01/2024", "", "Data Inicial ou Data Final Inválida!", 1 },
        DateCase { "second_before_first", "02/01/2024", "01/01/2024",
            "Data Inicial não pode ser maior que a Data Final!", 1 },
        DateCase { "first_not_a_date", "31/02/2026", "31/03/2026",
            "Data inicial inválida: 31/02/2026", 1 },
        DateCase {
            "second_not_a_date", "01/02/2023", "29/02/2023", "Data final inválida: 29/02/2023", 2 },
        DateCase {
            "second_half_typed", "01/02/2026", "15/0", "Data final inválida: 15/0_/____", 2 },
        DateCase { "both_not_dates_first_named", "00/00/0000", "31/04/2026",
            "Data inicial inválida: 00/00/0000", 1 },
        DateCase { "not_a_date_named_before_an_empty_one", "", "32/01/2026",
            "Data final inválida: 32/01/2026", 2 },
        DateCase { "leap_day_passes", "29/02/2024", "29/02/2024", nullptr, 1 },
        DateCase { "equal_dates_pass", "10/01/2024", "10/01/2024", nullptr, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// How the clerk starts the run: the toolbar button, its shortcut typed in a
// filter (Ctrl+L Visualiza, Ctrl+P Imprime) or its context-menu entry.
enum class Trigger { Button, Shortcut, MenuEntry };

// Device, tick and way of starting are varied separately. The trigger defaults to the button, so
// the first four cases leave it out.
struct RunCase
{
    const char* name;
    bool imprime;
    bool totaliza;
    Trigger trigger = Trigger::Button;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class FormRun : public FormTest, public ::testing::WithParamInterface<RunCase>
{
};

// Visualiza previews and Imprime prints, and both follow the tick.
TEST_P(FormRun, ChosenReportGoesToItsDevice)
{
    const RunCase& c = GetParam();
    setSessionCompany(1);
    show();
    // The period spans two months, so the monthly report has a month to break on.
    period("01/01/2024", "29/02/2024");
    // Entry 0 is "< Todas >". It replaces the session company preset by show(), so the expected
    // total covers all companies.
    form.DBLookupComboBox1->setCurrentIndex(0);
    form.cbTotalizaMesAno->setChecked(c.totaliza);
    switch (c.trigger) {
    case Trigger::Button:
        (c.imprime ? form.B_Imprime : form.B_Visualiza)->click();
        break;
    case Trigger::Shortcut:
        // The shortcut needs an active window, and the key is sent to a filter to show that the
        // edit does not swallow it.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.edtFornecedor->setFocus();
        QTest::keyClick(form.edtFornecedor, c.imprime ? Qt::Key_P : Qt::Key_L, Qt::ControlModifier);
        break;
    case Trigger::MenuEntry:
        (c.imprime ? form.Imprime1 : form.Visualiza1)->trigger();
        break;
    }
    // Checked before the outputs, so that a failed run reports its error text and not just a
    // missing output.
    ASSERT_TRUE(routed.isEmpty()) << routed.join('\n').toStdString();
    ASSERT_EQ(outputs.size(), 1);
    if (c.imprime) {
        EXPECT_EQ(outputs[0].device, QStringLiteral("Printer"));
        EXPECT_TRUE(outputs[0].allowPrintToFile);
        EXPECT_TRUE(outputs[0].allowPrintToArchive);
        // The PDF comes back as one string, so these checks look for parts of it. The preview's
        // texts are a list, where contains() needs a whole entry; that is why the month is
        // "JANEIRO" here and "JANEIRO  / 2024" there.
        const QString text = printedText();
        EXPECT_TRUE(text.contains(QStringLiteral("Total Geral"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("23.800,00")));
        // Comparing with the tick covers both sides: the subtotal must appear when it is set and
        // be absent when it is not. The grand total of 23.800,00 is the same either way.
        EXPECT_EQ(text.contains(QStringLiteral("SubTotal Mês")), c.totaliza);
        EXPECT_EQ(text.contains(QStringLiteral("JANEIRO")), c.totaliza);
    } else {
        EXPECT_EQ(outputs[0].device, QStringLiteral("Screen"));
        const QStringList& t = outputs[0].texts;
        EXPECT_TRUE(t.contains(QStringLiteral("23.800,00")));
        EXPECT_EQ(t.contains(QStringLiteral("SubTotal Mês")), c.totaliza);
        EXPECT_EQ(t.contains(QStringLiteral("JANEIRO  / 2024")), c.totaliza);
        // The preview window is released afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // deleteLater() only posts an event, and no event loop runs here to handle it. Once the
        // posted deletions are sent, the form's pointer to the preview must read as null.
        EXPECT_TRUE(form.F_Preview.isNull());
    }
    // The query stays open after the run.
    EXPECT_TRUE(form.Q_Relatorio.active());
}

INSTANTIATE_TEST_SUITE_P(Buttons, FormRun,
    ::testing::Values(RunCase { "visualiza_plain", false, false },
        RunCase { "visualiza_month", false, true }, RunCase { "imprime_plain", true, false },
        RunCase { "imprime_month", true, true },
        RunCase { "ctrl_l_previews", false, true, Trigger::Shortcut },
        RunCase { "ctrl_p_prints", true, false, Trigger::Shortcut },
        RunCase { "menu_visualiza_previews", false, false, Trigger::MenuEntry },
        RunCase { "menu_imprime_prints", true, true, Trigger::MenuEntry }),
    [](const auto& info) { return std::string(info.param.name); });

// Esc, typed in a filter, and the menu's Sair close the form as Sair does.
TEST_F(FormTest, EscAndSairEntryClose)
{
    // The same form is closed twice, first by key and then by menu entry, so each pass has to show
    // and activate it again.
    for (const bool byKey : { true, false }) {
        show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.edtFornecedor->setFocus();
        if (byKey)
            QTest::keyClick(form.edtFornecedor, Qt::Key_Escape);
        else
            form.Sair1->trigger();
        EXPECT_FALSE(form.isVisible()) << (byKey ? "Esc" : "Sair1");
    }
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_TRUE(routed.isEmpty());
}

TEST_F(FormTest, HeadingsOnBothReports)
{
    setSessionCompany(1);
    show();
    period("01/02/2024", "29/02/2024");
    // Selects the due date. The heading has to name that basis, and the rows have to be picked by
    // it.
    form.setRadioGroup1ItemIndex(2);
    form.Edit_Imposto->setValue(20);
    // setValue() does not count as leaving the box, so the exit handler is called by hand to look
    // up the description the heading uses.
    form.Edit_ImpostoExit();
    form.B_Visualiza->click();
    ASSERT_EQ(outputs.size(), 1);
    const QStringList& t = outputs[0].texts;
    EXPECT_TRUE(t.contains(QStringLiteral(" 01 - KORVO ALIMENTOS S/A")));
    EXPECT_TRUE(t.contains(QStringLiteral("20 - IRRF")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("01/02/2024 à 29/02/2024 Baseado na Data de Vencimento")));
    // N10 by its due date in the period.
    EXPECT_TRUE(t.contains(QStringLiteral("25/02/2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("150,00")));
    // One click fills the headings of both layouts, although the run shows only the one the tick
    // chooses.
    for (ImpostoRetidoFonteLayout* r : { &form.RB_Relatorio, &form.RB_RelatorioQuebraMes }) {
        EXPECT_EQ(r->LbEmpresa->text(), QStringLiteral(" 01 - KORVO ALIMENTOS S/A"));
        EXPECT_EQ(r->LbTipoImposto->text(), QStringLiteral("20 - IRRF"));
        EXPECT_FALSE(r->CheckBox->isChecked());
    }
    // The session company's logo, read once for the form.
    EXPECT_EQ(form.RB_Relatorio.LogotipoTag, 1);
    EXPECT_FALSE(form.RB_Relatorio.Logotipo->image().isNull());
    // This layout's tag stays 0 although its headings were filled, so headings and logo do not go
    // together.
    EXPECT_EQ(form.RB_RelatorioQuebraMes.LogotipoTag, 0);
}

// The session company is not one the user may see: nothing is chosen and the
// run is for the list's first entry.
TEST_F(FormTest, SessionCompanyMissingRunsForAll)
{
    // Company 9 is not in the list, so show() finds no entry to select and the index stays -1.
    setSessionCompany(9);
    show();
    EXPECT_EQ(form.DBLookupComboBox1->currentIndex(), -1);
    period("01/01/2024", "29/02/2024");
    form.B_Visualiza->click();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_TRUE(outputs[0].texts.contains(QStringLiteral(" 00 - < Todas >")));
    EXPECT_TRUE(outputs[0].texts.contains(QStringLiteral("672,00")));
    // Company 9 has no logo: the report goes without one, silently.
    EXPECT_TRUE(form.RB_Relatorio.Logotipo->image().isNull());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FormTest, EmptyResultStillPrintsHeadingsAndZeroTotals)
{
    show();
    period("01/01/2024", "29/02/2024");
    // Looks the entry up by company code, because a list position would shift with the companies
    // the user may see.
    form.DBLookupComboBox1->setCurrentIndex(form.DBLookupComboBox1->findData(5));
    form.Edit_Imposto->setValue(21);
    form.Edit_ImpostoExit();
    form.B_Visualiza->click();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(boxes.count(), 0);
    const QStringList& t = outputs[0].texts;
    EXPECT_TRUE(t.contains(QStringLiteral("Relação Impostos Retido na Fonte ")));
    EXPECT_TRUE(t.contains(QStringLiteral("21 - CSRF")));
    const qsizetype total = t.indexOf(QStringLiteral("Total Geral"));
    // The slice below starts at this position, so a missing total must end the test here. The
    // total's label is followed directly by its two amounts, both 0,00 with no rows.
    ASSERT_GE(total, 0);
    EXPECT_EQ(t.mid(total, 3), (QStringList { "Total Geral", "0,00", "0,00" }));
}

// A code typed into one of the two boxes and the description its label must then show.
struct LookupCase
{
    const char* name;
    bool fornecedor;
    double codigo;
    // An empty text means that the label is cleared: an unknown code must not keep the previous
    // description.
    const char* descricao;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class FormLookup : public FormTest, public ::testing::WithParamInterface<LookupCase>
{
};

TEST_P(FormLookup, LeavingTheBoxShowsTheDescription)
{
    const LookupCase& c = GetParam();
    show();
    TNumEdit* edit = c.fornecedor ? form.edtFornecedor : form.Edit_Imposto;
    QLabel* label = c.fornecedor ? form.lblfornecedor : form.Label7;
    // The box needs the focus first, otherwise moving it to the check box would not be an exit and
    // no lookup would run.
    edit->setFocus();
    edit->setValue(c.codigo);
    form.cbTotalizaMesAno->setFocus(); // the box's exit
    EXPECT_EQ(label->text(), QString::fromUtf8(c.descricao));
    EXPECT_TRUE(routed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, FormLookup,
    ::testing::Values(LookupCase { "tax_withheld", false, 21, "CSRF" },
        // Type 7 exists but is not withheld at source.
        LookupCase { "tax_not_withheld", false, 7, "" },
        LookupCase { "tax_unknown", false, 99, "" },
        LookupCase { "tax_all", false, 0, "< Todos >" },
        LookupCase { "supplier", true, 202, "TRANSPORTES XYZ LTDA" },
        LookupCase { "supplier_unknown", true, 999, "" },
        LookupCase { "supplier_all", true, 0, "< Todos >" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, TaxTypeSearchFromF3)
{
    show();
    QStringList offered;
    // The script is called when the dialog opens and acts as the clerk. It has to be in place
    // before the key press, and its scope ends with the test.
    framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& dialog) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(dialog);
        for (int row = 0; row < d.rowCount(); ++row)
            offered << d.query().cell(row, 0).asString() + QLatin1Char(' ')
                    + d.query().cell(row, 1).asString();
        // "Contendo" on the first column is preselected.
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        // Rows count from 0, so row 2 is the third entry, 21 CSRF. OK then puts both the code and
        // its description into the form.
        d.setCurrentRow(2);
        d.B_OKClick();
    });
    form.Edit_Imposto->setFocus();
    QTest::keyClick(form.Edit_Imposto, Qt::Key_F3);
    EXPECT_EQ(offered, (QStringList { "0 < Todos >", "20 IRRF", "21 CSRF" }));
    EXPECT_EQ(form.Edit_Imposto->Value(), 21);
    EXPECT_EQ(form.Label7->text(), QStringLiteral("CSRF"));
}

// Both search dialogs open centred on the form, with a search box that shows
// what a clerk types (20 capitals or digits) at the size they open with.
TEST_F(FormTest, SearchDialogsOpenCentredWithRoomForTheSearchText)
{
    show();
    const QRect screen = form.screen()->availableGeometry();
    // Moves the form 40 and 60 pixels off the middle of the screen. A dialog centred on the screen
    // would then be about 100 pixels away, far above the tolerance of 2.
    form.move(screen.center() - form.rect().center() + QPoint(40, 60));
    for (QToolButton* button : { form.b_Imposto, form.btnfornecedor }) {
        SCOPED_TRACE(button->objectName().toStdString());
        // The clerk's click makes the form the active window again.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        int shown = 0;
        framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& dialog) {
            auto& d = static_cast<TF_PesquisaGlobal2&>(dialog);
            ++shown;
            // Lets the pending layout and move events run, so the measurements are of the dialog
            // as it finally stands.
            QApplication::processEvents();
            const QPoint expected = platform::runtime::Form::centeredPosition(
                form.frameGeometry(), d.frameGeometry().size(), screen);
            EXPECT_LE((d.frameGeometry().topLeft() - expected).manhattanLength(), 2)
                << d.x() << "," << d.y() << " for " << expected.x() << "," << expected.y();
            ASSERT_TRUE(d.Word_Search->isVisible());
            // The text area: the box less its frame and the line edit's own margins.
            const int room = d.Word_Search->contentsRect().width()
                - 2 * d.Word_Search->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            const QFontMetrics metrics(d.Word_Search->font());
            // Each sample has 20 characters, but in a proportional font their widths differ, so
            // letters and digits are both measured.
            for (const char* typed :
                { "AGROPECUARIA CAPAO B", "TRANSPORTES XYZ LTDA", "12345678901234567890" })
                EXPECT_GE(room, metrics.horizontalAdvance(QString::fromLatin1(typed))) << typed;
            EXPECT_EQ(korvo::testing::cutTexts(&d).join(QLatin1Char('\n')).toStdString(), "");
            d.B_CancelaClick();
        });
        button->click();
        // Without this count, a dialog that never opened would pass, since the checks above live
        // inside the script.
        EXPECT_EQ(shown, 1);
    }
    EXPECT_TRUE(routed.isEmpty()) << routed.join('\n').toStdString();
}

// Every caption and list entry of the form shows whole at the default font,
// with room between a caption and its control ("à" between the dates).
TEST_F(FormTest, EveryCaptionShowsWhole)
{
    show();
    // Compares the joined list with an empty string and not just its size, so a failure prints the
    // texts that are cut.
    EXPECT_EQ(korvo::testing::cutTexts(&form).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(FormTest, CancelledSupplierSearchChangesNothing)
{
    show();
    form.edtFornecedor->setValue(201);
    // Fills the label before the search, so the test can tell an untouched description from one
    // that was never set.
    form.edtFornecedorExit();
    framework::search::ScopedSearchDialogScript script([&](platform::runtime::Form& dialog) {
        static_cast<TF_PesquisaGlobal2&>(dialog).B_CancelaClick();
    });
    form.btnfornecedor->click();
    EXPECT_EQ(form.edtFornecedor->Value(), 201);
    EXPECT_EQ(form.lblfornecedor->text(), QStringLiteral("SERVICOS ABC LTDA"));
}

// A database error ends the run through the module's handler; the form stays
// open and the next run works.
TEST_F(FormTest, DatabaseErrorIsRoutedAndTheFormStays)
{
    show();
    period("01/01/2024", "29/02/2024");
    // Renaming the table makes the report's query fail while the connection stays good, and it can
    // be undone for the second run.
    env.db.exec(
        QStringLiteral("ALTER TABLE KORVO_FIS.TIPO_RETENCAO_IRRF RENAME TO TIPO_RETENCAO_IRRF_X"));
    form.B_Visualiza->click();
    EXPECT_EQ(routed.size(), 1);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_TRUE(form.isVisible());
    // The guard has to be released when an exception ends the handler, otherwise the second click
    // below would do nothing.
    EXPECT_FALSE(form.BotaoClicado());
    env.db.exec(
        QStringLiteral("ALTER TABLE KORVO_FIS.TIPO_RETENCAO_IRRF_X RENAME TO TIPO_RETENCAO_IRRF"));
    form.B_Visualiza->click();
    // The failed run added no output, so the count of 1 belongs to the second click alone.
    EXPECT_EQ(outputs.size(), 1);
}

} // namespace
