#pragma once
#include "TbqBanco.h"

#include <string>

namespace bq {

class TbqContaBancaria
{
public:
    TbqBanco Banco;
    std::string CodigoAgencia;
    std::string DigitoAgencia;
    std::string PostoAgencia;
    std::string NumeroConta;
    std::string DigitoConta;
    // A second bank through which the slip is issued (read by plug-ins and layouts).
    std::string BancoCorrespondente;
    std::string CodigoAgenciaCorrespondente;
    std::string DigitoAgenciaCorrespondente;
    std::string NumeroContaCorrespondente;
    std::string DigitoContaCorrespondente;
    std::string CIP;
    std::string NomeCliente;
    std::string TipoConta;
    std::string UsoBanco;
    std::string TipoContrato;
    std::string NumeroContrato;
    std::string DigitoContrato;
    std::string BoletoResponsabilidade;
    int ImprimirDigitoBoleto = 0; // 1 = show the nosso numero with its check digit
    int NossoNumeroRegraPadrao = 0; // 1 = the plug-in's default nosso numero rule

    // Copies every field: a title copied into a list must keep the
    // correspondent bank, CIP and display flags that free fields and slips read.
    void Assign(const TbqContaBancaria& outra) { *this = outra; }
    friend bool operator==(const TbqContaBancaria&, const TbqContaBancaria&) = default;
};

} // namespace bq
