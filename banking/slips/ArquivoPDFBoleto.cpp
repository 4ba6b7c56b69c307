/*
 * Composes a PDF file name from a title and a moment, and picks a PDF printer out of a list of
 * names. Neither function touches the disk or the print system; they work only on what is passed
 * in.
 */
#include "ArquivoPDFBoleto.h"

#include "../TbqTitulo.h"

#include <QString>

namespace bq {

namespace {
    std::string ParteSegura(const std::string& texto)
    {
        std::string r;
        r.reserve(texto.size());
        for (const char c : texto) {
            // Where char is signed, the bytes of accented UTF-8 letters are negative and would
            // pass for control characters. The unsigned copy keeps them, and "12/3" still becomes
            // "12_3".
            const auto u = static_cast<unsigned char>(c);
            const bool proibido = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':'
                || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
            r.push_back(proibido ? '_' : c);
        }
        return r;
    }
} // namespace

std::string NomeArquivoPDF(const TbqTitulo& ATitulo, TDateTime agora)
{
    std::string digitos;
    // Keeping digits only drops the slashes, colons and blank of the date and time, so this part
    // needs no ParteSegura.
    for (const char c : agora.FormatarDataHora()) {
        if (c >= '0' && c <= '9')
            digitos.push_back(c);
    }
    return "Tit" + ParteSegura(ATitulo.NossoNumero) + ParteSegura(ATitulo.NumeroDocumento) + digitos
        + ".pdf";
}

int SelecionarImpressoraPDF(const std::vector<std::string>& impressoras)
{
    for (std::size_t i = 0; i < impressoras.size(); ++i) {
        // Both sides are upper case, so "Print to pdf" matches; in the list "Laser", "Print to
        // pdf" the result is 1.
        if (QString::fromStdString(impressoras[i]).toUpper().contains(QLatin1String("PDF")))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace bq
