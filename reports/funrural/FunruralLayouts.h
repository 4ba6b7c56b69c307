#pragma once
// The two FUNRURAL check reports of the form (FIS020) with their summary and
// suspension-process sub-reports, and the handlers that fill the page header,
// the footer and the visibility of bands while a report is generated.
//
// The layouts read their rows through pipelines the form sets (over
// Q_Relatorio, Q_Resumo and Q_ProcessoSuspencao) and the filter texts of the
// page header through a callback, asked on every page, so the header shows
// the form's values at that moment. Both reports: A4 landscape, margins 6.35
// (top, left, right) and 5.08 (bottom), amounts "##,###,##0.00", Arial.

#include "platform/report/calc_field.h"
#include "platform/report/check_box.h"
#include "platform/report/data_field.h"
#include "platform/report/image_box.h"
#include "platform/report/label.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/sub_report.h"

#include <QImage>
#include <QString>

#include <functional>

// What the page header shows, read from the form when a header prints.
struct FunruralHeaderValues
{
    QString empresa; // the current Q_Empresa row's label, e.g. "( 05) ACME"
    QString fornecedor; // the supplier label's text
    QString periodo; // start " à " end, as the date editors show them
    QString indicativo; // cabecalhoIndAquisicao
    QString formaContribuicao; // DescricaoFormaContribuicao()
    int ordenacao = 0; // 0 "Razão Social", 1 "CPF"
    int imprimirResumo = 0; // 0 "Sim", 1 "Não"
};

class FunruralLayouts
{
public:
    FunruralLayouts();
    FunruralLayouts(const FunruralLayouts&) = delete;
    FunruralLayouts& operator=(const FunruralLayouts&) = delete;

    // The contribution-form texts of the header: 0 "Incidência sobre Receita
    // de Comercialização", 1 "Incidência sobre Folha de Pagamento", any other
    // "<Todas>".
    static QString DescricaoFormaContribuicao(int opcao);

    // Rows: the report lines (ppBDEPipeline1 / ppBDEPipeline2), the summary
    // (ppDBPipelineResumo) and the processes (ppDBP_ProcessoSuspencao).
    void setPipelines(platform::report::Pipeline* relatorio, platform::report::Pipeline* resumo,
        platform::report::Pipeline* processos);

    // Filter values of the page header, asked before every page header.
    std::function<FunruralHeaderValues()> headerValues;
    // The session company's logo (a null image: none). Read once per run,
    // when the report starts, not once per page.
    std::function<QImage()> logotipo;
    // The database user of the footer.
    std::function<QString()> usuario;
    // Whether the process list has rows (the summary band hides the process
    // sub-report otherwise).
    std::function<bool()> temProcessos;

    platform::report::Report ppRelatorioFunruralAnalitico;
    platform::report::Report ppRelatorioFunruralSintetico;
    platform::report::SubReport* ppSubReportResumoAna = nullptr;
    platform::report::SubReport* ppSubReportResumoSintetico = nullptr;
    platform::report::SubReport* ppSubRProcSuspencaoContrAnalitico = nullptr;
    platform::report::SubReport* ppSubProcSuspencaoContrSintetico = nullptr;

    // Report events.
    void ppRelatorioFunruralAnaliticoBeforePrint();
    void ppRelatorioFunruralSinteticoBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppHeaderBand2BeforePrint();
    void ppGroupFooterBand2BeforePrint();
    void ppSummaryBand1BeforePrint();
    void ppSummaryBand2BeforePrint();

private:
    // The components a handler changes, one set per report.
    struct Header
    {
        platform::report::ImageBox* logo = nullptr;
        platform::report::Label* empresa = nullptr;
        platform::report::Label* fornecedor = nullptr;
        platform::report::Label* periodo = nullptr;
        platform::report::Label* indicativo = nullptr;
        platform::report::Label* forma = nullptr;
        platform::report::CheckBox* razaoSocial = nullptr;
        platform::report::CheckBox* cpf = nullptr;
        platform::report::CheckBox* sim = nullptr;
        platform::report::CheckBox* nao = nullptr;
        platform::report::Label* usuario = nullptr;
        QImage logoImage;
    };

    void buildReport(platform::report::Report& report, bool analitico, Header& header,
        platform::report::SubReport*& resumo, platform::report::SubReport*& processos);
    void reportBeforePrint(Header& header);
    void headerBeforePrint(Header& header);
    void summaryBeforePrint(platform::report::SubReport* processos);

    Header m_analitico;
    Header m_sintetico;
    platform::report::Group* m_grupoCpf = nullptr;
};
