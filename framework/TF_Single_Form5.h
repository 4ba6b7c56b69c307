#pragma once
// A single screen: the exit button, Esc through the form's context menu, the
// Enter-moves-on rule (key preview), and the routines unit kept informed of
// the form on screen (NomeFormularioAtivo, FormularioCriado).

#include "framework/TF_Global_Form5.h"

class QAction;
class QMenu;
class QKeyEvent;

namespace platform::widgets {
class SpeedButton;
}

class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    platform::widgets::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void B_SairClick();
    void Sair1Click();

protected:
    bool keyPreviewEvent(QKeyEvent* event, QWidget* focus) override;
    void formShow() override { FormShow(); }
};
