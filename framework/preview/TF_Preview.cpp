#include "framework/preview/TF_Preview.h"

#include "framework/TNumEdit.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/runtime/conversion_error.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using platform::report::Viewer;
using platform::runtime::connectGuarded;
using platform::widgets::SpeedButton;

namespace {

TF_Preview::ModalRunner& modalRunner()
{
    static TF_Preview::ModalRunner runner;
    return runner;
}

QFrame* panel(const char* name, QWidget* parent, int width, int height)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setFixedSize(width, height);
    return frame;
}

QLabel* navyLabel(const char* name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(p);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

SpeedButton* navButton(
    const char* name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new SpeedButton(QLatin1String(name), QString(), hint, parent);
    button->setFixedSize(25, 25);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

} // namespace

TF_Preview::TF_Preview(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    resize(979, 692);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPointSize(8);
    setFont(formFont);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(0);

    B_Sair = new SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
        QStringLiteral("Fechar a janela"), ToolBar1);
    B_Sair->setFixedSize(65, 50);
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = new SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o relatório"), ToolBar1);
    B_Imprime->setFixedSize(65, 50);
    B_Imprime->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ToolButton7 = new QWidget(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFixedWidth(8);

    Panel4 = new QFrame(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedSize(543, 50);
    auto* panels = new QHBoxLayout(Panel4);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(2);

    // The page box is created first: it is the window's first focusable control.
    Panel2 = panel("Panel2", Panel4, 155, 49);
    auto* pagination = new QVBoxLayout(Panel2);
    pagination->setContentsMargins(2, 1, 2, 1);
    pagination->setSpacing(1);
    Label2 = navyLabel("Label2", QStringLiteral("Paginação"), Panel2);
    pagination->addWidget(Label2);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    SpeedButton3 = navButton(
        "SpeedButton3", QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward, Panel2);
    SpeedButton4 = navButton(
        "SpeedButton4", QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward, Panel2);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setFixedSize(34, 24);
    NumEdit1->setAlignmentProperty(Qt::AlignCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont boxFont = NumEdit1->font();
    boxFont.setBold(true);
    boxFont.setPixelSize(13);
    NumEdit1->setFont(boxFont);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    SpeedButton5 = navButton(
        "SpeedButton5", QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward, Panel2);
    SpeedButton6 = navButton(
        "SpeedButton6", QStringLiteral("Última página"), QStyle::SP_MediaSkipForward, Panel2);
    row->addWidget(SpeedButton3);
    row->addWidget(SpeedButton4);
    row->addWidget(NumEdit1);
    row->addWidget(SpeedButton5);
    row->addWidget(SpeedButton6);
    pagination->addLayout(row);

    Panel3 = panel("Panel3", Panel4, 138, 49);
    auto* zoom = new QVBoxLayout(Panel3);
    zoom->setContentsMargins(2, 1, 2, 1);
    zoom->setSpacing(1);
    Label3 = navyLabel("Label3", QStringLiteral("Zoom"), Panel3);
    zoom->addWidget(Label3);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->addItems({ QStringLiteral("Largura da Página"),
        QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"), QStringLiteral("10%"),
        QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
        QStringLiteral("150%") });
    // 124 pixels at least, and as wide as its longest entry at the font in use; the panel
    // around it follows.
    AdrockComboBox1->setFixedWidth(std::max(124, AdrockComboBox1->sizeHint().width()));
    Panel3->setFixedWidth(std::max(Panel3->width(), AdrockComboBox1->width() + 14));
    zoom->addWidget(AdrockComboBox1);
    panels->addWidget(Panel2);
    panels->addWidget(Panel3);
    panels->addStretch();

    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    bar->addWidget(ToolButton7);
    bar->addWidget(Panel4);
    bar->addStretch();
    root->addWidget(ToolBar1);

    ppViewer1 = new Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setDeadSpace(30);
    ppViewer1->setZoomSetting(Viewer::ZoomSetting::PageWidth);
    ppViewer1->setZoomPercentage(100);
    ppViewer1->setZoomSetting(Viewer::ZoomSetting::PageWidth);
    // Scrolling is driven from the page box; the viewer never takes the focus.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    root->addWidget(ppViewer1, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    status->addWidget(L_Status);
    status->addStretch();
    root->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setObjectName(QStringLiteral("Irparapgina1"));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    setPopupMenu(this, PopupMenu1);

    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connectGuarded(NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(); });
    connectGuarded(NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(); });
    connectGuarded(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
        [this] { AdrockComboBox1Change(); });
    connectGuarded(ppViewer1, &Viewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    connectGuarded(ppViewer1, &Viewer::statusChanged, this, [this] { ppViewer1StatusChange(); });
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    connectGuarded(Irparapgina1, &QAction::triggered, this, [this] { Irparapgina1Click(); });
    connectGuarded(Zoom1, &QAction::triggered, this, [this] { Zoom1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    NumEdit1->installEventFilter(this);
    NumEdit1->setFocus();
}

TF_Preview::~TF_Preview()
{
    if (ppViewer1)
        ppViewer1->setReport(nullptr);
}

void TF_Preview::setModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }

void TF_Preview::Execute(platform::report::Report& report)
{
    ppViewer1->setReport(&report);
    struct Detach
    {
        Viewer* viewer;
        ~Detach() { viewer->setReport(nullptr); }
    } detach { ppViewer1 };
    setWindowState(windowState() | Qt::WindowMaximized);
    if (modalRunner())
        modalRunner()(*this);
    else
        showModal();
}

void TF_Preview::ExecuteArchive(const QString& archiveFileName)
{
    ppViewer1->setReport(nullptr);
    ppViewer1->openArchive(archiveFileName);
    setWindowState(windowState() | Qt::WindowMaximized);
    if (modalRunner())
        modalRunner()(*this);
    else
        showModal();
}

void TF_Preview::FormShow()
{
    Executed = false;
    const QSignalBlocker block(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    // The focus normally enters the page box at once and generates the
    // report; should it not (a window shown without the focus), generate
    // anyway, once, right after the show.
    platform::runtime::guardedSingleShot(0, this, [this] { generateOnce(); });
}

void TF_Preview::generateOnce()
{
    if (Executed || ppViewer1->isGenerating())
        return;
    // An archive's pages are there already: nothing to generate.
    if (!ppViewer1->report()) {
        Executed = ppViewer1->document() != nullptr;
        return;
    }
    ppViewer1->report()->print();
    Executed = true;
}

void TF_Preview::NumEdit1Enter() { generateOnce(); }

void TF_Preview::NumEdit1Exit()
{
    // The box's value as the module writes numbers, then read as an integer.
    const QString text = platform::runtime::floatToStr(NumEdit1->Value());
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok)
        throw platform::runtime::ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(text));
    ppViewer1->gotoPage(page);
}

void TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    const bool exactlyCtrl
        = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
        == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        if (vertical->value() != 0) {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        if (vertical->value() == vertical->maximum()) {
            ppViewer1->nextPage();
            vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        }
        break;
    case Qt::Key_End:
        if (exactlyCtrl)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        if (exactlyCtrl)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    default:
        break;
    }
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        platform::runtime::runGuarded(this, [&] { NumEdit1KeyDown(key->key(), key->modifiers()); });
    }
    return Form::eventFilter(watched, event);
}

