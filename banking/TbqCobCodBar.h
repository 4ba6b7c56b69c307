#pragma once
#include <QImage>

#include <string>

namespace bq {

// A 44-digit FEBRABAN collection barcode and what is derived from it.
class TbqCobCodBar
{
public:
    std::string Codigo;

    // "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV" (54 characters).
    // Throws ConvertError when a check-digit field holds a non-digit.
    std::string LinhaDigitavel() const;

    // Interleaved 2 of 5 widths, "0" narrow and "1" wide, alternating bar and
    // space from a bar: start "0000", the pairs, stop "100". An odd count of
    // digits gets a leading zero; any non-digit gives "Erro".
    std::string GerarPadraoBarras() const;

    // The bars 50 pixels high, narrow 1 pixel, wide 3 (405 pixels for 44 digits),
    // black bars on white. A null image when the pattern is "Erro".
    QImage Imagem() const;
};

} // namespace bq
