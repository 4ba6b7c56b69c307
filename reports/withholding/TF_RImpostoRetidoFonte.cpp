/*
 * Builds the filter form of the withholding-tax report and runs the report from it. Showing the
 * form resets the period and reloads the companies; the code editors look up their descriptions on
 * exit, and F3 or the "..." buttons open a search. Both report buttons end in B_VisualizaClick,
 * which checks the period, binds the filters, opens Q_Relatorio, fills the headings and then
 * prints or previews. Two layouts share that one query, and the month check box decides both the
 * row order and the layout, so the two have to be read from the same state.
 */
#include "reports/withholding/TF_RImpostoRetidoFonte.h"

#include "reports/withholding/ImpostoRetidoFonteSql.h"

#include "data/ModuleSession.h"
#include "data/RotinasBanco.h"
#include "framework/PeriodFields.h"
#include "framework/TNumEdit.h"
#include "framework/preview/TF_Preview.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/nullable_date_edit.h"
#include "platform/widgets/speed_button.h"
#include "reports/common/ModuleObjects.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using platform::runtime::connectGuarded;
using platform::runtime::messageDlg;
using platform::runtime::MsgButton;
using platform::runtime::MsgDlgType;
using platform::runtime::runGuarded;
using platform::runtime::Value;
using platform::runtime::ValueKind;

