#include "reports/withholding/TF_Print_Form.h"

#include "framework/EnterRule.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/speed_button.h"
#include "reports/withholding/PermissaoAcao.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>

using platform::runtime::connectGuarded;
using platform::widgets::SpeedButton;

TF_Print_Form::TF_Print_Form(QWidget* parent)
    : platform::runtime::Form(parent)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));
    // Single border with the system menu only: no minimize or maximize box,
    // no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setKeyPreview(true);

    Toolbar = framework::ToolBarStrip::build(this);
    B_Visualiza = new SpeedButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
        QStringLiteral("Exibe o relatório no vídeo"), Toolbar.ToolBar1);
    B_Imprime = new SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprime o relatório"), Toolbar.ToolBar1);
    Toolbar.add(B_Visualiza);
    Toolbar.add(B_Imprime);
    ToolButton1 = Toolbar.addDivider("ToolButton1", 8);
    B_Sair = new SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
        QStringLiteral("Fecha a tela"), Toolbar.ToolBar1);
    Toolbar.add(B_Sair);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Visualiza1 = PopupMenu1->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setObjectName(QStringLiteral("Visualiza1"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("&Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // The entries run the buttons: the same guarded handlers, refused while a
    // button is disabled (no "print" right). The form's key routing answers
    // their shortcuts with the menu closed.
    connectGuarded(Visualiza1, &QAction::triggered, this, [this] { B_Visualiza->click(); });
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { B_Imprime->click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    setPopupMenu(this, PopupMenu1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    EventoVisualizaFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = [this](QObject* Sender) { B_ImprimeClick(Sender); };
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    FormCreate();
}

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::FormCreate()
{
    // The buttons run the guarded wrappers; the wrappers look the report
    // action up when clicked, so a descendant's constructor may still
    // change EventoVisualizaFilho / EventoImprimeFilho after this.
    connectGuarded(
        B_Visualiza, &QToolButton::clicked, this, [this] { VisualizaProtegido(B_Visualiza); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { ImprimeProtegido(B_Imprime); });
}

void TF_Print_Form::VisualizaProtegido(QObject* Sender)
{
    m_guard.run(*this, Sender, EventoVisualizaFilho);
}

void TF_Print_Form::ImprimeProtegido(QObject* Sender)
{
    m_guard.run(*this, Sender, EventoImprimeFilho);
}

void TF_Print_Form::B_VisualizaClick(QObject*) { }

void TF_Print_Form::B_ImprimeClick(QObject*) { }

void TF_Print_Form::B_SairClick(QObject*) { close(); }

void TF_Print_Form::FormShow()
{
    // One right governs both buttons: without "print" the user can neither
    // preview nor print.
    B_Imprime->setEnabled(PermissaoAcao(QStringLiteral("print"), objectName()));
    B_Visualiza->setEnabled(PermissaoAcao(QStringLiteral("print"), objectName()));
    Imprime1->setEnabled(B_Imprime->isEnabled());
    Visualiza1->setEnabled(B_Visualiza->isEnabled());
}

bool TF_Print_Form::FormKeyPress(QKeyEvent* Key, QWidget* ActiveControl)
{
    // Unlike the newer report form, Enter leaves a memo too.
    return framework::applyEnterRule(*this, Key, ActiveControl, /*memoIsException=*/false);
}

void TF_Print_Form::formShow() { FormShow(); }

bool TF_Print_Form::keyPreviewEvent(QKeyEvent* event, QWidget* focus)
{
    return FormKeyPress(event, focus);
}

void TF_Print_Form::showEvent(QShowEvent* event)
{
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        adjustSize();
        setFixedSize(size());
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
    platform::runtime::Form::showEvent(event);
}
