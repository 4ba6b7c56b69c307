#include "framework/preview/RelatorioInconsistencia.h"

#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/preview/TF_Preview.h"
#include "platform/report/data_field.h"
#include "platform/report/label.h"
#include "platform/report/layout_builders.h"
#include "platform/report/memo.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/rule.h"
#include "platform/report/system_variable.h"
#include "platform/runtime/ui/application.h"

using namespace platform::report;
using namespace platform::report::build;

namespace {

// Columns: left and width in mm from the left margin (printable width 197.379 mm).
struct Column
{
    const char* caption;
    const char* field;
    double left;
    double width;
    Alignment alignment;
};

constexpr Column kColumns[] = {
    { "Empresa", "CODIGO_EMPRESA", 0, 13, Alignment::Right },
    { "Data", "DATA", 16, 18, Alignment::Left },
    { "Chave", "CHAVE", 35, 16, Alignment::Right },
    { "Espécie", "ESPECIE", 54, 30, Alignment::Left },
    { "Documento", "DOCUMENTO", 85, 28, Alignment::Left },
    { "Descrição", "DESCRICAO_ERRO", 114, 83.379, Alignment::Left },
};

constexpr double kWidth = 210.079 - 2 * 6.35;

} // namespace

RelatorioInconsistencia::RelatorioInconsistencia(Pipeline& Q_Relatorio)
{
    Relatorio.setPipeline(&Q_Relatorio);
    Relatorio.setDocumentName(QStringLiteral("Relação Inconsistências Contabilização"));
    Relatorio.pageSetup().setPaperSize(210.079, 296.863);
    Relatorio.pageSetup().setOrientation(Orientation::Portrait);
    Relatorio.pageSetup().setMargins(6.35, 6.35, 6.35, 19.05);
    Relatorio.setAllowPrintToFile(true);
    Relatorio.setAllowPrintToArchive(true);
    Relatorio.setBeforePrint([this] { RelatorioBeforePrint(); });

    const FontSpec title = arial(14, true);
    const FontSpec filter = arial(9, false, true);
    const FontSpec text = arial(8);

    Band& header = Relatorio.pageHeader();
    header.setHeight(38.1);
    label(header, QStringLiteral("Relação Inconsistências Contabilização"), 0, 2, kWidth, 7, title,
        Alignment::Right);
    hrule(header, 0, 10, kWidth);
    auto filterLine = [&](const QString& name, double top) {
        label(header, name, 0, top, 20, 4.5, filter, Alignment::Right);
        return label(header, QStringLiteral("-"), 21, top, 150, 4.5, filter);
    };
    pplbEmpresa = filterLine(QStringLiteral("Empresa:"), 14);
    pplbEmpresa->setName(QStringLiteral("pplbEmpresa"));
    pplbPeriodo = filterLine(QStringLiteral("Período:"), 20);
    pplbPeriodo->setName(QStringLiteral("pplbPeriodo"));
    hrule(header, 0, 31, kWidth);
    for (const Column& c : kColumns)
        label(header, QString::fromUtf8(c.caption), c.left, 32.3, c.width, 4, text, c.alignment);
    hrule(header, 0, 37, kWidth);

    Band& detail = Relatorio.detail();
    detail.setHeight(3.7);
    detail.setStretch(true);
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        if (field == QLatin1String("DESCRICAO_ERRO")) {
            auto* memo = detail.add<Memo>(c.left, 0, c.width, 3.7);
            memo->setFieldName(field);
            memo->setFont(text);
            continue;
        }
        build::field(detail, field, c.left, 0, c.width, 3.7, text, c.alignment);
    }

    const FontSpec footerFont = arial(9);
    Band& footer = Relatorio.pageFooter();
    footer.setHeight(5);
    hrule(footer, 0, 0, kWidth);
    label(footer, QStringLiteral("Korvo - Sistemas Corporativos - RB"), 0, 1, 70, 4, footerFont);
    auto* emission = footer.add<SystemVariable>(SystemVariableKind::PrintDate, 95, 1, 45, 4);
    emission->setPrefix(QStringLiteral("Emissão: "));
    emission->setFont(footerFont);
    auto* page = footer.add<SystemVariable>(SystemVariableKind::PageNumber, kWidth - 40, 1, 40, 4);
    page->setPrefix(QStringLiteral("Pag.: "));
    page->setAlignment(Alignment::Right);
    page->setFont(footerFont);
}

void RelatorioInconsistencia::RelatorioBeforePrint()
{
    if (sEmpresaContabil)
        pplbEmpresa->setText(sEmpresaContabil());
    if (sPeriodoContabil)
        pplbPeriodo->setText(sPeriodoContabil());
}

void RelatorioInconsistencia::Imprimir(
    TF_ProcessarContabilizacaoInconsistencia& form, const QString& deviceType)
{
    platform::db::Query& query = form.Q_Inconsistencia;
    const int row = query.active() ? query.recNo() : 0;
    struct Restore
    {
        platform::db::Query& query;
        int row;
        ~Restore()
        {
            if (query.active() && row > 0)
                query.setRecNo(row);
        }
    } restore { query, row };

    QueryPipeline pipeline(query);
    RelatorioInconsistencia report(pipeline);
    report.sEmpresaContabil = [&form] { return form.sEmpresaContabil; };
    report.sPeriodoContabil = [&form] { return form.sPeriodoContabil; };
    report.Relatorio.setDeviceType(deviceType);
    if (deviceType.compare(Report::screenDevice(), Qt::CaseInsensitive) == 0) {
        auto* window = platform::runtime::Application::instance().createForm<TF_Preview>();
        struct Release
        {
            TF_Preview* window;
            ~Release() { platform::runtime::Application::release(window); }
        } release { window };
        window->Execute(report.Relatorio);
        return;
    }
    report.Relatorio.print();
}

void RelatorioInconsistencia::install()
{
    TF_ProcessarContabilizacaoInconsistencia::setReportRunner(&RelatorioInconsistencia::Imprimir);
}
