#pragma once
// One of the two layouts of the withholding-tax report: the plain list
// (RB_Relatorio) grouped by tax, company and withholding code, or the same
// list with a further break by month (RB_RelatorioQuebraMes). A4 portrait,
// margins 6.35 mm at the top, left and right and 12.192 mm at the bottom,
// Arial, amounts "#,0.00;-#,0.00".
//
// The rows come from Q_Relatorio in its own order (tax type code, company,
// [month,] withholding code, date); the groups only break where a value
// changes. The tax group breaks on the description, not on the code, so two
// tax types with the same description that follow each other share one
// group and one "Total Imposto".
//
// The form fills the heading texts, the check box and the logo before a run.

#include "platform/report/check_box.h"
#include "platform/report/image_box.h"
#include "platform/report/label.h"
#include "platform/report/report.h"

#include <functional>

class ImpostoRetidoFonteLayout
{
public:
    enum class Tipo { Simples, QuebraMes };

    explicit ImpostoRetidoFonteLayout(Tipo tipo);
    ImpostoRetidoFonteLayout(const ImpostoRetidoFonteLayout&) = delete;
    ImpostoRetidoFonteLayout& operator=(const ImpostoRetidoFonteLayout&) = delete;

    Tipo tipo() const { return m_tipo; }
    platform::report::Report& report() { return m_report; }

    // The rows (the report's data pipeline over Q_Relatorio).
    void setPipeline(platform::report::Pipeline* pipeline);

    // Page header: the company, tax-type and period texts, the
    // "Totalizar por Mês/Ano" tick and the company logo.
    platform::report::Label* LbEmpresa = nullptr;
    platform::report::Label* LbTipoImposto = nullptr;
    platform::report::Label* LbPeriodo = nullptr;
    platform::report::CheckBox* CheckBox = nullptr;
    platform::report::ImageBox* Logotipo = nullptr;
    // 0 until the logo has been filled once (the form reads it only once).
    int LogotipoTag = 0;

    // Runs once before each generation (the form's RB_...BeforePrint).
    std::function<void()> BeforePrint;

    // Page footer: the database user of the report's rows.
    platform::report::Label* LbUsuario = nullptr;

    static constexpr const char* kFormatoValor = "#,0.00;-#,0.00";

private:
    void montaCabecalhoPagina();
    void montaRodapePagina();
    void montaDetalhe();
    void montaResumo();
    void montaGrupos();
    // The caption row between two full-width lines, from `top` down.
    void montaTitulosColunas(platform::report::Band& band, double top);
    // A sum of an amount column; `grupo` null for the whole report.
    void montaTotais(platform::report::Band& band, double top, platform::report::Group* grupo);

    Tipo m_tipo;
    platform::report::Report m_report;
    platform::report::Pipeline* m_pipeline = nullptr;
};
