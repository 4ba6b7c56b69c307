#pragma once
// The report preview window of both modules: one report on screen in a
// maximized modal window, with page navigation, a go-to-page box, a zoom
// list, printing, and keyboard scrolling from the page box.
//
// The report is generated into the viewer once per showing: when the focus
// first enters the page box (its first focusable control) and, should the
// focus never get there, once right after the window is shown.

#include "platform/runtime/ui/form.h"

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class TNumEdit;

namespace platform::report {
class Report;
class Viewer;
}
namespace platform::widgets {
class SpeedButton;
}

class TF_Preview : public platform::runtime::Form
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Makes `report` the viewer's report and shows the window modally;
    // returns when the window closes. The caller has set the report's device
    // to "Screen" and opened its data, and releases the window afterwards.
    void Execute(platform::report::Report& report);

    // Shows the pages kept in a report archive (a report printed to a file
    // of the archive type) the same way, with no report, data or database
    // behind them. Throws platform::runtime::Exception, before anything is
    // shown, when the file is not a report archive.
    void ExecuteArchive(const QString& archiveFileName);

    // What Execute runs to show the window (default: the modal show). Tests
    // put a function here that shows the window, drives it and closes it.
    using ModalRunner = std::function<void(TF_Preview& window)>;
    static void setModalRunner(ModalRunner runner);

    QFrame* ToolBar1;
    platform::widgets::SpeedButton* B_Sair;
    platform::widgets::SpeedButton* B_Imprime;
    QWidget* ToolButton7;
    QFrame* Panel4;
    QFrame* Panel2;
    QLabel* Label2;
    platform::widgets::SpeedButton* SpeedButton3;
    platform::widgets::SpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    platform::widgets::SpeedButton* SpeedButton5;
    platform::widgets::SpeedButton* SpeedButton6;
    QFrame* Panel3;
    QLabel* Label3;
    QComboBox* AdrockComboBox1;
    platform::report::Viewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    // The report has been generated into the viewer during this showing.
    bool Executed = false;

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // Keyboard navigation from the page box; the key is not consumed.
    void NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();
    // Bound to no control; kept for what may call them by name.
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void formShow() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing while the report is still being generated stops it.
    void closeEvent(QCloseEvent* event) override;

private:
    void generateOnce();
};
