/*
 * Holds a party's identity, address and bank account as one value, copied and compared field by
 * field.
 */
#pragma once
#include "Enumeracoes.h"
#include "TbqContaBancaria.h"
#include "TbqEndereco.h"

#include <string>

namespace bq {

// Payer, guarantor, or (through TbqCedente) the beneficiary of a title.
class TbqPessoa
{
public:
    virtual ~TbqPessoa() = default;
    TbqPessoa() = default;
    TbqPessoa(const TbqPessoa&) = default;
    TbqPessoa& operator=(const TbqPessoa&) = default;

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    std::string NumeroCPFCGC;
    std::string Nome;
    std::string EnderecoCedente;
    std::string RazaoSocial;
    TbqEndereco Endereco;
    TbqContaBancaria ContaBancaria;

    // Copies the fields declared here and no others: called on a derived object, it leaves that
    // type's own fields unchanged.
    void Assign(const TbqPessoa& outra) { TbqPessoa::operator=(outra); }
    friend bool operator==(const TbqPessoa&, const TbqPessoa&) = default;
};

} // namespace bq