namespace {

// Description shown for code 0; the zero row of both search statements carries the same text.
const QString kTodos = QStringLiteral("< Todos >");

QLabel* legenda(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    return l;
}

QToolButton* botaoPesquisa(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    // The button stays out of the tab order and does not take the focus on a click; the search
    // handlers put the focus on the code editor themselves.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QStringLiteral("Pesquisar (F3)"));
    return b;
}

QLabel* descricao(QWidget* parent, const char* name)
{
    auto* l = new QLabel(kTodos, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(260);
    return l;
}

// Makes an editor for a whole-number code without thousands separator. It starts at 0, which the
// report statement reads as no filter.
TNumEdit* codigo(QWidget* parent, const char* name)
{
    auto* e = new TNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimals(0);
    e->setShowSeparator(false);
    e->setAlignmentProperty(Qt::AlignRight | Qt::AlignVCenter);
    e->setValue(0);
    e->setFixedWidth(70);
    return e;
}

} // namespace

TF_RImpostoRetidoFonte* F_RImpostoRetidoFonte = nullptr;

TF_RImpostoRetidoFonte::TF_RImpostoRetidoFonte(QWidget* parent)
    : TF_Print_Form(parent)
    , Q_Empresa(korvo::data::moduleSession(), QStringLiteral("Data_Base"))
    , Q_Relatorio(korvo::data::moduleSession(), QStringLiteral("Data_Base"))
{
    // Replaces the name set by the base constructor. The base FormShow passes objectName() to
    // PermissaoAcao, so the "print" right is looked up under this text and a rename would disable
    // both report buttons until the rights follow.
    setObjectName(QStringLiteral("F_RImpostoRetidoFonte"));
    setWindowTitle(QStringLiteral("Relação de Impostos Retidos na Fonte"));

    auto* painel = new QWidget(clientArea());
    painel->setObjectName(QStringLiteral("Panel1"));
    clientLayout()->addWidget(painel);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(12, 10, 12, 10);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(6);

    // Current grid row; the last widget of a row advances it with linha++, so a new row goes in
    // without renumbering the others.
    int linha = 0;
    grade->addWidget(legenda(painel, QStringLiteral("Empresa")), linha, 0);
    DBLookupComboBox1 = new QComboBox(painel);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(360);
    grade->addWidget(DBLookupComboBox1, linha++, 1, 1, 3);

    grade->addWidget(legenda(painel, QStringLiteral("Período")), linha, 0);
    {
        auto* periodo = new QHBoxLayout;
        // "à" keeps a gap to both dates (a nested layout would inherit none from the grid).
        periodo->setSpacing(grade->horizontalSpacing());
        AdrockDateTimeEdit1 = new platform::widgets::NullableDateEdit(painel);
        AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
        AdrockDateTimeEdit1->setFixedWidth(90);
        AdrockDateTimeEdit2 = new platform::widgets::NullableDateEdit(painel);
        AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
        AdrockDateTimeEdit2->setFixedWidth(90);
        periodo->addWidget(AdrockDateTimeEdit1);
        periodo->addWidget(new QLabel(QStringLiteral("à"), painel));
        periodo->addWidget(AdrockDateTimeEdit2);
        periodo->addStretch(1);
        grade->addLayout(periodo, linha++, 1, 1, 3);
    }

    grade->addWidget(legenda(painel, QStringLiteral("Tipo Imposto")), linha, 0);
    Edit_Imposto = codigo(painel, "Edit_Imposto");
    b_Imposto = botaoPesquisa(painel, "b_Imposto");
    Label7 = descricao(painel, "Label7");
    grade->addWidget(Edit_Imposto, linha, 1);
    grade->addWidget(b_Imposto, linha, 2);
    grade->addWidget(Label7, linha++, 3);

    grade->addWidget(legenda(painel, QStringLiteral("Fornecedor")), linha, 0);
    edtFornecedor = codigo(painel, "edtFornecedor");
    btnfornecedor = botaoPesquisa(painel, "btnfornecedor");
    lblfornecedor = descricao(painel, "lblfornecedor");
    grade->addWidget(edtFornecedor, linha, 1);
    grade->addWidget(btnfornecedor, linha, 2);
    grade->addWidget(lblfornecedor, linha++, 3);

    RadioGroup1 = new QGroupBox(QStringLiteral("Período Baseado em"), painel);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    {
        auto* itens = new QHBoxLayout(RadioGroup1);
        // The ids follow the order of the captions: 0 Emissão, 1 Entrada, 2 Vencimento. TipoData()
        // switches on them, so reordering the list means changing that switch too.
        int id = 0;
        for (const QString& item : { QStringLiteral("Emissão"), QStringLiteral("Entrada"),
                 QStringLiteral("Vencimento") }) {
            auto* botao = new QRadioButton(item, RadioGroup1);
            RadioGroup1Items->addButton(botao, id++);
            itens->addWidget(botao);
        }
    }
    // Starts on "Entrada", the same default as ReportParams::dateBasis.
    setRadioGroup1ItemIndex(1);
    grade->addWidget(RadioGroup1, linha++, 0, 1, 4);

    GroupBoxOpcoes = new QGroupBox(QStringLiteral("Opções de Impressão"), painel);
    GroupBoxOpcoes->setObjectName(QStringLiteral("GroupBoxOpcoes"));
    {
        auto* opcoes = new QHBoxLayout(GroupBoxOpcoes);
        cbTotalizaMesAno = new QCheckBox(QStringLiteral("Totalizar por Mês/Ano"), GroupBoxOpcoes);
        cbTotalizaMesAno->setObjectName(QStringLiteral("cbTotalizaMesAno"));
        opcoes->addWidget(cbTotalizaMesAno);
    }
    grade->addWidget(GroupBoxOpcoes, linha++, 0, 1, 4);

    LabelObs = new QLabel(
        QStringLiteral("Obs: Esse Relatório não Lista Notas de Devolução. Somente notas "
                       "de Entrada com o imposto selecionado"),
        painel);
    LabelObs->setObjectName(QStringLiteral("LabelObs"));
    LabelObs->setWordWrap(true);
    grade->addWidget(LabelObs, linha++, 0, 1, 4);

    setTabOrder(DBLookupComboBox1, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, AdrockDateTimeEdit2);
    setTabOrder(AdrockDateTimeEdit2, Edit_Imposto);
    setTabOrder(Edit_Imposto, edtFornecedor);
    setTabOrder(edtFornecedor, RadioGroup1Items->button(0));
    setTabOrder(RadioGroup1Items->button(0), cbTotalizaMesAno);

    Q_Empresa.setSql(ImpostoRetidoFonteSql::empresas());
    Q_Relatorio.setSql(ImpostoRetidoFonteSql::relatorio());
    for (const QString& field : ImpostoRetidoFonteSql::dateFields())
        Q_Relatorio.setFieldTypeHint(field, ValueKind::Date);

    // Each layout has its own pipeline, although both print the rows of Q_Relatorio.
    RB_Relatorio.setPipeline(&m_pipelineRelatorio);
    RB_RelatorioQuebraMes.setPipeline(&m_pipelineRelatorioQuebraMes);
    RB_Relatorio.BeforePrint = [this] { RB_RelatorioBeforePrint(); };
    RB_RelatorioQuebraMes.BeforePrint = [this] { RB_RelatorioQuebraMesBeforePrint(); };

    // Imprime runs the Visualiza handler too; it prints when the sender is
    // B_Imprime.
    EventoImprimeFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };

