// The export dialog driven offscreen: its look, the empty-path check, the
// file chooser, PDF names, repeated exports while it stays open, and the
// modal run of exportar_relatorio that releases it afterwards.
#include "tests/framework/export/ExportFixture.h"

#include "framework/TF_Print_Form5.h"
#include "framework/export/TF_RelatorioExportar.h"
#include "platform/widgets/speed_button.h"
#include "tests/support/PdfText.h"
#include "tests/support/XlsxContents.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using korvo::testing::readXlsx;
using korvo::testing::sheetNames;
using platform::runtime::MsgButton;
using platform::runtime::MsgDlgType;

namespace export_test {
namespace {

    const QString kSemCaminho = QStringLiteral(
        "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");

    // Adds a dialog wired to the query and report of the base fixture. As a member of the derived
    // class it is destroyed before them, so its two pointers stay valid for its whole life.
    class ExportDialogTest : public ExportFixture
    {
    protected:
        TF_RelatorioExportar dialog;

        void SetUp() override
        {
            // Has to run first: it creates the table, opens the query and lays out the report that
            // the dialog is then pointed at.
            ExportFixture::SetUp();
            dialog.Q_Registro = &query;
            dialog.ppRelatorio = &report;
        }
        void showDialog()
        {
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        }
        // Index 0 is Excel and 1 is PDF. click() runs the export before it returns, so answers to
        // its questions must be queued beforehand and the messages can be checked right after.
        void salvar(int formato, const QString& caminho)
        {
            dialog.cxComboFormaExportar->setCurrentIndex(formato);
            dialog.caminho->setText(caminho);
            dialog.B_Localiza->click();
        }
    };

    TEST_F(ExportDialogTest, LooksAsTheExportDialogAlwaysHas)
    {
        // Chooses PDF before the dialog is shown, so the later check for index 0 proves that
        // showing resets the choice.
        dialog.cxComboFormaExportar->setCurrentIndex(1);
        showDialog();
        EXPECT_EQ(dialog.windowTitle(), "Exportar");
        EXPECT_EQ(dialog.size(), QSize(489, 168));
        EXPECT_EQ(dialog.B_Localiza->text(), "&Salvar");
        EXPECT_EQ(dialog.B_Localiza->toolTip(), "Salvar");
        EXPECT_TRUE(dialog.B_Localiza->isVisible());
        EXPECT_TRUE(dialog.B_Sair->isVisible());
        // isVisible() is true just for widgets that are really on screen, so these checks make
        // sense only after showDialog().
        EXPECT_FALSE(dialog.b_detalhe->isVisible());
        EXPECT_FALSE(dialog.b_imprime->isVisible());
        EXPECT_FALSE(dialog.b_grafico->isVisible());
        EXPECT_EQ(dialog.Label1->text(), "Formato");
        EXPECT_EQ(dialog.Label11->text(), "Caminho");
        ASSERT_EQ(dialog.cxComboFormaExportar->count(), 2);
        EXPECT_EQ(dialog.cxComboFormaExportar->itemText(0), "Excel");
        EXPECT_EQ(dialog.cxComboFormaExportar->itemText(1), "PDF");
        EXPECT_EQ(dialog.cxComboFormaExportar->currentIndex(), 0) << "Excel on every show";
        EXPECT_EQ(dialog.cxComboFormaExportar->width(), 219);
        EXPECT_EQ(dialog.caminho->width(), 331);
        EXPECT_EQ(dialog.b_arquivo->size(), QSize(20, 22));
        EXPECT_EQ(dialog.SaveDialog1->defaultSuffix(), "xlsx");
        // The chooser must not ask about an existing file because the export asks that itself;
        // with both, the user would answer twice.
        EXPECT_TRUE(dialog.SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));
    }

