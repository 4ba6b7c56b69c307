#pragma once
#include "TbqPessoa.h"

#include <string>

namespace bq {

// The beneficiary of a title: the person plus the codes the bank gave it.
class TbqCedente : public TbqPessoa
{
public:
    std::string CodigoConvenio;
    std::string IdentificacaoEmpresa;
    std::string CodigoEmpresaBanco;
    std::string CodigoCedente;
    std::string DigitoCodigoCedente;
    std::string LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // Copies every field, the bank-given company codes included (bank 653's
    // free field reads CodigoEmpresaBanco).
    void Assign(const TbqCedente& outro) { *this = outro; }
    friend bool operator==(const TbqCedente&, const TbqCedente&) = default;
};

} // namespace bq
