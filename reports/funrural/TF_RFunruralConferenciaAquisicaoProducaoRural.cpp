/*
 * Drives the filter form of the rural purchase report: it collects the company, period, supplier,
 * indicator and layout choices, runs the statements and shows or prints the result. Showing the
 * form loads the company list, whose combo positions double as row numbers of Q_Empresa. A run
 * then checks the period, turns the indicator memo into rows under key 1 of the shared in-clause
 * table, and binds one set of parameters to the report, process and summary queries in turn. The
 * layouts read those queries through pipes and ask the form for their header texts by callback, so
 * queries and controls must keep their state until the output call returns.
 */
#include "reports/funrural/TF_RFunruralConferenciaAquisicaoProducaoRural.h"

#include "reports/funrural/FunruralSql.h"
#include "reports/funrural/ReportParams.h"
#include "reports/funrural/widgets/MemoLines.h"
#include "reports/funrural/widgets/RadioGroup.h"
#include "reports/funrural/widgets/WholeNumberEdit.h"

#include "data/ModuleSession.h"
#include "data/RotinasBanco.h"
#include "framework/PeriodFields.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaMultiplaSelecao5.h"
#include "platform/runtime/conversion_error.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/nullable_date_edit.h"
#include "platform/widgets/speed_button.h"
#include "reports/common/ModuleObjects.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TF_RFunruralConferenciaAquisicaoProducaoRural* F_RFunruralConferenciaAquisicaoProducaoRural
    = nullptr;

using platform::runtime::messageDlg;
using platform::runtime::MsgButton;
using platform::runtime::MsgDlgType;
using platform::runtime::Value;