    TEST_F(ExportDialogTest, AnEmptyPathIsRefusedWithTheFocusBackOnIt)
    {
        showDialog();
        dialog.activateWindow();
        // Puts the focus on another control, so that finding it on the path in the first round
        // shows that the refusal moved it.
        dialog.cxComboFormaExportar->setFocus();
        for (int formato : { 0, 1 }) {
            // Each format starts with an empty record, so a count of 1 means one message for that
            // format.
            boxes.clear();
            salvar(formato, QString());
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.shown()[0].text, kSemCaminho);
            EXPECT_EQ(boxes.shown()[0].type, MsgDlgType::Information);
            EXPECT_EQ(boxes.shown()[0].buttons, QList<MsgButton>({ MsgButton::OK }));
            EXPECT_EQ(dialog.focusWidget(), dialog.caminho);
        }
        EXPECT_TRUE(folder().isEmpty());
        EXPECT_TRUE(dialog.isVisible());
    }

    TEST_F(ExportDialogTest, PdfGoesToThePathTypedWithPdfAppendedOnce)
    {
        showDialog();
        // "rel" gains the extension, "rel.xlsx" is not PDF and becomes "rel.xlsx.pdf", and
        // "pronto.pdf" is kept as typed.
        salvar(1, path("rel"));
        salvar(1, path("rel.xlsx"));
        salvar(1, path("pronto.pdf"));
        // The folder lists its files by name, not in the order they were exported.
        EXPECT_EQ(folder(), QStringList({ "pronto.pdf", "rel.pdf", "rel.xlsx.pdf" }));
        EXPECT_EQ(shownTexts(), QStringList({ kSucesso, kSucesso, kSucesso }));
        EXPECT_TRUE(korvo::testing::pdfText(path("rel.pdf")).contains(kTitulo));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";

        // The extension is compared without regard to case, so "rel.PDF" does not become
        // "rel.PDF.pdf".
        EXPECT_EQ(TF_RelatorioExportar::caminhoPdf("C:\\tmp\\rel"), "C:\\tmp\\rel.pdf");
        EXPECT_EQ(TF_RelatorioExportar::caminhoPdf("rel.PDF"), "rel.PDF");
    }

    TEST_F(ExportDialogTest, TwoSpreadsheetExportsFromOneDialogGiveTheSameSheets)
    {
        showDialog();
        // A finished spreadsheet export asks whether to view the file. The No has to be queued
        // before salvar() runs, once per export.
        boxes.answer(MsgButton::No);
        salvar(0, path("primeira.xlsx"));
        boxes.answer(MsgButton::No);
        salvar(0, path("segunda")); // the path as typed, no extension added
        EXPECT_EQ(shownTexts(), QStringList({ kConcluido, kConcluido }));
        EXPECT_EQ(folder(), QStringList({ "primeira.xlsx", "segunda" }));
        // The second workbook must have the same two names as the first: a dialog that stays open
        // may not carry sheets over from one export to the next.
        const QStringList sheets { QStringLiteral("Relatório"), QStringLiteral("Sheet2") };
        EXPECT_EQ(sheetNames(readXlsx(path("primeira.xlsx"))), sheets);
        EXPECT_EQ(sheetNames(readXlsx(path("segunda"))), sheets);
    }

    TEST_F(ExportDialogTest, TheFileButtonPutsTheChosenFileInThePath)
    {
        showDialog();
        bool seen = false;
        // The click below blocks in the chooser's modal loop, so the steps inside it are queued
        // first and run from that loop. Capturing locals by reference works because the click does
        // not return until the chooser has closed.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            // The chooser must be the dialog's own SaveDialog1, since that is the one carrying the
            // default suffix.
            seen = chooser == dialog.SaveDialog1;
            chooser->setDirectory(dir.path());
            // Given without an extension, so the "planilha.xlsx" expected below can only come from
            // the default suffix.
            chooser->selectFile(QStringLiteral("planilha"));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(chooser, "accept");
        });
        QTest::mouseClick(dialog.b_arquivo, Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_EQ(dialog.caminho->text(), path("planilha.xlsx")) << "the default suffix";

        // Cancelling leaves the path alone.
        QTimer::singleShot(0, [] {
            if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                chooser->reject();
        });
        dialog.b_arquivo->click();
        EXPECT_EQ(dialog.caminho->text(), path("planilha.xlsx"));
        EXPECT_TRUE(routed.isEmpty());
    }

    TEST_F(ExportDialogTest, WithoutTheReportOrTheQueryTheExportIsAClearError)
    {
        // SetUp() has filled both pointers; clearing them leaves the dialog without a source for
        // either format.
        dialog.Q_Registro = nullptr;
        dialog.ppRelatorio = nullptr;
        showDialog();
        salvar(0, path("x.xlsx"));
        salvar(1, path("x"));
        // Both errors arrive at the application's exception handler in the order of the two
        // clicks, the query for Excel and the report for PDF, and no file is created.
        EXPECT_EQ(routed,
            QStringList({ "Não há dados para exportar", "Não há relatório para exportar" }));
        EXPECT_TRUE(folder().isEmpty());
    }

    // Uses the base fixture because exportar_relatorio creates its own dialog.
    TEST_F(ExportFixture, ExportarRelatorioRunsTheDialogModallyAndReleasesIt)
    {
        TF_Print_Form5 form;
        // A QPointer turns null when its object is destroyed, so it can tell a dialog that is
        // closed but still alive from one that is gone.
        QPointer<TF_RelatorioExportar> seen;
        bool wasModal = false;
        // Queued before the call below, which does not return until the dialog closes. The lambda
        // therefore acts as the user: it checks the wiring, exports and closes.
        QTimer::singleShot(0, [&] {
            // The global holds the running dialog and is the test's way to reach it; it must be
            // null again at the end.
            seen = F_RelatorioExportar;
            if (!seen)
                return;
            wasModal = seen->isShownModal();
            EXPECT_EQ(seen->Q_Registro, &query);
            EXPECT_EQ(seen->ppRelatorio, &report);
            EXPECT_EQ(seen->NumeroTotalColunas, 3);
            seen->cxComboFormaExportar->setCurrentIndex(1);
            seen->caminho->setText(path("modal"));
            seen->B_Localiza->click();
            QTest::keyClick(seen->caminho, Qt::Key_Escape); // Esc closes through B_Sair
        });
        form.exportar_relatorio(&query, &report, 3);
        EXPECT_TRUE(wasModal);
        ASSERT_FALSE(seen.isNull()) << "released later, not freed at once";
        // Deferred deletions wait for an event loop, and none runs here after the modal one has
        // ended, so they are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(seen.isNull()) << "the dialog is released when it closes";
        EXPECT_EQ(F_RelatorioExportar, nullptr);
        EXPECT_EQ(folder(), QStringList({ "modal.pdf" }));
        EXPECT_EQ(shownTexts(), QStringList({ kSucesso }));
        EXPECT_TRUE(routed.isEmpty());
    }

} // namespace
} // namespace export_test
