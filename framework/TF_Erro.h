#pragma once
// The module's exception handler and the window that shows errors.
//
// Translate is installed as the application object's exception handler, so
// every exception that escapes an event handler of the module's screens ends
// here (the silent abort never does):
//  - an error of the ERP's online accounting (the message contains
//    "CTB_ONLINE", case-sensitive) has the database record the accounting
//    inconsistencies, lists them (TF_ProcessarContabilizacaoInconsistencia)
//    when there are any, and clears them;
//  - any other error shows the text the ERP's database gives for it
//    (korvo.pkg_erro.mensagem_erro) in a borderless window, keeping the raw
//    message as the technical detail the user can copy.
// Translate never lets an exception out. When the database cannot answer
// (error-text query, accounting statements or list failing, also a lost
// connection), or answers null, the window shows the raw message; the
// accounting branch still tries its clearing first. An error raised while
// the window is up goes to a plain message box.

#include "platform/runtime/ui/form.h"

#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace platform::widgets {
class SpeedButton;
}

class TF_Erro : public platform::runtime::Form
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    platform::widgets::SpeedButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    // The raw message of the last ordinary error shown.
    QString sMensagemTecnica;

    void Translate(QObject* sender, const std::exception& error) noexcept;
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // Makes Translate the application object's exception handler.
    void installAsExceptionHandler();

    // Where nobody sits at the screen (the host's script mode), the window is
    // not shown: the listener receives the text it would show, and the window
    // counts as closed with OK. Empty: the window is shown.
    using DisplayListener = std::function<void(const QString& shown)>;
    static void setDisplayListener(DisplayListener listener);

    // The clipboard text of "Copiar informações técnicas": five items, each
    // followed by CR LF (the shown text as one item, each of its lines ended
    // by CR LF), so two empty lines come before the technical header.
    static QString TextoInformacoesTecnicas(
        const QString& memoText, const QString& mensagemTecnica);

    // The message text of an exception (platform exceptions keep theirs as
    // QString; others are read as UTF-8).
    static QString messageOf(const std::exception& error);

private:
    void translateOrdinary(const QString& message);
    void translateAccounting(const QString& message);
    void showMessage(const QString& shown, const QString& technical);

    bool m_translating = false;
};

// The module's error window, from load to LibExit; defined and created by
// the module's start-up unit.
extern TF_Erro* F_Erro;
