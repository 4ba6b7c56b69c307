/*
 * Holds a postal address in separate parts that are copied and compared field by field; the report
 * joins them into one line.
 */
#pragma once
#include "TextoCurto.h"

#include <string>

namespace bq {

class TbqEndereco
{
public:
    std::string Rua;
    std::string Numero;
    std::string Complemento;
    std::string Bairro;
    std::string Cidade;
    TEstado Estado;
    TCEP CEP; // digits without a hyphen
    std::string EMail;

    void Assign(const TbqEndereco& outro) { *this = outro; }
    friend bool operator==(const TbqEndereco&, const TbqEndereco&) = default;
};

} // namespace bq
