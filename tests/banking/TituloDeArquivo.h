#pragma once
// A title for the bank-file tests and benchmarks: a beneficiary, a payer with
// an accented name and address, and every field a remittance writes holding
// a value of its own.
#include "TbqTitulo.h"

#include <string>

namespace arquivos_teste {

inline bq::TbqTitulo TituloDeArquivo(const std::string& banco)
{
    bq::TbqTitulo t;
    auto& ced = t.Cedente;
    ced.TipoInscricao = bq::tiPessoaJuridica;
    ced.NumeroCPFCGC = "12.345.678/0001-95";
    ced.Nome = "Frigorífico Korvo Ltda";
    ced.CodigoCedente = "123456";
    auto& c = ced.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = "57";
    c.DigitoAgencia = "5";
    c.NumeroConta = "12345";
    c.DigitoConta = "6";
    t.SeuNumero = "NF123/1";
    t.NossoNumero = "12345678";
    t.Carteira = "109";
    t.NumeroDocumento = "123456";
    t.DataVencimento = bq::TDateTime::FromDate(2026, 3, 15);
    t.DataDocumento = bq::TDateTime::FromDate(2026, 3, 1);
    t.ValorDocumento = bq::Currency::FromCents(123456);
    t.EspecieDocumento = bq::edDuplicataMercantil;
    t.AceiteDocumento = bq::adNao;
    t.ValorMoraJuros = bq::Currency::FromCents(41);
    t.DataDesconto = bq::TDateTime::FromDate(2026, 3, 10);
    t.ValorDesconto = bq::Currency::FromCents(1234);
    t.ValorAbatimento = bq::Currency::FromCents(500);
    auto& s = t.Sacado;
    s.TipoInscricao = bq::tiPessoaFisica;
    s.NumeroCPFCGC = "123.456.789-09";
    s.Nome = "João da Silva Ção";
    s.Endereco.Rua = "Rua das Flores";
    s.Endereco.Numero = "100";
    s.Endereco.Complemento = "apto 12";
    s.Endereco.Bairro = "Jardim Paulistano";
    s.Endereco.CEP = "01310100";
    s.Endereco.Cidade = "São Paulo";
    s.Endereco.Estado = "SP";
    return t;
}

// The same title at an account of bank 104 (agency 1234-5, account 987654-3).
inline bq::TbqTitulo TituloDeArquivoCaixa()
{
    bq::TbqTitulo t = TituloDeArquivo("104");
    auto& c = t.Cedente.ContaBancaria;
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.NumeroConta = "987654";
    c.DigitoConta = "3";
    return t;
}

} // namespace arquivos_teste