    connectGuarded(b_Imposto, &QToolButton::clicked, this, [this] { b_ImpostoClick(); });
    connectGuarded(btnfornecedor, &QToolButton::clicked, this, [this] { btnfornecedorClick(); });
    connectGuarded(Edit_Imposto, &TNumEdit::exited, this, [this] { Edit_ImpostoExit(); });
    connectGuarded(edtFornecedor, &TNumEdit::exited, this, [this] { edtFornecedorExit(); });
    // The editors' key presses come through eventFilter() first, which is how F3 reaches the
    // searches.
    Edit_Imposto->installEventFilter(this);
    edtFornecedor->installEventFilter(this);
}

TF_RImpostoRetidoFonte::~TF_RImpostoRetidoFonte()
{
    // Another instance may have taken over the global pointer, so it is cleared only while it
    // still points to this one.
    if (F_RImpostoRetidoFonte == this)
        F_RImpostoRetidoFonte = nullptr;
    // The reports' pipelines read Q_Relatorio, which goes before them.
    RB_Relatorio.setPipeline(nullptr);
    RB_RelatorioQuebraMes.setPipeline(nullptr);
}

// Turns F3 in the two code editors into a search. A key counts as consumed only when its handler
// returns true; other keys and events go on to the base class, so typing and the Enter rule keep
// working.
bool TF_RImpostoRetidoFonte::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == Edit_Imposto || watched == edtFornecedor)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool taken = false;
        // An exception from the search has to be dealt with here, since Qt does not support
        // exceptions leaving an event handler.
        runGuarded(this, [&] {
            taken = watched == Edit_Imposto ? Edit_ImpostoKeyDown(key) : edtFornecedorKeyDown(key);
        });
        if (taken)
            return true;
    }
    return TF_Print_Form::eventFilter(watched, event);
}

// Gives -1 when no button is checked, which TipoData() treats as "Entrada".
int TF_RImpostoRetidoFonte::RadioGroup1ItemIndex() const { return RadioGroup1Items->checkedId(); }

void TF_RImpostoRetidoFonte::setRadioGroup1ItemIndex(int index)
{
    // An index without a button yields null and leaves the current choice alone.
    if (QAbstractButton* botao = RadioGroup1Items->button(index))
        botao->setChecked(true);
}

// --- Filters ------------------------------------------------------------------

