#pragma once
// A title with every field the bank rules read filled with a distinct value,
// for the bank tables and the sweep over all banks.
#include "TbqTitulo.h"

inline bq::TbqTitulo TituloTipico(const std::string& banco)
{
    bq::TbqTitulo t;
    auto& ced = t.Cedente;
    auto& c = ced.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.PostoAgencia = "07";
    c.NumeroConta = "98765";
    c.DigitoConta = "4";
    c.TipoContrato = "12";
    c.NumeroContrato = "1234567";
    c.DigitoContrato = "8";
    ced.CodigoCedente = "54321";
    ced.DigitoCodigoCedente = "9";
    ced.CodigoConvenio = "1234567";
    ced.CodigoEmpresaBanco = "87654321";
    t.Carteira = "17";
    t.NossoNumero = "12345678";
    t.Parcela = "1";
    t.DataJuliana = "0746";
    t.DataVencimento = bq::TDateTime::FromDate(2026, 3, 15);
    t.ValorDocumento = bq::Currency::FromCents(123456);
    return t;
}
