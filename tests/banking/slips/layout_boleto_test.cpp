// The slip as a person gets it: PDF files read back with pdfinfo and
// pdftotext, the barcode of the rendered page decoded by zbarimg, the page
// images, printing to a PDF printer, and the preview window.
#include "BankRegistry.h"
#include "Exception.h"
#include "Relogio.h"
#include "slips/PrepararLayout.h"
#include "slips/render/ImpressoraBoleto.h"
#include "slips/render/TBoleto.h"

#include "FixturaBoleto.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfText.h"

#include "platform/report/document.h"
#include "platform/report/page_renderer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace bq;
using korvo::testing::pdfText;

namespace {

QString Rodar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << programa.toStdString() << " did not finish";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct InfoPdf
{
    int paginas = 0;
    QString tamanho;
};

InfoPdf LerInfo(const QString& arquivo)
{
    InfoPdf info;
    for (const QString& linha : Rodar(QStringLiteral("pdfinfo"), { arquivo }).split('\n')) {
        if (linha.startsWith(QLatin1String("Pages:")))
            info.paginas = linha.mid(6).trimmed().toInt();
        if (linha.startsWith(QLatin1String("Page size:")))
            info.tamanho = linha.mid(10).trimmed();
    }
    return info;
}

// The barcode a scanner reads on a page of the PDF rendered at 200 dpi.
std::string LerCodigoBarras(const QString& pdf, int pagina, const QString& pasta)
{
    const QString png = QDir(pasta).filePath(QStringLiteral("pagina"));
    Rodar(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(pagina),
            QStringLiteral("-l"), QString::number(pagina), pdf, png });
    const QString lido
        = Rodar(QStringLiteral("zbarimg"), { QStringLiteral("-q"), png + ".png" }).trimmed();
    return lido.startsWith(QLatin1String("I2/5:")) ? lido.mid(5).toStdString() : lido.toStdString();
}

// What zbarimg reads on an image (with a white margin around it, as on paper).
std::string LerCodigoBarrasDaImagem(const QImage& imagem, const QString& pasta)
{
    QImage comMargem(imagem.width() + 40, imagem.height() + 40, QImage::Format_RGB32);
    comMargem.fill(Qt::white);
    {
        QPainter p(&comMargem);
        p.drawImage(20, 20, imagem);
    }
    const QString png = QDir(pasta).filePath(QStringLiteral("imagem.png"));
    if (!comMargem.save(png))
        return "(imagem não gravada)";
    return Rodar(QStringLiteral("zbarimg"), { QStringLiteral("-q"), png }).trimmed().toStdString();
}

class LayoutBoleto : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerBuiltInBanks(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_tmpdirAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        DefinirCatalogoImpressoras([this] {
            ++m_consultasCatalogo;
            return m_impressoras;
        });
        // No printer on a test machine: what would be printed goes to a PDF file.
        DefinirPreparoImpressora([this](QPrinter& printer, const std::string& impressora) {
            m_impressorasUsadas.push_back(impressora);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Impresso());
        });
    }

    void TearDown() override
    {
        DefinirCatalogoImpressoras({});
        DefinirPreparoImpressora({});
        if (m_tmpdirAntes.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdirAntes);
    }

    QString Impresso() const { return m_temp.filePath(QStringLiteral("impresso.pdf")); }

    QTemporaryDir m_temp;
    QByteArray m_tmpdirAntes;
    RelogioFixo m_relogio { TDateTime::FromDateTime(2026, 12, 14, 15, 58, 3) };
    std::vector<std::string> m_impressoras;
    int m_consultasCatalogo = 0;
    std::vector<std::string> m_impressorasUsadas;
};

} // namespace

