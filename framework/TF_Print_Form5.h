#pragma once
// Base of the rural-acquisition module's report forms: the report toolbar,
// the guarded Visualiza and Imprime actions, the Enter rule, Preview, and the
// three-language translation table following the data module's dispatcher.
//
// A descendant puts its report action in B_VisualizaClick and, for a
// separate one, B_ImprimeClick (or one handler for both, choosing screen or
// printer by the sender). Clicks, accelerators (Alt+V, Alt+I) and
// programmatic clicks all go through VisualizaProtegido / ImprimeProtegido.
//
// The caption row of the translation table keyed "TF_Print_Form5" applies
// only to a form of exactly this class: a descendant keeps its own caption.
//
// The export operations (exportar_*) are built in the export library
// (framework/export, korvo_export): a module that calls them links it.

#include "framework/ReportActionGuard.h"
#include "framework/ToolBarStrip.h"
#include "platform/runtime/ui/form.h"

#include <functional>

class QFrame;
class QKeyEvent;
class QPrintDialog;
class QPrinter;

namespace platform::db {
class Query;
}
namespace platform::lang {
class LanguageDispatcher;
class TranslationTable;
} // namespace platform::lang
namespace platform::report {
class Report;
}
namespace platform::widgets {
class SpeedButton;
}

class TF_Print_Form5 : public platform::runtime::Form
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    platform::widgets::SpeedButton* B_Visualiza;
    platform::widgets::SpeedButton* B_Imprime;
    platform::widgets::SpeedButton* B_Exportar;
    platform::widgets::SpeedButton* B_Envia;
    platform::widgets::SpeedButton* B_Sair;
    QWidget* ToolButton1;
    platform::lang::TranslationTable* siLang_F_Print_Form5;
    QPrintDialog* PrintDialog1(); // made on first use, page numbers on

    QWidget* clientArea() const { return m_strip.client; }
    QVBoxLayout* clientLayout() const { return m_strip.clientLayout; }

    // The descendant's handlers as taken at creation (B_VisualizaClick and
    // B_ImprimeClick of the most derived class). Replacing one after
    // creation keeps it guarded.
    framework::ReportActionGuard::Handler EventoVisualizaFilho;
    framework::ReportActionGuard::Handler EventoImprimeFilho;
    bool BotaoClicado() const { return m_guard.BotaoClicado(); }

    // Follows another dispatcher than the data module's (tests, tools).
    void setLanguageDispatcher(platform::lang::LanguageDispatcher* dispatcher);

    void VisualizaProtegido(QObject* sender);
    void ImprimeProtegido(QObject* sender);

    void FormShow() { }
    virtual void B_VisualizaClick(QObject* sender) { }
    virtual void B_ImprimeClick(QObject* sender) { }
    void B_SairClick() { close(); }
    void ToolButton6Click() { close(); }
    void B_ConfiguraClick();

    // Shows a report in the preview window: the window is created owned by
    // the application object, runs the report modally and is released
    // afterwards, also on error. The caller sets the report's device to
    // "Screen" first.
    void Preview(QObject* sender, platform::report::Report& report);

    // What Preview runs: by default the preview window as above; tests put
    // their own here (an empty one brings the default back).
    using PreviewRunner = std::function<void(QObject* sender, platform::report::Report& report)>;
    static void setPreviewRunner(PreviewRunner runner);

    // Export of a report's data (framework/export).
    // Runs the export dialog (TF_RelatorioExportar) modally for a query and a
    // report; the dialog is released when it closes, also on error.
    void exportar_relatorio(platform::db::Query* Q_Registro, platform::report::Report* ppRelatorio,
        int NumeroTotalColunas);
    // The query's rows into the workbook `caminho` (sheet "Relatório").
    void exportar_excel2(platform::db::Query& Q_Registro, const QString& caminho);
    // The report printed into the PDF file `caminho`.
    void exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho);
    // The query's rows, typed by their text, into the workbook `caminho`.
    void exportar_excel(
        platform::db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);

protected:
    bool keyPreviewEvent(QKeyEvent* event, QWidget* focus) override;
    void formShow() override { FormShow(); }

private:
    void FormCreate();

    framework::ToolBarStrip m_strip;
    framework::ReportActionGuard m_guard;
    QPrinter* m_printer = nullptr;
    QPrintDialog* m_printDialog = nullptr;
};
