/*
 * Lists the recorded accounting inconsistencies in a grid and prints them through a report runner
 * installed at run time. The constructor sets the SQL, binds the grid to the query, opens it and
 * then has FormCreate fill the report header texts. The runner is static, so all instances share
 * it.
 */
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"

#include "data/ModuleSession.h"
#include "data/RotinasBanco.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/cx_grid.h"
#include "platform/widgets/speed_button.h"

#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {
TF_ProcessarContabilizacaoInconsistencia::ReportRunner& reportRunner()
{
    static TF_ProcessarContabilizacaoInconsistencia::ReportRunner runner;
    return runner;
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
    , Q_Inconsistencia(korvo::data::moduleSession(), QStringLiteral("Data_Base"))
{
    // Replaces the name set by the base constructor. The base's FormShow records objectName() when
    // the form is shown, so this is the name it stores.
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    // The base sets window flags without a maximize button; this adds it and keeps the others.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560);

    ToolButton1 = addToolDivider("ToolButton1", 8);
    B_Imprime = new platform::widgets::SpeedButton(QStringLiteral("B_Imprime"),
        QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), ToolBar1);
    addToolButton(B_Imprime);
    platform::runtime::connectGuarded(
        B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    // The alias descricao feeds the DESCRICAO column of the grid. It is cut to 250 characters: a
    // text of 400 shows its first 250, while i.* still brings the full descricao_erro.
    Q_Inconsistencia.sql() = QStringList {
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from korvo_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
    };

    using platform::widgets::CxGrid;
    cxGrid1 = new CxGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->addColumn(QStringLiteral("Empresa"), QStringLiteral("CODIGO_EMPRESA"), 76);
    cxGrid1->addColumn(QStringLiteral("Data"), QStringLiteral("DATA"), 74);
    cxGrid1->addColumn(QStringLiteral("Chave"), QStringLiteral("CHAVE"), 69);
    cxGrid1->addColumn(QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), 126);
    cxGrid1->addColumn(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 146);
    cxGrid1->addColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    cxGrid1->setHeaderAlignment(Qt::AlignCenter);
    cxGrid1->setFooterVisible(true);
    // Index 0 is the first column added, Empresa, so a column inserted before it would take over
    // the count.
    cxGrid1->addFooterSummary(0, CxGrid::Summary::Count, QStringLiteral("Total:,0"));
    cxGrid1->setQuery(&Q_Inconsistencia);
    clientLayout()->addWidget(cxGrid1);

    // The query is active in the form's design: it opens while the form is built.
    Q_Inconsistencia.open();
    FormCreate();
}

// Members are destroyed before the QWidget base deletes its children, so Q_Inconsistencia dies
// while cxGrid1 still exists.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid's model must not outlive the query it reads.
    cxGrid1->setQuery(nullptr);
    // The global is cleared only if it points to this instance, so destroying another one leaves
    // it valid.
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

// Hides the base's FormCreate, which has already run in the base constructor. Both ends of the
// period are the server's current date, so they differ only if midnight falls between the two
// reads.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaSessao().asFloat());
    // Two separate reads of the server clock, as the header has always had.
    sPeriodoContabil = platform::runtime::dateToStr(DataServidor().date()) + QStringLiteral(" a ")
        + platform::runtime::dateToStr(DataServidor().date());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Tested first so that the user gets a readable message instead of std::bad_function_call.
    if (!reportRunner())
        throw platform::runtime::Exception(QStringLiteral("Impressão indisponível"));
    reportRunner()(*this, QStringLiteral("Printer"));
}

void TF_ProcessarContabilizacaoInconsistencia::setReportRunner(ReportRunner runner)
{
    // Passing an empty runner makes printing unavailable again.
    reportRunner() = std::move(runner);
}
