#pragma once
// FIS020 - the FUNRURAL check form: company, period, supplier, acquisition
// indicators, contribution form, report kind, ordering and summary; Visualiza
// previews and Imprime prints the analytic or synthetic report.
//
// Every statement runs on the module's "Data_Base". Handlers run through the
// guard of the runtime: a message box and the silent abort end a run that
// cannot go on; any other error reaches the module's exception handler.

#include "framework/TF_Print_Form5.h"
#include "reports/funrural/FunruralLayouts.h"
#include "reports/funrural/ReportParams.h"

#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"

#include <QString>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace platform::widgets {
class NullableDateEdit;
}
namespace funrural {
class RadioGroup;
class WholeNumberEdit;
} // namespace funrural

class TF_RFunruralConferenciaAquisicaoProducaoRural : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_RFunruralConferenciaAquisicaoProducaoRural(QWidget* parent = nullptr);
    ~TF_RFunruralConferenciaAquisicaoProducaoRural() override;

    // Inputs, in tab order.
    QComboBox* DBLkCEmpresa; // over Q_Empresa: CODIGO_EMPRESA shown as RAZAO_SOCIAL
    platform::widgets::NullableDateEdit* EditDataInicial;
    platform::widgets::NullableDateEdit* EditDataFinal;
    funrural::WholeNumberEdit* EdtFornecedor;
    QToolButton* bt_fornecedor;
    QLabel* lbl_descFornecedor;
    QPlainTextEdit* memoIndicativoAquisicao;
    QToolButton* btnIndicativoAquisicao;
    QLabel* lblTodosIndicativoAquisicao;
    funrural::RadioGroup* rdgFormaContribuicao;
    funrural::RadioGroup* rdgTipoRelatorio;
    funrural::RadioGroup* rdgOrdenacao;
    funrural::RadioGroup* rdgImprimirResumo;

    platform::db::Query Q_Empresa;
    platform::db::Query Q_Relatorio;
    platform::db::Query Q_ProcessoSuspencao;
    platform::db::Query Q_Resumo;

    // The two reports, their sub-reports and report handlers.
    FunruralLayouts Relatorios;

    // Published handlers.
    void FormShow();
    void EdtFornecedorExit();
    // F3 (with any modifier) clicks bt_fornecedor; returns true when taken.
    bool EdtFornecedorKeyDown(int key);
    void bt_fornecedorClick();
    void memoIndicativoAquisicaoKeyPress();
    void btnIndicativoAquisicaoClick();
    void B_VisualizaClick(QObject* sender) override;
    // The form binds Imprime to the same handler, which prints when the
    // sender is not B_Visualiza.
    void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }

    // What the last run left for the page header.
    double filtraIndAquisicao() const { return vFiltraIndAquisicao; }
    QString cabecalho() const { return cabecalhoIndAquisicao; }

    // The CODIGO_EMPRESA of the row the company list stands on: the chosen
    // company, or the list's first one when none is chosen; Null when the list
    // is empty.
    platform::runtime::Value CodigoEmpresaAtual() const;

protected:
    void formShow() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ValidaPeriodo();
    double TipoImpostoFunrural(double codigo_empresa);
    // The values this run binds, read from the filters as they stand.
    funrural::ReportParams reportParams() const;
    FunruralHeaderValues headerValues() const;
    int empresaAtual() const;

    double vFiltraIndAquisicao = 0;
    QString cabecalhoIndAquisicao;

    platform::report::QueryPipeline m_relatorioPipe { Q_Relatorio };
    platform::report::QueryPipeline m_resumoPipe { Q_Resumo };
    platform::report::QueryPipeline m_processosPipe { Q_ProcessoSuspencao };
};

// The form of the last report export.
extern TF_RFunruralConferenciaAquisicaoProducaoRural* F_RFunruralConferenciaAquisicaoProducaoRural;
