/*
 * Gives a screen its exit button, an Esc shortcut and the Enter key rule, and records the active
 * form in shared variables. Esc triggers a menu action that clicks the exit button, so both routes
 * end in close().
 */
#include "framework/TF_Single_Form5.h"

#include "data/RotinasBanco.h"
#include "framework/EnterRule.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QMenu>

using platform::runtime::connectGuarded;

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setFixedBorder(false, size());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setKeyPreview(true);

    B_Sair = new platform::widgets::SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
        QStringLiteral("Fechar a tela"), ToolBar1);
    addToolButton(B_Sair);
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setPopupMenu(this, PopupMenu3);

    // Not a virtual call: a descendant's own FormCreate does not run from here, so its constructor
    // must call it.
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() { FormDestroy(); }

void TF_Single_Form5::FormCreate() { FormularioCriado = true; }

// The name is read at show time, after a descendant's constructor has set its own.
void TF_Single_Form5::FormShow() { NomeFormularioAtivo = objectName(); }

void TF_Single_Form5::FormDestroy() { NomeFormularioAtivo.clear(); }

void TF_Single_Form5::B_SairClick() { close(); }

// Clicking the button reuses its guarded connection, and does nothing while the button is
// disabled.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

bool TF_Single_Form5::keyPreviewEvent(QKeyEvent* event, QWidget* focus)
{
    return framework::applyEnterRule(*this, event, focus);
}
