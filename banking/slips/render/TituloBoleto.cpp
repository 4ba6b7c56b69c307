// What a person sees of a title: its slip previewed, printed, as an image and
// as a PDF file (the members of TbqTitulo that need the report engine).
#include "ImagemPagina_p.h"
#include "ImpressoraBoleto.h"
#include "TBoleto.h"

#include "../ArquivoPDFBoleto.h"
#include "../PrepararLayout.h"

#include "../../Exception.h"
#include "../../Relogio.h"
#include "../../TbqTitulo.h"

#include "platform/report/document.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_device.h"
#include "platform/runtime/exception.h"

#include <QDir>
#include <QPainter>

namespace bq {

void TbqTitulo::Visualizar()
{
    TBoleto layout(PrepararLayout(*this));
    layout.Visualizar();
}

void TbqTitulo::Imprimir()
{
    TBoleto layout(PrepararLayout(*this));
    const auto documento = layout.Gerar();
    ImprimirBoleto(*documento, {}, layout.Relatorio().documentName());
}

QImage TbqTitulo::ImagemBoleto()
{
    TBoleto layout(PrepararLayoutPadrao(*this));
    return ImagemDaPagina(layout, 0);
}

QImage TbqTitulo::ImagemFichaCompensacao()
{
    // The compensation slip closes the form at the foot of its last page: the
    // first, unless the delivery receipt and the registration slip together
    // push it to a second page.
    TBoleto layout(PrepararLayoutPadrao(*this));
    const QImage pagina = ImagemDaPagina(layout, -1);
    const int altura = pagina.height();
    QImage ficha(pagina.width(), altura - 719, QImage::Format_RGB32);
    ficha.fill(Qt::white);
    {
        QPainter p(&ficha);
        p.drawImage(QPoint(0, 0), pagina, QRect(35, 720, 762 - 35, altura - 720));
    }
    return ficha.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
}

std::string TbqTitulo::GerarPDF(
    const std::string& Operacao, const std::string& OrigemGeracao, TStringList& MensagemInstrucao)
{
    const QString caminho
        = QDir(QDir::tempPath()).filePath(QString::fromStdString(NomeArquivoPDF(*this, Agora())));

    TBoleto layout(PrepararLayout(*this));
    MensagemInstrucao.Clear();
    for (const std::string& linha : layout.Modelo().Recibo.txtInstrucoes)
        MensagemInstrucao.Add(linha);

    // A PDF slip that is printed goes to a PDF printer when there is one.
    std::string impressora;
    if (OrigemGeracao != "A") {
        const std::vector<std::string> impressoras = ImpressorasInstaladas();
        const int i = SelecionarImpressoraPDF(impressoras);
        if (i >= 0)
            impressora = impressoras[static_cast<std::size_t>(i)];
    }

    const auto documento = layout.Gerar();
    const QString nome = layout.Relatorio().documentName();
    try {
        platform::report::PdfDevice::write(*documento, caminho, nome);
    } catch (const platform::runtime::Exception& e) {
        // Nothing was put under the name; a file already there is untouched.
        throw FileError(e.message().toStdString());
    }

    if (!Operacao.empty() && Operacao[0] == 'I')
        ImprimirBoleto(*documento, impressora, nome);
    else if (!Operacao.empty() && Operacao[0] == 'V')
        layout.Visualizar();
    return caminho.toStdString();
}

} // namespace bq
