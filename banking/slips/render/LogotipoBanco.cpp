/*
 * Paints a bank's short name, centred in a rounded frame, into an image of fixed height. NomeCurto
 * picks the name, and LogotipoBanco derives the width from the aspect and shrinks the font until
 * the name fits.
 */
#include "LogotipoBanco.h"

#include "platform/report/font_style.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

namespace bq {

namespace {
    QString NomeCurto(const std::string& codigo)
    {
        // Keys are texts, so the leading zeros count: "021" is found, "21" is not and gives "BANCO
        // 21".
        static const std::map<std::string, const char*> kNomes = {
            { "021", "BANESTES" },
            { "033", "SANTANDER" },
            { "094", "FINAXIS" },
            { "104", "CAIXA" },
            { "212", "ORIGINAL" },
            { "224", "FIBRA" },
            { "246", "ABC" },
            { "329", "QI SCD" },
            { "341", "ITAÚ" },
            { "356", "REAL" },
            { "399", "HSBC" },
            { "457", "UY3" },
            { "604", "INDUSTRIAL" },
            { "643", "PINE" },
            { "653", "VOITER" },
            { "707", "DAYCOVAL" },
            { "748", "SICREDI" },
            { "756", "SICOOB" },
        };
        const auto it = kNomes.find(codigo);
        // The names are stored as UTF-8, which fromUtf8 needs to keep the accent in ITAÚ.
        return it == kNomes.end() ? QStringLiteral("BANCO %1").arg(QString::fromStdString(codigo))
                                  : QString::fromUtf8(it->second);
    }
} // namespace

QImage LogotipoBanco(const std::string& codigo, double aspecto)
{
    constexpr int kAltura = 120;
    // An aspect of 6 gives 720 x 120 pixels. One below 1 still gives a square, so there is room
    // for the frame.
    const int largura = std::max(kAltura, static_cast<int>(std::lround(kAltura * aspecto)));
    QImage imagem(largura, kAltura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPen moldura(QColor(60, 60, 60));
    moldura.setWidth(6);
    p.setPen(moldura);
    // The 6-pixel pen reaches 3 pixels to either side of its path, so an inset of 4 keeps the
    // stroke inside the image.
    p.drawRoundedRect(QRectF(4, 4, largura - 8, kAltura - 8), 18, 18);

    const QString nome = NomeCurto(codigo);
    QFont fonte = platform::report::FontSpec(QStringLiteral("Arial"), 10, true).toQFont();
    fonte.setPixelSize(kAltura / 2);
    const QRectF area(16, 12, largura - 32, kAltura - 24);
    const QFontMetricsF medida(fonte, &imagem);
    // The name is measured at 60 pixels and only ever reduced: one twice as wide as the area gets
    // 0.5 and is set at 30. The inner max avoids dividing by zero, and the size stops at 8.
    const double escala
        = std::min(1.0, area.width() / std::max(1.0, medida.horizontalAdvance(nome)));
    fonte.setPixelSize(std::max(8, static_cast<int>(kAltura / 2 * escala)));
    p.setFont(fonte);
    p.setPen(QColor(40, 40, 40));
    p.drawText(area, Qt::AlignCenter, nome);
    return imagem;
}

} // namespace bq
