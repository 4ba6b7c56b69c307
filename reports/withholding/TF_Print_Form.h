#pragma once
// The withholding module's base report form: a white toolbar with Visualiza,
// Imprime and Sair, the report buttons guarded against a second press (the
// guard TF_Print_Form5 uses too), the Enter-moves-on rule without the memo
// exception, and the report buttons enabled only for users with the "print"
// right on the form. No export, no e-mail and no translation: every text
// stays Portuguese.
//
// Descendants give their report action by overriding B_VisualizaClick and
// B_ImprimeClick, or by pointing EventoImprimeFilho at their Visualiza
// handler, and call TF_Print_Form::FormShow() first from their FormShow.

#include "framework/ReportActionGuard.h"
#include "framework/ToolBarStrip.h"
#include "platform/runtime/ui/form.h"

#include <functional>

class QAction;
class QMenu;
class QVBoxLayout;

namespace platform::widgets {
class SpeedButton;
}

class TF_Print_Form : public platform::runtime::Form
{
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TF_Print_Form(QWidget* parent = nullptr);
    ~TF_Print_Form() override;

    framework::ToolBarStrip Toolbar;
    platform::widgets::SpeedButton* B_Visualiza;
    platform::widgets::SpeedButton* B_Imprime;
    QWidget* ToolButton1; // divider before Sair
    platform::widgets::SpeedButton* B_Sair;

    // The form's context menu: Visualiza (Ctrl+L), Imprime (Ctrl+P) and Sair
    // (Esc) click their buttons, so they run the same guarded handlers and,
    // like the buttons, nothing without the "print" right.
    QMenu* PopupMenu1;
    QAction* Visualiza1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Sair1;

    // True only while a guarded Visualiza or Imprime action runs.
    bool BotaoClicado() const { return m_guard.BotaoClicado(); }

    // The report actions the guarded buttons run; by default the two
    // virtual click handlers below. A descendant may point both at one
    // handler (which tells the buttons apart by the sender); they stay
    // guarded.
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;

    void VisualizaProtegido(QObject* Sender);
    void ImprimeProtegido(QObject* Sender);

    QWidget* clientArea() const { return Toolbar.client; }
    QVBoxLayout* clientLayout() const { return Toolbar.clientLayout; }

    // Published handlers.
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    virtual void FormShow();
    bool FormKeyPress(QKeyEvent* Key, QWidget* ActiveControl);

protected:
    void formShow() override;
    bool keyPreviewEvent(QKeyEvent* event, QWidget* focus) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();

    framework::ReportActionGuard m_guard;
    bool m_centred = false;
};