TEST_F(LayoutBoleto, PdfDoBoletoPadrao)
{
    TbqTitulo t = TituloItau();
    TStringList mensagem { "linha antiga" };
    const QString caminho = QString::fromStdString(t.GerarPDF("P", "A", mensagem));

    EXPECT_EQ(caminho, m_temp.filePath(QStringLiteral("Tit12345678NF452114122026155803.pdf")));
    ASSERT_TRUE(QFileInfo::exists(caminho));
    const InfoPdf info = LerInfo(caminho);
    EXPECT_EQ(info.paginas, 1);
    EXPECT_TRUE(info.tamanho.contains(QLatin1String("595 x 842"))) << info.tamanho.toStdString();

    const QString texto = pdfText(caminho);
    TbqTitulo copia = TituloItau();
    const TbqCobCodBar barras = copia.CodigoBarra();
    for (const std::string& esperado : { barras.LinhaDigitavel(), std::string("Recibo do Pagador"),
             std::string("Ficha de Compensação"), std::string("0057/00123-4"),
             std::string("109/12345678-0"), std::string("CPF: 123.456.789-01"),
             std::string("1.234,56"), std::string("15/03/2026"), std::string("14/12/2026"),
             std::string("JOSÉ DA SILVA AÇOUGUE"),
             std::string("Não receber após 30 dias do vencimento"),
             std::string("Multa de 2% após o vencimento") })
        EXPECT_TRUE(texto.contains(QString::fromStdString(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(QLatin1String("Comprovante de Entrega")));
    EXPECT_FALSE(texto.contains(QLatin1String("Mudou-se")));
    EXPECT_FALSE(texto.contains(QLatin1String("Ficha de Registro")));

    // The instruction lines printed, for the caller's message.
    EXPECT_EQ(mensagem.Linhas(),
        (std::vector<std::string> {
            "Não receber após 30 dias do vencimento", "Multa de 2% após o vencimento" }));
    // "P" neither prints nor previews; "A" leaves the printer alone.
    EXPECT_TRUE(m_impressorasUsadas.empty());
    EXPECT_EQ(m_consultasCatalogo, 0);

    EXPECT_EQ(LerCodigoBarras(caminho, 1, m_temp.path()), barras.Codigo);
}

// On a disk that fills up (files limited to 8 KB; the slip takes about
// 40 KB) the slip is no slip: FileError to the caller, nothing under the
// slip's name, a file already there untouched, no staging file left.
TEST_F(LayoutBoleto, PdfQueNaoCabeNoDiscoEhErroENaoDeixaArquivo)
{
    const QString caminho = m_temp.filePath(QStringLiteral("Tit12345678NF452114122026155803.pdf"));
    for (const bool existia : { false, true }) {
        SCOPED_TRACE(existia ? "com arquivo anterior" : "sem arquivo anterior");
        QFile::remove(caminho);
        if (existia) {
            QFile anterior(caminho);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("boleto anterior");
        }
        const auto cheio = korvo::testing::runWithFileSizeLimit(8 * 1024, [] {
            TbqTitulo t = TituloItau();
            TStringList mensagem;
            try {
                t.GerarPDF("P", "A", mensagem);
            } catch (const FileError& e) {
                throw std::runtime_error(std::string("FileError: ") + e.what());
            }
        });
        EXPECT_TRUE(cheio.threw());
        EXPECT_FALSE(cheio.checksFailed);
        EXPECT_EQ(cheio.message.rfind(
                      "FileError: Não foi possível gravar o arquivo " + caminho.toStdString(), 0),
            0u)
            << cheio.message;
        QFile arquivo(caminho);
        if (existia) {
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
            EXPECT_EQ(arquivo.readAll(), "boleto anterior");
        } else {
            EXPECT_FALSE(arquivo.exists());
        }
        EXPECT_EQ(
            QDir(m_temp.path()).entryList(QDir::Files | QDir::Hidden).size(), existia ? 1 : 0);
    }
    // With room, the same slip is written whole.
    const auto folgado = korvo::testing::runWithFileSizeLimit(64 << 20, [] {
        TbqTitulo t = TituloItau();
        TStringList mensagem;
        t.GerarPDF("P", "A", mensagem);
    });
    EXPECT_FALSE(folgado.threw()) << folgado.message;
    EXPECT_EQ(LerInfo(caminho).paginas, 1);
}

struct CasoVariante
{
    const char* nome;
    const char* banco;
    int registrada;
    bool entrega;
    bool registro;
    int paginas;
    std::vector<const char*> presentes;
};

void PrintTo(const CasoVariante& c, std::ostream* os) { *os << c.nome; }

class LayoutPorVariante : public LayoutBoleto, public ::testing::WithParamInterface<CasoVariante>
{
};

// Each form read back: pages, texts, and the barcode on the last page.
TEST_P(LayoutPorVariante, PdfLegivelComCodigoDeBarras)
{
    const CasoVariante& c = GetParam();
    TbqTitulo t = TituloBoleto(c.banco);
    t.CobrancaRegistrada = c.registrada;
    t.ImprimeComprovanteEntrega = c.entrega ? aSim : aNao;
    t.ImprimeFichaRegistro = c.registro ? tSim : tNao;
    t.SacadoAvalista.Nome = "Avalista Ltda";
    t.SacadoAvalista.TipoInscricao = tiPessoaJuridica;
    t.SacadoAvalista.NumeroCPFCGC = "11222333000181";
    TStringList mensagem;
    const QString caminho = QString::fromStdString(t.GerarPDF("P", "A", mensagem));

    const InfoPdf info = LerInfo(caminho);
    EXPECT_EQ(info.paginas, c.paginas);
    EXPECT_TRUE(info.tamanho.contains(QLatin1String("595 x 842"))) << info.tamanho.toStdString();
    const QString texto = pdfText(caminho);
    for (const char* esperado : c.presentes)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(texto.contains(QLatin1String("Mudou-se")), c.entrega);
    EXPECT_EQ(texto.contains(QLatin1String("Ficha de Registro")), c.registro);

    TbqTitulo copia = TituloBoleto(c.banco);
    copia.CobrancaRegistrada = c.registrada;
    const TbqCobCodBar barras = copia.CodigoBarra();
    EXPECT_TRUE(texto.contains(QString::fromStdString(barras.LinhaDigitavel())));
    EXPECT_EQ(LerCodigoBarras(caminho, c.paginas, m_temp.path()), barras.Codigo);
}

INSTANTIATE_TEST_SUITE_P(Formas, LayoutPorVariante,
    ::testing::Values(
        // Every part: the compensation slip goes to the foot of a second page.
        CasoVariante { "todas_as_partes_237", "237", 1, true, true, 2,
            { "Comprovante de Entrega", "Recibo do Pagador", "BRADESCO S.A.",
                "CNPJ: 11.222.333/0001-81" } },
        CasoVariante { "banestes_021", "021", 1, false, true, 1,
            { "CHAVE ASBACE: 1234567800000987654402192", "1234/00000054321-9" } },
        CasoVariante { "caixa_104", "104", 1, true, false, 1,
            { "Instruções (Texto de Responsabilidade do Beneficiário)",
                "Comprovante de Entrega" } },
        CasoVariante { "hsbc_sem_registro", "399", 0, false, false, 1,
            { "Recibo do Sacado", "CPF/CNPJ do Sacado", "REAL", "HSBC" } },
        CasoVariante { "sicoob_756", "756", 1, false, false, 1, { "756-0", "Recibo do Pagador" } }),
    [](const ::testing::TestParamInfo<CasoVariante>& info) {
        return std::string(info.param.nome);
    });

TEST_F(LayoutBoleto, UmaPaginaPdfPorPaginaDoLayout)
{
    TbqTitulo t = TituloBoleto("341");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    for (int i = 1; i <= 9; ++i)
        t.Instrucoes.Add(
            "Instrução adicional número " + std::to_string(i) + " do título, de tamanho médio");
    TBoleto layout(PrepararLayout(t));
    const auto documento = layout.Gerar();
    ASSERT_EQ(documento->pageCount(), 2);
    TStringList mensagem;
    const QString caminho = QString::fromStdString(t.GerarPDF("P", "A", mensagem));
    EXPECT_EQ(LerInfo(caminho).paginas, documento->pageCount());
    EXPECT_EQ(mensagem.Count(), 11);
    // Set smaller, every line still prints, in every part that has instructions.
    const QString texto = pdfText(caminho);
    EXPECT_EQ(texto.count(QStringLiteral("Instrução adicional número 9")), 3);
}

// More instruction lines than the box can hold even in the smallest size:
// refused with a clear message rather than printed without some of them.
TEST_F(LayoutBoleto, InstrucoesQueNaoCabemSaoRecusadas)
{
    TbqTitulo t = TituloBoleto("341");
    for (int i = 1; i <= 30; ++i)
        t.Instrucoes.Add("Linha " + std::to_string(i));
    TStringList mensagem { "intacta" };
    try {
        t.GerarPDF("P", "A", mensagem);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(
            std::string(e.what()).find("não cabem no quadro de instruções"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(QDir(m_temp.path()).entryList({ QStringLiteral("*.pdf") }).isEmpty());
    EXPECT_EQ(mensagem.Linhas(), (std::vector<std::string> { "intacta" }));
}

TEST_F(LayoutBoleto, ErroDeValidacaoNaoGravaArquivo)
{
    TbqTitulo t = TituloBoleto("341");
    t.NossoNumero = "0";
    TStringList mensagem;
    EXPECT_THROW(t.GerarPDF("P", "X", mensagem), Exception);
    EXPECT_TRUE(QDir(m_temp.path()).entryList({ QStringLiteral("*.pdf") }).isEmpty());
}

// A nosso numero or document with path characters still names one file in
// the temporary folder.
TEST_F(LayoutBoleto, ArquivoFicaNaPastaTemporaria)
{
    TbqTitulo t = TituloBoleto("237");
    t.NumeroDocumento = "../../x/NF 1";
    TStringList mensagem;
    const QString caminho = QString::fromStdString(t.GerarPDF("P", "A", mensagem));
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QFileInfo(m_temp.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(caminho));
    EXPECT_EQ(
        QFileInfo(caminho).fileName(), QStringLiteral("Tit12345678.._.._x_NF 114122026155803.pdf"));
}

TEST_F(LayoutBoleto, ImprimeNaPrimeiraImpressoraPDF)
{
    m_impressoras = { "HP 1", "Foo PDF Writer" };
    TbqTitulo t = TituloBoleto("341");
    TStringList mensagem;
    const QString caminho = QString::fromStdString(t.GerarPDF("I", "X", mensagem));
    EXPECT_TRUE(QFileInfo::exists(caminho));
    EXPECT_EQ(m_consultasCatalogo, 1);
    EXPECT_EQ(m_impressorasUsadas, (std::vector<std::string> { "Foo PDF Writer" }));
    EXPECT_EQ(LerInfo(Impresso()).paginas, 1);
}

TEST_F(LayoutBoleto, SemImpressoraPDFImprimeNaPadraoEGravaOArquivo)
{
    m_impressoras = { "HP 1" };
    TbqTitulo t = TituloBoleto("341");
    TStringList mensagem;
    const QString caminho = QString::fromStdString(t.GerarPDF("Imprimir", "", mensagem));
    EXPECT_TRUE(QFileInfo::exists(caminho));
    EXPECT_EQ(m_impressorasUsadas, (std::vector<std::string> { "" }));
}

TEST_F(LayoutBoleto, OrigemANaoEscolheImpressora)
{
    m_impressoras = { "Foo PDF Writer" };
    TbqTitulo t = TituloBoleto("341");
    TStringList mensagem;
    t.GerarPDF("I", "A", mensagem);
    EXPECT_EQ(m_consultasCatalogo, 0);
    EXPECT_EQ(m_impressorasUsadas, (std::vector<std::string> { "" }));
}

TEST_F(LayoutBoleto, ImprimirUmaCopiaA4)
{
    TbqTitulo t = TituloBoleto("104");
    t.Imprimir();
    const InfoPdf info = LerInfo(Impresso());
    EXPECT_EQ(info.paginas, 1);
    EXPECT_TRUE(info.tamanho.contains(QLatin1String("595 x 842"))) << info.tamanho.toStdString();
    EXPECT_TRUE(pdfText(Impresso()).contains(QLatin1String("Recibo do Pagador")));
}

TEST_F(LayoutBoleto, ImprimirSemImpressoraDizPorque)
{
    DefinirPreparoImpressora([this](QPrinter& printer, const std::string&) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_temp.filePath(QStringLiteral("sem/pasta/x.pdf")));
    });
    TbqTitulo t = TituloBoleto("341");
    EXPECT_THROW(t.Imprimir(), Exception);
}

// The preview opens as a modal window and is freed when the user closes it;
// GerarPDF with "V" previews the same way after writing the file.
TEST_F(LayoutBoleto, VisualizarAbreEFechaAPrevia)
{
    for (int vez = 0; vez < 2; ++vez) {
        bool abriu = false;
        QTimer::singleShot(200, [&] {
            if (QWidget* janela = QApplication::activeModalWidget()) {
                abriu = true;
                janela->close();
            }
        });
        TbqTitulo t = TituloBoleto("756");
        if (vez == 0) {
            t.Visualizar();
        } else {
            TStringList mensagem;
            EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(t.GerarPDF("V", "A", mensagem))));
        }
        EXPECT_TRUE(abriu) << vez;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(LayoutBoleto, ImagemDoBoletoMonocromaticaDoTamanhoDaPagina)
{
    TbqTitulo t = TituloBoleto("104");
    const QImage imagem = t.ImagemBoleto();
    EXPECT_EQ(imagem.size(), QSize(794, 1123));
    EXPECT_EQ(imagem.format(), QImage::Format_Mono);
    // Always the standard form: a bank-104 title is not drawn on its own form.
    TbqTitulo copia = TituloBoleto("104");
    const auto padrao = TBoleto(PrepararLayoutPadrao(copia)).Gerar();
    const auto proprio = TBoleto(PrepararLayout104(copia)).Gerar();
    const auto mono = [](const QImage& i) {
        return i.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
    };
    // Above the bars (redrawn to scan at this resolution) the image is the
    // page as the standard form draws it, not as the bank's own form does.
    int topoDasBarras = imagem.height();
    for (const auto& item : padrao->page(0).items())
        if (item.kind == platform::report::ItemKind::Box && item.filled)
            topoDasBarras = std::min(topoDasBarras, static_cast<int>(item.y * 96 / 25400));
    ASSERT_LT(topoDasBarras, imagem.height());
    ASSERT_GT(topoDasBarras, imagem.height() / 2);
    using platform::report::PageRenderer;
    const QRect acima(0, 0, imagem.width(), topoDasBarras);
    EXPECT_TRUE(imagem.copy(acima) == mono(PageRenderer::toImage(*padrao, 0, 96)).copy(acima));
    EXPECT_FALSE(imagem.copy(acima) == mono(PageRenderer::toImage(*proprio, 0, 96)).copy(acima));
    EXPECT_EQ(LerCodigoBarrasDaImagem(imagem, m_temp.path()), "I2/5:" + copia.CodigoBarra().Codigo);
}

TEST_F(LayoutBoleto, ImagemDaFichaDeCompensacaoERecorteDaPagina)
{
    TbqTitulo t = TituloBoleto("341");
    const QImage pagina = t.ImagemBoleto();
    const QImage ficha = t.ImagemFichaCompensacao();
    EXPECT_EQ(ficha.size(), QSize(794, 404));
    EXPECT_EQ(ficha.format(), QImage::Format_Mono);
    int pretos = 0;
    for (int y = 0; y < ficha.height(); ++y) {
        for (int x = 0; x < ficha.width(); ++x) {
            const bool dentro = x < 727 && y < 403;
            const QRgb esperado = dentro ? pagina.pixel(35 + x, 720 + y) : qRgb(255, 255, 255);
            ASSERT_EQ(ficha.pixel(x, y), esperado) << x << "," << y;
            pretos += qGray(esperado) < 128;
        }
    }
    // The lower part of the page holds the compensation slip, and its bars
    // still scan at 96 dpi.
    EXPECT_GT(pretos, 10000);
    TbqTitulo copia = TituloBoleto("341");
    EXPECT_EQ(LerCodigoBarrasDaImagem(ficha, m_temp.path()), "I2/5:" + copia.CodigoBarra().Codigo);
}

// With the delivery receipt and the registration slip both on, the
// compensation slip goes to the foot of a second page: the image is taken
// from the page that holds it, whichever parts are printed.
TEST_F(LayoutBoleto, ImagemDaFichaDeCompensacaoComQualquerParte)
{
    const struct
    {
        bool entrega;
        bool registro;
        int paginas;
    } casos[] = { { false, false, 1 }, { true, false, 1 }, { false, true, 1 }, { true, true, 2 } };
    for (const auto& c : casos) {
        SCOPED_TRACE(
            ::testing::Message() << "entrega " << c.entrega << ", registro " << c.registro);
        TbqTitulo t = TituloBoleto("237");
        t.ImprimeComprovanteEntrega = c.entrega ? aSim : aNao;
        t.ImprimeFichaRegistro = c.registro ? tSim : tNao;
        TbqTitulo copia = t;
        ASSERT_EQ(TBoleto(PrepararLayoutPadrao(copia)).Gerar()->pageCount(), c.paginas);

        const QImage ficha = t.ImagemFichaCompensacao();
        EXPECT_EQ(ficha.size(), QSize(794, 404));
        EXPECT_EQ(
            LerCodigoBarrasDaImagem(ficha, m_temp.path()), "I2/5:" + copia.CodigoBarra().Codigo);
    }
}

// Drawn to the slip's measure, the bars of several banks (237, 033, 748 ...)
// came out at 96 dpi with narrow and wide elements alike: every bank's image
// of the compensation slip scans.
TEST_F(LayoutBoleto, ImagemDaFichaDeCompensacaoDeTodosOsBancos)
{
    for (const char* banco : { "001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
             "275", "329", "341", "347", "356", "399", "409", "422", "453", "457", "479", "604",
             "643", "653", "707", "745", "748", "756" }) {
        SCOPED_TRACE(banco);
        TbqTitulo t = TituloBoleto(banco);
        TbqTitulo copia = t;
        EXPECT_EQ(LerCodigoBarrasDaImagem(t.ImagemFichaCompensacao(), m_temp.path()),
            "I2/5:" + copia.CodigoBarra().Codigo);
    }
}