void TF_Preview::closeEvent(QCloseEvent* event)
{
    ppViewer1->cancel();
    Form::closeEvent(event);
}

void TF_Preview::ppViewer1PageChange() { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange() { L_Status->setText(ppViewer1->status()); }

void TF_Preview::AdrockComboBox1Change()
{
    const QString item = AdrockComboBox1->currentText();
    if (item == u"Largura da Página") {
        ppViewer1->setZoomSetting(Viewer::ZoomSetting::PageWidth);
    } else if (item == u"Página Inteira") {
        ppViewer1->setZoomSetting(Viewer::ZoomSetting::WholePage);
    } else if (item == u"Tamanho Normal") {
        ppViewer1->setZoomPercentage(100);
    } else {
        QString percent = item;
        percent.chop(1);
        ppViewer1->setZoomPercentage(percent.toInt());
    }
    NumEdit1->setFocus();
}

void TF_Preview::SpeedButton3Click() { ppViewer1->firstPage(); }

void TF_Preview::SpeedButton4Click() { ppViewer1->priorPage(); }

void TF_Preview::SpeedButton5Click() { ppViewer1->nextPage(); }

void TF_Preview::SpeedButton6Click() { ppViewer1->lastPage(); }

void TF_Preview::B_ImprimeClick() { ppViewer1->print(); }

void TF_Preview::B_SairClick() { close(); }

void TF_Preview::Imprime1Click() { B_Imprime->click(); }

void TF_Preview::Irparapgina1Click() { NumEdit1->setFocus(); }

void TF_Preview::Zoom1Click() { AdrockComboBox1->setFocus(); }

void TF_Preview::Sair1Click() { B_Sair->click(); }

void TF_Preview::SpeedButton1Click() { ppViewer1->print(); }

void TF_Preview::SpeedButton2Click() { close(); }
