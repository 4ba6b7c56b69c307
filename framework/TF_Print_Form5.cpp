/*
 * Builds the common report window: a toolbar strip with its buttons, and a table of captions and
 * hints in three languages. A click goes through a Protegido method to the form's one guard
 * object, which is given the stored handler; that handler calls the virtual method a descendant
 * overrides. Preview hands a report to a runner shared by the whole process, which can be swapped.
 * The strip, buttons and translation table must exist before FormCreate runs, because it connects
 * the buttons and attaches the dispatcher. The printer and its dialog are built only on request.
 */
#include "framework/TF_Print_Form5.h"

#include "data/U_Datamodule_Library.h"
#include "framework/EnterRule.h"
#include "framework/preview/TF_Preview.h"
#include "platform/lang/language_dispatcher.h"
#include "platform/lang/translation_table.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/speed_button.h"

#include <QPrintDialog>
#include <QPrinter>
#include <typeinfo>

using platform::lang::Translated;
using platform::runtime::MessageWords;
using platform::widgets::SpeedButton;

namespace {

// The preview window, created owned by the application object for this one
// report and released afterwards, also on error.
void showInThePreviewWindow(QObject*, platform::report::Report& report)
{
    auto* window = platform::runtime::Application::instance().createForm<TF_Preview>();
    // A destructor does the release because it runs whether Execute returns or throws; a plain
    // call placed after Execute would be skipped by an exception.
    struct Release
    {
        TF_Preview* window;
        ~Release() { platform::runtime::Application::release(window); }
    } release { window };
    window->Execute(report);
}

// Holds the runner in a local static, set to the default on the first call. It returns a reference
// so that setPreviewRunner can assign through it, and the change then applies to every form.
TF_Print_Form5::PreviewRunner& previewRunner()
{
    static TF_Print_Form5::PreviewRunner runner = showInThePreviewWindow;
    return runner;
}

// The position in the array is the language: Portuguese, Spanish, English. The three texts of each
// Translated below follow the same order, so the two must be changed together.
std::array<MessageWords, 3> messageWordsTable()
{
    // Portuguese boxes have always shown the English words.
    MessageWords pt;
    MessageWords es;
    es.warning = QStringLiteral("Advertencia");
    es.information = QStringLiteral("Información");
    es.confirm = QStringLiteral("Confirmar");
    es.yes = QStringLiteral("&Sí");
    es.cancel = QStringLiteral("Cancelar");
    es.abort = QStringLiteral("&Abortar");
    es.retry = QStringLiteral("&Reintente");
    es.ignore = QStringLiteral("&Pasar por alto");
    es.all = QStringLiteral("&Todo");
    es.noToAll = QStringLiteral("N&o a todo");
    es.yesToAll = QStringLiteral("Sí &a todo");
    es.help = QStringLiteral("&Ayudar");
    MessageWords en;
    return { pt, es, en };
}

// Button rows are keyed by the object names given in the constructor, so renaming a button there
// means renaming its rows here. B_Exportar has no row.
void fillTranslations(platform::lang::TranslationTable& t)
{
    // This key is the class name, not the object name "F_Print_Form5", and the class check in the
    // constructor compares against the same string.
    t.addCaption(QStringLiteral("TF_Print_Form5"),
        Translated {
            QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report") });
    t.addCaption(QStringLiteral("B_Visualiza"),
        Translated {
            QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View") });
    t.addCaption(QStringLiteral("B_Imprime"),
        Translated {
            QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print") });
    t.addCaption(QStringLiteral("B_Envia"),
        Translated { QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send") });
    t.addCaption(QStringLiteral("B_Sair"),
        Translated { QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit") });
    t.addHint(QStringLiteral("B_Visualiza"),
        Translated { QStringLiteral("Exibir o relatório em vídeo"),
            QStringLiteral("Vea el informe en video"),
            QStringLiteral("View the report on video") });
    t.addHint(QStringLiteral("B_Imprime"),
        Translated { QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"),
            QStringLiteral("Print the report") });
    t.addHint(QStringLiteral("B_Envia"),
        Translated { QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"),
            QStringLiteral("Send E-mail") });
    t.addHint(QStringLiteral("B_Sair"),
        Translated { QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"),
            QStringLiteral("Close the window") });
    t.setMessageWords(messageWordsTable());
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : platform::runtime::Form(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    setKeyPreview(true);

    // The strip comes first because ToolBar1 is the parent of the buttons made below. The public
    // members are copies of its pointers, for use by descendants.
    m_strip = framework::ToolBarStrip::build(this);
    Panel_ToolBar = m_strip.Panel_ToolBar;
    Bevel_Panel = m_strip.Bevel_Panel;
    Panel_TopToolBar = m_strip.Panel_TopToolBar;
    ToolBar1 = m_strip.ToolBar1;
    // Captions and hints are decoded as UTF-8 because some hold accented letters, as in
    // "relatório"; the names are plain ASCII, so Latin-1 is enough.
    auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new SpeedButton(QString::fromLatin1(name), QString::fromUtf8(caption),
            QString::fromUtf8(hint), ToolBar1);
        m_strip.add(b);
        return b;
    };
    B_Visualiza = button("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    B_Imprime = button("B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Exportar = button("B_Exportar", "E&xportar", "Exportar");
    B_Envia = button("B_Envia", "&Envia", "Enviar E-mail");
    B_Sair = button("B_Sair", "&Sair", "Fechar a janela");
    ToolButton1 = m_strip.addDivider("ToolButton1", 8);
    // Both buttons are created but start hidden, and no click is connected to them here. A
    // descendant can show them through the public pointers.
    B_Exportar->hide();
    B_Envia->hide();
    platform::runtime::connectGuarded(
        B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    siLang_F_Print_Form5 = new platform::lang::TranslationTable(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    fillTranslations(*siLang_F_Print_Form5);
    // The caption row is this class's own: never a descendant's, Q_OBJECT or not.
    siLang_F_Print_Form5->setFormClassCheck([](const QWidget* form, const QString& className) {
        // Both tests are needed: Qt's meta-object reports "TF_Print_Form5" also for a descendant
        // that lacks Q_OBJECT, so the name alone cannot tell them apart. typeid on the
        // dereferenced pointer looks at the object's dynamic type.
        return className == QLatin1String("TF_Print_Form5")
            && typeid(*form) == typeid(TF_Print_Form5);
    });

    setFixedSize(481, 199);
    setCenteredOnScreen(true);
    FormCreate();
}

TF_Print_Form5::~TF_Print_Form5()
{
    // The dialog goes before the printer it was built on. Deleting it here also takes it out of
    // this form's child list, so the base destructor does not delete it again. Both pointers are
    // null if the dialog was never requested, and delete then does nothing.
    delete m_printDialog;
    delete m_printer;
}

void TF_Print_Form5::FormCreate()
{
    // The most derived class's handlers, reached through the virtuals once
    // construction is over.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    // The connection calls the Protegido method, not the stored handler. The handler field is read
    // at each click, which is why one assigned later takes effect and still passes the guard.
    platform::runtime::connectGuarded(
        B_Visualiza, &QToolButton::clicked, this, [this] { VisualizaProtegido(B_Visualiza); });
    platform::runtime::connectGuarded(
        B_Imprime, &QToolButton::clicked, this, [this] { ImprimeProtegido(B_Imprime); });
    // Without a data module no dispatcher is attached here; setLanguageDispatcher can still attach
    // one later.
    if (DataModule_Library)
        setLanguageDispatcher(DataModule_Library->siLangDispatcher_Main);
}

void TF_Print_Form5::setLanguageDispatcher(platform::lang::LanguageDispatcher* dispatcher)
{
    siLang_F_Print_Form5->setDispatcher(dispatcher);
}

void TF_Print_Form5::VisualizaProtegido(QObject* sender)
{
    // Viewing and printing share m_guard, so the state that BotaoClicado reports belongs to the
    // form, not to one button.
    m_guard.run(*this, sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ImprimeProtegido(QObject* sender)
{
    m_guard.run(*this, sender, EventoImprimeFilho);
}

QPrintDialog* TF_Print_Form5::PrintDialog1()
{
    // Testing the dialog alone is enough, since the printer is made in the same step. Later calls
    // return the same pair, so settings kept in them carry over.
    if (!m_printDialog) {
        m_printer = new QPrinter;
        m_printDialog = new QPrintDialog(m_printer, this);
        m_printDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return m_printDialog;
}

void TF_Print_Form5::B_ConfiguraClick() { PrintDialog1()->exec(); }

bool TF_Print_Form5::keyPreviewEvent(QKeyEvent* event, QWidget* focus)
{
    return framework::applyEnterRule(*this, event, focus);
}

void TF_Print_Form5::setPreviewRunner(PreviewRunner runner)
{
    // An empty runner is replaced by the default, so Preview does not call an empty std::function,
    // which would throw std::bad_function_call.
    previewRunner() = runner ? std::move(runner) : PreviewRunner(showInThePreviewWindow);
}

void TF_Print_Form5::Preview(QObject* sender, platform::report::Report& report)
{
    previewRunner()(sender, report);
}
