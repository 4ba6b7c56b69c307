#pragma once
// "Relação de Impostos Retidos na Fonte": the entry notes of a period whose
// taxes are withheld at source, by company, date basis (issue, entry or due
// date), tax type and supplier, plain or with subtotals by month. Visualiza
// previews and Imprime prints the report the "Totalizar por Mês/Ano" tick
// chooses; both buttons run B_VisualizaClick, which tells them apart by the
// sender.
//
// Every statement runs on the module's "Data_Base". Handlers run through the
// runtime's guard: the date checks end with a message box and the silent
// abort; database errors reach the module's exception handler and the form
// stays open.

#include "reports/withholding/ImpostoRetidoFonteLayout.h"
#include "reports/withholding/ReportParams.h"
#include "reports/withholding/TF_Print_Form.h"

#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "platform/runtime/value.h"

#include <QPointer>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TF_Preview;
class TNumEdit;

namespace platform::widgets {
class NullableDateEdit;
}

class TF_RImpostoRetidoFonte : public TF_Print_Form
{
    Q_OBJECT
public:
    explicit TF_RImpostoRetidoFonte(QWidget* parent = nullptr);
    ~TF_RImpostoRetidoFonte() override;

    // Filters, in tab order.
    QComboBox* DBLookupComboBox1; // over Q_Empresa: CODIGO_EMPRESA shown as RAZAO_SOCIAL
    platform::widgets::NullableDateEdit* AdrockDateTimeEdit1;
    platform::widgets::NullableDateEdit* AdrockDateTimeEdit2;
    TNumEdit* Edit_Imposto;
    QToolButton* b_Imposto;
    QLabel* Label7;
    TNumEdit* edtFornecedor;
    QToolButton* btnfornecedor;
    QLabel* lblfornecedor;
    QGroupBox* RadioGroup1; // "Emissão", "Entrada", "Vencimento"
    QButtonGroup* RadioGroup1Items;
    QGroupBox* GroupBoxOpcoes;
    QCheckBox* cbTotalizaMesAno;
    QLabel* LabelObs;

    platform::db::Query Q_Empresa;
    platform::db::Query Q_Relatorio;

    ImpostoRetidoFonteLayout RB_Relatorio { ImpostoRetidoFonteLayout::Tipo::Simples };
    ImpostoRetidoFonteLayout RB_RelatorioQuebraMes { ImpostoRetidoFonteLayout::Tipo::QuebraMes };

    // The preview window of the run under way (owned by this form).
    QPointer<TF_Preview> F_Preview;

    int RadioGroup1ItemIndex() const;
    void setRadioGroup1ItemIndex(int index);

    // Published handlers.
    void FormShow() override;
    void b_ImpostoClick();
    void Edit_ImpostoExit();
    // F3 clicks the box's search button; returns true when the key is taken.
    bool Edit_ImpostoKeyDown(int key);
    void btnfornecedorClick();
    void edtFornecedorExit();
    bool edtFornecedorKeyDown(int key);
    void B_VisualizaClick(QObject* Sender) override;
    void RB_RelatorioBeforePrint();
    void RB_RelatorioQuebraMesBeforePrint();

    // The company the run is for: the chosen entry of the list or, when none
    // is chosen, the list's current row (its first, " 00 - < Todas >").
    platform::runtime::Value CodigoEmpresaAtual() const;
    QString RazaoSocialEmpresaAtual() const;
    // "Emissao", "Entrada" or "Vencimento".
    QString TipoData() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The values this run binds, read from the filters as they stand.
    withholding::ReportParams reportParams() const;
    int empresaAtual() const;
    void carregaLogotipo(ImpostoRetidoFonteLayout& relatorio);

    platform::report::QueryPipeline m_pipelineRelatorio { Q_Relatorio };
    platform::report::QueryPipeline m_pipelineRelatorioQuebraMes { Q_Relatorio };
};

// The form of the last report export; null once that form is gone.
extern TF_RImpostoRetidoFonte* F_RImpostoRetidoFonte;