void TF_RImpostoRetidoFonte::FormShow()
{
    TF_Print_Form::FormShow();
    // Every show puts both ends of the period back to the server's current day, replacing dates
    // typed earlier.
    AdrockDateTimeEdit1->setDate(DataServidor().date());
    AdrockDateTimeEdit2->setDate(DataServidor().date());
    Q_Empresa.close();
    Q_Empresa.open();
    // Entries are added in row order with none skipped, so the combo index is also the row number
    // in Q_Empresa. empresaAtual() and the two readers below it depend on this; sorting or
    // filtering the combo alone would pair a label with another company's code.
    DBLookupComboBox1->clear();
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        DBLookupComboBox1->addItem(Q_Empresa.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(),
            Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    Q_Empresa.first();
    const Value empresa = EmpresaSessao();
    // findData() gives -1 for a company that is not in the list, so an unlisted session company
    // and an empty one both leave the combo without a selection.
    DBLookupComboBox1->setCurrentIndex(
        empresa.isEmptyOrNull() ? -1 : DBLookupComboBox1->findData(empresa.asInteger()));
}

// Row of Q_Empresa behind the combo. With no selection (-1) it falls back to row 0, which is the
// "< Todas >" entry as long as the company codes are positive.
int TF_RImpostoRetidoFonte::empresaAtual() const
{
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentIndex() : 0;
}

Value TF_RImpostoRetidoFonte::CodigoEmpresaAtual() const
{
    // The range check matters even for the fallback row: with an empty result, 0 >= 0 holds and
    // null is returned instead of reading a missing row.
    if (!Q_Empresa.active() || empresaAtual() >= Q_Empresa.recordCount())
        return Value::null();
    return Q_Empresa.cell(empresaAtual(), 0);
}

QString TF_RImpostoRetidoFonte::RazaoSocialEmpresaAtual() const
{
    if (!Q_Empresa.active() || empresaAtual() >= Q_Empresa.recordCount())
        return QString();
    return Q_Empresa.cell(empresaAtual(), 1).asString();
}

// These texts are compared literally in the report statement, so they carry no accent: the caption
// is "Emissão" but the value is "Emissao". The same text ends the period heading.
QString TF_RImpostoRetidoFonte::TipoData() const
{
    switch (RadioGroup1ItemIndex()) {
    case 0:
        return QStringLiteral("Emissao");
    case 2:
        return QStringLiteral("Vencimento");
    default:
        return QStringLiteral("Entrada");
    }
}

// Takes one snapshot of the filters. It does not check the dates; B_VisualizaClick does that
// before calling it.
withholding::ReportParams TF_RImpostoRetidoFonte::reportParams() const
{
    withholding::ReportParams p;
    p.firstDay = AdrockDateTimeEdit1->date();
    p.lastDay = AdrockDateTimeEdit2->date();
    p.company = CodigoEmpresaAtual().asFloat();
    p.taxType = Edit_Imposto->Value();
    p.supplier = edtFornecedor->Value();
    p.dateBasis = TipoData();
    // The 1 makes the statement sort by month ahead of the withholding code. B_VisualizaClick
    // picks the month layout from the same check box; with 0 and that layout, a month could come
    // up again under the next code and split its group.
    p.monthTotals = cbTotalizaMesAno->isChecked() ? 1 : 0;
    return p;
}

bool TF_RImpostoRetidoFonte::Edit_ImpostoKeyDown(int key)
{
    if (key != Qt::Key_F3)
        return false;
    // Goes through the button, so F3 and the mouse run the same guarded handler.
    b_Imposto->click();
    return true;
}

bool TF_RImpostoRetidoFonte::edtFornecedorKeyDown(int key)
{
    if (key != Qt::Key_F3)
        return false;
    btnfornecedor->click();
    return true;
}

void TF_RImpostoRetidoFonte::b_ImpostoClick()
{
    // The search button takes no focus, so the editor gets it here; leaving it afterwards runs the
    // lookup again.
    Edit_Imposto->setFocus();
    const Value codigo = F_PesquisaGlobal2->Open(
        ImpostoRetidoFonteSql::pesquisaTipoImposto().join(QLatin1Char('\n')), 1, 1, 1,
        pgWordSearch);
    // An empty answer leaves the code and its description as they were.
    if (!codigo.isEmptyOrNull()) {
        Edit_Imposto->setValue(codigo.asFloat());
        // Refreshes the description at once instead of waiting for the editor to lose the focus.
        Edit_ImpostoExit();
    }
}

// Keeps Label7 in step with the code. The label is more than a hint on screen: B_VisualizaClick
// prints it in the tax-type heading.
void TF_RImpostoRetidoFonte::Edit_ImpostoExit()
{
    const double codigo = Edit_Imposto->Value();
    if (codigo != 0) {
        Label7->setText(BuscaDescricao(QStringLiteral("korvo_fis.tipo_imposto"),
            QStringLiteral("descricao"), QStringLiteral("codigo_tipo_imposto"),
            QStringLiteral("retencao_fonte = 1"), Value(codigo))
                            .asString());
    } else {
        Label7->setText(kTodos);
    }
}

void TF_RImpostoRetidoFonte::btnfornecedorClick()
{
    edtFornecedor->setFocus();
    const Value codigo = F_PesquisaGlobal2->Open(
        ImpostoRetidoFonteSql::pesquisaFornecedor().join(QLatin1Char('\n')), 1, 1, 1, pgWordSearch);
    if (!codigo.isEmptyOrNull()) {
        edtFornecedor->setValue(codigo.asFloat());
        edtFornecedorExit();
    }
}

// Same scheme as Edit_ImpostoExit, but the supplier's name stays on the form and is not copied to
// the report headings.
void TF_RImpostoRetidoFonte::edtFornecedorExit()
{
    const double codigo = edtFornecedor->Value();
    if (codigo != 0) {
        lblfornecedor->setText(
            BuscaDescricao(QStringLiteral("korvo_mat.fornecedor"), QStringLiteral("razao_social"),
                QStringLiteral("codigo_fornecedor"), QString(), Value(codigo))
                .asString());
    } else {
        lblfornecedor->setText(kTodos);
    }
}

// --- The report run -------------------------------------------------------------

void TF_RImpostoRetidoFonte::B_VisualizaClick(QObject* Sender)
{
    TF_Print_Form::B_VisualizaClick(Sender);

    // This form has no translation table: its texts are Portuguese.
    framework::refuseTextThatIsNotADate(
        AdrockDateTimeEdit1, framework::startDateNotADate().portuguese, MsgDlgType::Error);
    framework::refuseTextThatIsNotADate(
        AdrockDateTimeEdit2, framework::endDateNotADate().portuguese, MsgDlgType::Error);
    // Both ends are required, since the statement has no branch for an open period.
    if (AdrockDateTimeEdit1->isEmpty() || AdrockDateTimeEdit2->isEmpty()) {
        messageDlg(QStringLiteral("Data Inicial ou Data Final Inválida!"), MsgDlgType::Error,
            MsgButton::OK);
        AdrockDateTimeEdit1->setFocus();
        // The user has already seen the message, so the run is abandoned without a second one.
        // Throwing, unlike a plain return, also stops a caller that would go on after this
        // handler.
        throw platform::runtime::SilentAbort();
    }
    // Equal dates pass and give a one-day period, because the statement takes the whole end day.
    if (AdrockDateTimeEdit2->date() < AdrockDateTimeEdit1->date()) {
        messageDlg(QStringLiteral("Data Inicial não pode ser maior que a Data Final!"),
            MsgDlgType::Error, MsgButton::OK);
        AdrockDateTimeEdit1->setFocus();
        throw platform::runtime::SilentAbort();
    }

    // The previous run's rows are dropped first, so the new values are bound to a closed query and
    // the open below executes it again.
    Q_Relatorio.close();
    const withholding::ReportParams params = reportParams();
    withholding::bindReportParams(Q_Relatorio, params);
    // No emptiness check: an empty period prints its headings and zero totals.
    Q_Relatorio.open();

    // The headings are read from the same controls right after the query opens. For tax type 5
    // described as "ISS", the tax-type line reads "5 - ISS".
    const QString empresa = RazaoSocialEmpresaAtual();
    const QString periodo = AdrockDateTimeEdit1->text() + QStringLiteral(" à ")
        + AdrockDateTimeEdit2->text() + QStringLiteral(" Baseado na Data de ") + params.dateBasis;
    const QString imposto = Edit_Imposto->text() + QStringLiteral(" - ") + Label7->text();
    // Both layouts get the headings, so the choice below needs no text of its own and the unused
    // one holds nothing from an earlier run.
    for (ImpostoRetidoFonteLayout* relatorio : { &RB_Relatorio, &RB_RelatorioQuebraMes }) {
        relatorio->LbEmpresa->setText(empresa);
        relatorio->LbPeriodo->setText(periodo);
        relatorio->LbTipoImposto->setText(imposto);
        relatorio->CheckBox->setChecked(cbTotalizaMesAno->isChecked());
    }

    // Has to follow the same check box as params.monthTotals, because the groups break where a
    // value changes and rely on the row order.
    platform::report::Report& report
        = cbTotalizaMesAno->isChecked() ? RB_RelatorioQuebraMes.report() : RB_Relatorio.report();
    // The sender is what tells the buttons apart, since EventoImprimeFilho also points here. Any
    // sender other than B_Imprime gets the preview.
    if (Sender == B_Imprime) {
        report.setAllowPrintToFile(true);
        report.setAllowPrintToArchive(true);
        report.setDeviceType(platform::report::Report::printerDevice());
        report.print();
    } else {
        report.setDeviceType(platform::report::Report::screenDevice());
        F_Preview = new TF_Preview(this);
        // Releases the preview when the block ends, including when Execute() throws. The QPointer
        // turns null if the window has already been destroyed, and then nothing is released.
        struct Release
        {
            QPointer<TF_Preview>& preview;
            ~Release()
            {
                if (preview)
                    preview->release();
            }
        } release { F_Preview };
        F_Preview->Execute(report);
    }
}

// Loads the logo for one layout, at most once in the life of the form. Each layout has its own
// tag, so printing both kinds reads the logo twice. A hidden logo box leaves the tag at 0, so a
// later run can still load it.
void TF_RImpostoRetidoFonte::carregaLogotipo(ImpostoRetidoFonteLayout& relatorio)
{
    if (!relatorio.Logotipo->isVisible() || relatorio.LogotipoTag != 0)
        return;
    // Set before the attempt, so a failed load is not repeated on the next runs; the report then
    // goes on with an empty logo box.
    relatorio.LogotipoTag = 1;
    try {
        relatorio.Logotipo->setImage(LogotipoEmpresa());
    } catch (...) {
        // A report without its logo is still the report.
        relatorio.Logotipo->clear();
    }
}

// Called through the BeforePrint hook set in the constructor, before the layout is generated for
// the printer or the preview.
void TF_RImpostoRetidoFonte::RB_RelatorioBeforePrint() { carregaLogotipo(RB_Relatorio); }

void TF_RImpostoRetidoFonte::RB_RelatorioQuebraMesBeforePrint()
{
    carregaLogotipo(RB_RelatorioQuebraMes);
}