namespace {

// Shown wherever a filter is off: beside supplier 0, beside an empty indicator memo, and as the
// indicator text in the report header.
const QString kTodos = QStringLiteral("<Todos>");

// Closes a query when a run ends, however it ends.
struct CloseOnExit
{
    // A reference, so the query must outlive the guard; the form's member queries do.
    platform::db::Query& query;
    // Runs on a normal return and when an exception such as SilentAbort unwinds the run.
    ~CloseOnExit() { query.close(); }
};

// The panel has no layout to size its children, so the label takes its text's size here; otherwise
// a long caption would be cut at the default widget size.
QLabel* caption(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel* nameLabel(QWidget* parent, const char* objectName, int x, int y, int width)
{
    auto* label = new QLabel(kTodos, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont f(QStringLiteral("Courier New"));
    f.setBold(true);
    f.setPointSize(8);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    label->setPalette(p);
    label->setGeometry(x, y, width, 17);
    return label;
}

// The button never takes focus by a click or by Tab, so the field it belongs to keeps it; the
// click handlers put the focus on that field themselves.
QToolButton* searchButton(QWidget* parent, const char* objectName, int x, int y)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(QStringLiteral("..."));
    button->setGeometry(x, y, 23, 21);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Sets the statement texts and builds the controls but opens no query: FormShow opens the company
// list and B_VisualizaClick the other three.
TF_RFunruralConferenciaAquisicaoProducaoRural::TF_RFunruralConferenciaAquisicaoProducaoRural(
    QWidget* parent)
    : TF_Print_Form5(parent)
    , Q_Empresa(korvo::data::moduleSession())
    , Q_Relatorio(korvo::data::moduleSession())
    , Q_ProcessoSuspencao(korvo::data::moduleSession())
    , Q_Resumo(korvo::data::moduleSession())
{
    setObjectName(QStringLiteral("F_RFunruralConferenciaAquisicaoProducaoRural"));
    setWindowTitle(QStringLiteral("FIS020 - Conferência Aquisição Produção Rural"));
    setFixedSize(637, 389);

    // The texts are set once; each run only binds new values to them.
    Q_Empresa.setSql(FunruralSql::empresa());
    Q_Relatorio.setSql(FunruralSql::relatorio());
    Q_ProcessoSuspencao.setSql(FunruralSql::processoSuspencao());
    Q_Resumo.setSql(FunruralSql::resumo());

    auto* panel = new QWidget(clientArea());
    panel->setObjectName(QStringLiteral("Panel_Filtros"));
    clientLayout()->addWidget(panel);

    caption(panel, QStringLiteral("Empresa"), 12, 14);
    DBLkCEmpresa = new QComboBox(panel);
    DBLkCEmpresa->setObjectName(QStringLiteral("DBLkCEmpresa"));
    DBLkCEmpresa->setGeometry(150, 10, 400, 21);

    caption(panel, QStringLiteral("Período"), 12, 42);
    EditDataInicial = new platform::widgets::NullableDateEdit(panel);
    EditDataInicial->setObjectName(QStringLiteral("EditDataInicial"));
    EditDataInicial->setGeometry(150, 38, 90, 21);
    caption(panel, QStringLiteral("à"), 246, 42);
    EditDataFinal = new platform::widgets::NullableDateEdit(panel);
    EditDataFinal->setObjectName(QStringLiteral("EditDataFinal"));
    EditDataFinal->setGeometry(262, 38, 90, 21);

    caption(panel, QStringLiteral("Fornecedor / Pecuarista"), 12, 70);
    EdtFornecedor = new funrural::WholeNumberEdit(panel);
    EdtFornecedor->setObjectName(QStringLiteral("EdtFornecedor"));
    EdtFornecedor->setGeometry(150, 66, 90, 21);
    EdtFornecedor->setValue(0);
    bt_fornecedor = searchButton(panel, "bt_fornecedor", 242, 66);
    lbl_descFornecedor = nameLabel(panel, "lbl_descFornecedor", 270, 68, 350);

    caption(panel, QStringLiteral("Indicativo Aquisição"), 12, 98);
    memoIndicativoAquisicao = new QPlainTextEdit(panel);
    memoIndicativoAquisicao->setObjectName(QStringLiteral("memoIndicativoAquisicao"));
    memoIndicativoAquisicao->setGeometry(150, 94, 90, 60);
    memoIndicativoAquisicao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would insert a tab character into the memo and the keyboard path to the
    // next control would stop here.
    memoIndicativoAquisicao->setTabChangesFocus(true);
    btnIndicativoAquisicao = searchButton(panel, "btnIndicativoAquisicao", 242, 94);
    lblTodosIndicativoAquisicao = nameLabel(panel, "lblTodosIndicativoAquisicao", 270, 96, 120);

    caption(panel, QStringLiteral("Forma de Contribuição"), 12, 166);
    // The position of an item is the value bound to FORMA_CONTRIBUICAO (0 receipts, 1 payroll, 2
    // all), so reordering the items changes what the report selects.
    rdgFormaContribuicao = new funrural::RadioGroup(
        { QStringLiteral("Incidência sobre Receita de Comercialização"),
            QStringLiteral("Incidência sobre Folha de Pagamento"), QStringLiteral("Todos") },
        1, panel);
    rdgFormaContribuicao->setObjectName(QStringLiteral("rdgFormaContribuicao"));
    rdgFormaContribuicao->setGeometry(146, 160, 400, 66);
    rdgFormaContribuicao->setItemIndex(2);

    // Builds a captioned pair of options with the first one selected. The caption sits 4 pixels
    // below the group's top to line up with its text: y = 232 puts the caption at 236.
    auto twoColumns
        = [&](const char* name, const QString& text, const QString& a, const QString& b, int y) {
              caption(panel, text, 12, y + 4);
              auto* group = new funrural::RadioGroup({ a, b }, 2, panel);
              group->setObjectName(QString::fromLatin1(name));
              group->setGeometry(146, y, 300, 24);
              group->setItemIndex(0);
              return group;
          };
    // Here too the item position is the bound value: 0 lists notes, 1 groups by supplier. It also
    // picks the layout that is printed.
    rdgTipoRelatorio = twoColumns("rdgTipoRelatorio", QStringLiteral("Opção"),
        QStringLiteral("Analítico"), QStringLiteral("Sintético"), 232);
    rdgOrdenacao = twoColumns("rdgOrdenacao", QStringLiteral("Ordenação"),
        QStringLiteral("Razão Social"), QStringLiteral("CPF"), 260);
    // Sim comes first, so index 0 means that the summary is wanted; do not read the index as a
    // boolean.
    rdgImprimirResumo = twoColumns("rdgImprimirResumo", QStringLiteral("Imprimir Resumo"),
        QStringLiteral("Sim"), QStringLiteral("Não"), 288);

    // Each pair begins with the widget that ended the pair before it. Qt builds the chain call by
    // call, so a new control has to be inserted at its place in this sequence.
    setTabOrder(DBLkCEmpresa, EditDataInicial);
    setTabOrder(EditDataInicial, EditDataFinal);
    setTabOrder(EditDataFinal, EdtFornecedor);
    setTabOrder(EdtFornecedor, memoIndicativoAquisicao);
    setTabOrder(memoIndicativoAquisicao, rdgFormaContribuicao);
    setTabOrder(rdgFormaContribuicao, rdgTipoRelatorio);
    setTabOrder(rdgTipoRelatorio, rdgOrdenacao);
    setTabOrder(rdgOrdenacao, rdgImprimirResumo);

    platform::runtime::connectGuarded(
        bt_fornecedor, &QToolButton::clicked, this, [this] { bt_fornecedorClick(); });
    platform::runtime::connectGuarded(btnIndicativoAquisicao, &QToolButton::clicked, this,
        [this] { btnIndicativoAquisicaoClick(); });
    // eventFilter only sees the keys and focus changes of widgets registered here.
    EdtFornecedor->installEventFilter(this);
    memoIndicativoAquisicao->installEventFilter(this);

    // ValidaPeriodo looks these texts up by the same two keys, so a key must be changed in both
    // places.
    siLang_F_Print_Form5->addText(
        QStringLiteral("DataInicialInvalida"), framework::startDateNotADate());
    siLang_F_Print_Form5->addText(
        QStringLiteral("DataFinalInvalida"), framework::endDateNotADate());

    // The callbacks read the form when a layout calls them, not now, so each run gets the values
    // current at that moment.
    Relatorios.setPipelines(&m_relatorioPipe, &m_resumoPipe, &m_processosPipe);
    Relatorios.headerValues = [this] { return headerValues(); };
    Relatorios.logotipo = [] { return LogotipoEmpresa(); };
    Relatorios.usuario = [] { return UsuarioBanco(); };
    // A closed query counts as having no processes, so the callback can be called outside a run as
    // well.
    Relatorios.temProcessos
        = [this] { return Q_ProcessoSuspencao.active() && !Q_ProcessoSuspencao.isEmpty(); };
}

TF_RFunruralConferenciaAquisicaoProducaoRural::~TF_RFunruralConferenciaAquisicaoProducaoRural()
{
    // Clears the global only when it points to this instance; destroying another instance leaves
    // it alone.
    if (F_RFunruralConferenciaAquisicaoProducaoRural == this)
        F_RFunruralConferenciaAquisicaoProducaoRural = nullptr;
}

bool TF_RFunruralConferenciaAquisicaoProducaoRural::eventFilter(QObject* watched, QEvent* event)
{
    // Stays false unless the supplier key handler reports that it used the key, so all other
    // events go on to the base class.
    bool taken = false;
    if (watched == EdtFornecedor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        platform::runtime::runGuarded(this, [&] { taken = EdtFornecedorKeyDown(key); });
    } else if (watched == EdtFornecedor && event->type() == QEvent::FocusOut) {
        platform::runtime::runGuarded(this, [&] { EdtFornecedorExit(); });
    } else if (watched == memoIndicativoAquisicao && event->type() == QEvent::KeyPress) {
        // Character keys only, and before the key changes the text.
        if (!static_cast<QKeyEvent*>(event)->text().isEmpty())
            platform::runtime::runGuarded(this, [&] { memoIndicativoAquisicaoKeyPress(); });
    }
    // The short circuit keeps a used F3 from reaching the base class and the edit itself.
    return taken || TF_Print_Form5::eventFilter(watched, event);
}

// --- Filters ---------------------------------------------------------------

void TF_RFunruralConferenciaAquisicaoProducaoRural::FormShow()
{
    TF_Print_Form5::FormShow();
    // Reopened each time the form is shown, so the list is read afresh.
    Q_Empresa.close();
    Q_Empresa.open();
    // Items are added in row order with none skipped, which makes combo index n the row n of
    // Q_Empresa. empresaAtual, CodigoEmpresaAtual and headerValues rely on this; sorting or
    // filtering the combo would make them read another company.
    DBLkCEmpresa->clear();
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        DBLkCEmpresa->addItem(Q_Empresa.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(),
            Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    Q_Empresa.first();
    const Value empresa = EmpresaSessao();
    // Codes are stored and sought as integers alike, so the lookup compares equal types. A session
    // company that is not in the list gives -1 and leaves the combo without a selection.
    DBLkCEmpresa->setCurrentIndex(
        empresa.isEmptyOrNull() ? -1 : DBLkCEmpresa->findData(empresa.asInteger()));
    // The period is reset to the single day of today at each showing, not only the first.
    const QDate today = QDate::currentDate();
    EditDataInicial->setDate(today);
    EditDataFinal->setDate(today);
}

// Gives the row of Q_Empresa to use. Without a selection that is row 0, the first company by
// label, so callers must still check it against the record count.
int TF_RFunruralConferenciaAquisicaoProducaoRural::empresaAtual() const
{
    return DBLkCEmpresa->currentIndex() >= 0 ? DBLkCEmpresa->currentIndex() : 0;
}

Value TF_RFunruralConferenciaAquisicaoProducaoRural::CodigoEmpresaAtual() const
{
    // With no rows, index 0 is not below a count of 0 and the result is null. reportParams then
    // leaves the company empty, and the statements find nothing.
    if (!Q_Empresa.active() || empresaAtual() >= Q_Empresa.recordCount())
        return Value::null();
    // Column 0 is the company code and column 1 its label, in the order the statement returns
    // them.
    return Q_Empresa.cell(empresaAtual(), 0);
}

// Returns true only for F3, which tells eventFilter to stop the key there.
bool TF_RFunruralConferenciaAquisicaoProducaoRural::EdtFornecedorKeyDown(int key)
{
    if (key != Qt::Key_F3)
        return false;
    // Goes through the button, so the key follows the same guarded connection as the mouse and
    // does nothing while the button is disabled.
    bt_fornecedor->click();
    return true;
}

void TF_RFunruralConferenciaAquisicaoProducaoRural::bt_fornecedorClick()
{
    EdtFornecedor->setFocus();
    const Value codigo = F_PesquisaGlobal5->Open(
        FunruralSql::pesquisaFornecedor(), 1, 2, 1, pgWordSearch, QString());
    // No choice made: the previous code and name stay as they were.
    if (codigo.isEmptyOrNull())
        return;
    EdtFornecedor->setValue(codigo.asInteger());
    // Setting the value raises no focus-out event, so the name is refreshed by a direct call.
    EdtFornecedorExit();
}

// Turns the code into the name shown beside it. It runs when the field loses focus and after a
// search.
void TF_RFunruralConferenciaAquisicaoProducaoRural::EdtFornecedorExit()
{
    const qint64 codigo = EdtFornecedor->value();
    if (codigo == 0) {
        lbl_descFornecedor->setText(kTodos);
        return;
    }
    const Value nome
        = BuscaDescricao(QStringLiteral("korvo_mat.fornecedor"), QStringLiteral("razao_social"),
            QStringLiteral("codigo_fornecedor"), QString(), Value::fromFloat64(double(codigo)));
    // An unknown code blanks the name but is kept in the field, so a run still filters by it.
    lbl_descFornecedor->setText(nome.isEmptyOrNull() ? QString() : nome.asString());
}

void TF_RFunruralConferenciaAquisicaoProducaoRural::memoIndicativoAquisicaoKeyPress()
{
    // Goes by the number of lines, not by whether they hold valid codes; those are checked when
    // the report runs.
    lblTodosIndicativoAquisicao->setText(
        funrural::memoLineCount(memoIndicativoAquisicao->toPlainText()) == 0 ? kTodos : QString());
}

void TF_RFunruralConferenciaAquisicaoProducaoRural::btnIndicativoAquisicaoClick()
{
    memoIndicativoAquisicao->setFocus();
    // The text rows only keep the dialog from offering the codes the memo
    // already holds; a code removed from the memo must be offered again, so
    // the key starts empty.
    LimpaClausulaIn(1);
    // The codes go in as text because the search compares with the text rows. They do not affect a
    // later run, which clears key 1 and fills it again with numbers.
    for (const QString& line : funrural::memoLines(memoIndicativoAquisicao->toPlainText())) {
        if (!line.isEmpty())
            InsereClausulaIn(1, Value::fromString(line));
    }
    auto* dialog = new TF_PesquisaMultiplaSelecao5(korvo::data::moduleSession());
    // Releases the dialog even when opening the search throws.
    struct Release
    {
        TF_PesquisaMultiplaSelecao5* dialog;
        ~Release() { dialog->release(); }
    } release { dialog };
    const std::optional<QStringList> codigos = dialog->Open(
        FunruralSql::pesquisaIndicadorAquisicao(), 1, 2, 3, pgWordSearchMultiplaSelecao, QString());
    // A missing result and an empty one are treated alike: the memo keeps its lines.
    if (codigos && !codigos->isEmpty()) {
        // Each code on a line of its own after the memo's lines.
        QStringList lines = funrural::memoLines(memoIndicativoAquisicao->toPlainText());
        lines += *codigos;
        memoIndicativoAquisicao->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // Replacing the text raises no key press, so the label has to be updated here.
    lblTodosIndicativoAquisicao->setText(
        funrural::memoLineCount(memoIndicativoAquisicao->toPlainText()) == 0 ? kTodos : QString());
}

// --- The report run -----------------------------------------------------------

void TF_RFunruralConferenciaAquisicaoProducaoRural::ValidaPeriodo()
{
    // The checks build on each other: text that is no date, then a missing date, then the order.
    // The comparison at the end therefore sees two filled fields.
    framework::refuseTextThatIsNotADate(EditDataInicial,
        siLang_F_Print_Form5->text(QStringLiteral("DataInicialInvalida")), MsgDlgType::Information);
    framework::refuseTextThatIsNotADate(EditDataFinal,
        siLang_F_Print_Form5->text(QStringLiteral("DataFinalInvalida")), MsgDlgType::Information);
    if (EditDataInicial->isEmpty() || EditDataFinal->isEmpty()) {
        messageDlg(QStringLiteral("ATENÇÃO: É necessário informar o início e o fim do período!"),
            MsgDlgType::Information, MsgButton::OK);
        EditDataInicial->setFocus();
        // The user has already been told the reason, so the exception only has to end the run.
        throw platform::runtime::SilentAbort();
    }
    // Equal dates pass, which allows a period of one day.
    if (EditDataFinal->date() < EditDataInicial->date()) {
        messageDlg(QStringLiteral("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!"),
            MsgDlgType::Information, MsgButton::OK);
        EditDataInicial->setFocus();
        throw platform::runtime::SilentAbort();
    }
}

// Finds the tax type that Q_ProcessoSuspencao needs. A missing row and a null value both give 0,
// which limits that query to the settled cattle purchases.
double TF_RFunruralConferenciaAquisicaoProducaoRural::TipoImpostoFunrural(double codigo_empresa)
{
    platform::db::Query q(korvo::data::moduleSession());
    q.setSql(FunruralSql::tipoImpostoFunrural());
    q.param(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(codigo_empresa);
    q.open();
    if (q.isEmpty())
        return 0;
    const auto& field = q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    return field.isNull() ? 0 : field.asFloat();
}

// Reads the controls as they stand, except for the indicator flag: B_VisualizaClick must have
// worked through the memo before calling this.
funrural::ReportParams TF_RFunruralConferenciaAquisicaoProducaoRural::reportParams() const
{
    funrural::ReportParams p;
    p.firstDay = EditDataInicial->date();
    p.lastDay = EditDataFinal->date();
    const Value empresa = CodigoEmpresaAtual();
    // Otherwise the optional stays empty and is bound as NULL, not as company 0.
    if (!empresa.isEmptyOrNull())
        p.company = empresa.asFloat();
    // 0 selects the whole tax family for the report and the summary; the process query gets its
    // own value later.
    p.taxType = 0;
    p.supplier = double(EdtFornecedor->value());
    p.reportKind = rdgTipoRelatorio->itemIndex();
    p.contributionBasis = rdgFormaContribuicao->itemIndex();
    p.ordering = rdgOrdenacao->itemIndex();
    p.filterByIndicators = vFiltraIndAquisicao;
    return p;
}

// Serves both preview and printing; the sender decides which one at the end.
void TF_RFunruralConferenciaAquisicaoProducaoRural::B_VisualizaClick(QObject* sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    // Throws on a bad period, before key 1 is cleared or any query of the run is opened.
    ValidaPeriodo();

    // The queries are open only while the run lasts, however it ends.
    CloseOnExit closeRelatorio { Q_Relatorio };
    // The guards are set before the queries open, so the early exit for an empty report closes
    // them too. They last to the end of the function, which keeps the data available during
    // preview or printing.
    CloseOnExit closeProcessos { Q_ProcessoSuspencao };
    CloseOnExit closeResumo { Q_Resumo };
    Q_Relatorio.close();

    // Flag and header text are members and would otherwise carry over from the previous run, as
    // would the rows under key 1.
    vFiltraIndAquisicao = 0;
    cabecalhoIndAquisicao.clear();
    LimpaClausulaIn(1);

    const QString memo = memoIndicativoAquisicao->toPlainText();
    if (funrural::trimControl(memo).isEmpty()) {
        cabecalhoIndAquisicao = kTodos;
    } else {
        for (const QString& line : funrural::memoLines(memo)) {
            const QString trimmed = funrural::trimControl(line);
            if (trimmed.isEmpty())
                continue;
            // Set before the number check, so a memo whose lines are all refused still filters,
            // against an empty list, instead of reporting every indicator.
            vFiltraIndAquisicao = 1;
            double numero = 0;
            // Only a line that is not a number is refused here; a failing
            // insert is a database error and ends the run like any other.
            if (!platform::runtime::tryStrToFloat(trimmed, numero)) {
                messageDlg(
                    QStringLiteral("Campo Inválido: ") + line, MsgDlgType::Warning, MsgButton::OK);
                // A refused line does not end the run; the remaining lines are still used.
                continue;
            }
            InsereClausulaIn(1, Value::fromFloat64(numero));
            // Builds the list for the report header from accepted lines only. The lines "12", "",
            // "abc", "15" give one message for "abc", rows 12 and 15, and the header "12, 15".
            if (cabecalhoIndAquisicao.isEmpty())
                cabecalhoIndAquisicao = line;
            else
                cabecalhoIndAquisicao += QStringLiteral(", ") + trimmed;
        }
    }

    // Taken only now, because the memo loop above settles the indicator flag. The three queries
    // share these values, so they describe the same selection.
    const funrural::ReportParams params = reportParams();
    funrural::bindReportParams(Q_Relatorio, params);
    Q_Relatorio.open();
    // Nothing to print: the run stops before the process and summary queries are executed.
    if (Q_Relatorio.isEmpty()) {
        messageDlg(
            QStringLiteral("Para o período informado não há dados para a Impressão do Relatório!"),
            MsgDlgType::Information, MsgButton::OK);
        throw platform::runtime::SilentAbort();
    }

    Q_ProcessoSuspencao.close();
    // A copy, so that the tax type set for the processes does not reach the summary, which needs
    // the report's 0 to give the same totals.
    funrural::ReportParams processos = params;
    // Without a company there is nothing to look up, and the NULL company already keeps the result
    // empty.
    processos.taxType = params.company ? TipoImpostoFunrural(*params.company) : 0;
    funrural::bindReportParams(Q_ProcessoSuspencao, processos);
    Q_ProcessoSuspencao.open();

    const bool sintetico = rdgTipoRelatorio->itemIndex() != 0;
    // The layouts are reused between runs, so both summaries are hidden first; otherwise the one
    // from an earlier run could stay visible after a change of options.
    Relatorios.ppSubReportResumoAna->setVisible(false);
    Relatorios.ppSubReportResumoSintetico->setVisible(false);
    // Index 0 is Sim. With Não the summary query is not run and both summary sections stay hidden.
    if (rdgImprimirResumo->itemIndex() == 0) {
        (sintetico ? Relatorios.ppSubReportResumoSintetico : Relatorios.ppSubReportResumoAna)
            ->setVisible(true);
        Q_Resumo.close();
        funrural::bindReportParams(Q_Resumo, params);
        Q_Resumo.open();
    }

    platform::report::Report& report = sintetico ? Relatorios.ppRelatorioFunruralSintetico
                                                 : Relatorios.ppRelatorioFunruralAnalitico;
    // Only the preview button leads to the screen; any other sender prints.
    if (sender == B_Visualiza) {
        report.setDeviceType(platform::report::Report::screenDevice());
        Preview(sender, report);
    } else {
        report.setAllowPrintToFile(true);
        report.setAllowPrintToArchive(true);
        report.setDeviceType(platform::report::Report::printerDevice());
        report.print();
    }
}

// Supplies the header texts when a layout asks for them. Most come straight from the controls, but
// the indicator list is the one collected by the run, so it leaves out refused lines.
FunruralHeaderValues TF_RFunruralConferenciaAquisicaoProducaoRural::headerValues() const
{
    FunruralHeaderValues v;
    // Uses the same row as CodigoEmpresaAtual, so the company named in the header is the one whose
    // code was bound. Without rows the name stays at its default.
    if (Q_Empresa.active() && empresaAtual() < Q_Empresa.recordCount())
        v.empresa = Q_Empresa.cell(empresaAtual(), 1).asString();
    v.fornecedor = lbl_descFornecedor->text();
    v.periodo = EditDataInicial->text() + QStringLiteral(" à ") + EditDataFinal->text();
    v.indicativo = cabecalhoIndAquisicao;
    v.formaContribuicao
        = FunruralLayouts::DescricaoFormaContribuicao(rdgFormaContribuicao->itemIndex());
    v.ordenacao = rdgOrdenacao->itemIndex();
    v.imprimirResumo = rdgImprimirResumo->itemIndex();
    return v;
}
