#include "framework/export/TF_RelatorioExportar.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"
#include "platform/widgets/speed_button.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using platform::runtime::MsgButton;
using platform::runtime::MsgDlgType;

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

namespace {

QLabel* rightAlignedLabel(QWidget* parent, const QString& text, int right, int y)
{
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    label->move(right - label->width(), y);
    return label;
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    setFixedBorder(false, QSize(489, 168));

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    auto* panel = new QWidget(clientArea());
    panel->setObjectName(QStringLiteral("Panel_Exportar"));
    clientLayout()->addWidget(panel);

    Label1 = rightAlignedLabel(panel, QStringLiteral("Formato"), 72, 27);
    Label1->setObjectName(QStringLiteral("Label1"));
    cxComboFormaExportar = new QComboBox(panel);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({ QStringLiteral("Excel"), QStringLiteral("PDF") });
    cxComboFormaExportar->setGeometry(80, 23, 219, 22);

    Label11 = rightAlignedLabel(panel, QStringLiteral("Caminho"), 72, 66);
    Label11->setObjectName(QStringLiteral("Label11"));
    caminho = new QLineEdit(panel);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(80, 62, 331, 22);

    b_arquivo = new QToolButton(panel);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setAutoRaise(true);
    b_arquivo->setFocusPolicy(Qt::NoFocus);
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setGeometry(413, 62, 20, 22);
    platform::runtime::connectGuarded(
        b_arquivo, &QToolButton::clicked, this, [this] { b_arquivoClick(); });

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // The export itself asks before it replaces a file: one question, not two.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);

    setTabOrder(cxComboFormaExportar, caminho);
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    if (F_RelatorioExportar == this)
        F_RelatorioExportar = nullptr;
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick()
{
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(SaveDialog1->selectedFiles().constFirst());
}

QString TF_RelatorioExportar::caminhoPdf(const QString& typed)
{
    if (typed.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return typed;
    return typed + QLatin1String(".pdf");
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    const QString path = caminho->text();
    if (path.isEmpty()) {
        platform::runtime::messageDlg(QStringLiteral("Não foi informado o caminho para salvar o "
                                                     "arquivo. Por favor, verifique!"),
            MsgDlgType::Information, MsgButton::OK);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentIndex() == 0) {
        if (!Q_Registro)
            throw platform::runtime::Exception(QStringLiteral("Não há dados para exportar"));
        m_exporter.exportar_excel2(*Q_Registro, path);
    } else if (cxComboFormaExportar->currentIndex() == 1) {
        if (!ppRelatorio)
            throw platform::runtime::Exception(QStringLiteral("Não há relatório para exportar"));
        m_exporter.exportar_pdf(*ppRelatorio, caminhoPdf(path));
    }
}
