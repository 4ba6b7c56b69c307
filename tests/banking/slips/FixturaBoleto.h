#pragma once
// A title as a slip shows it: the typical bank fields plus a beneficiary, a
// payer with address and CPF, dates, an amount and two instruction lines.
#include "TbqTitulo.h"

#include "../FixturaTitulo.h"

inline bq::TbqTitulo TituloBoleto(const std::string& banco)
{
    bq::TbqTitulo t = TituloTipico(banco);
    auto& ced = t.Cedente;
    ced.Nome = "Frigorífico Korvo Ltda";
    ced.RazaoSocial = "Frigorífico Korvo Ltda";
    ced.TipoInscricao = bq::tiPessoaJuridica;
    ced.NumeroCPFCGC = "12345678000190";
    ced.Endereco.Rua = "Rodovia BR 163";
    ced.Endereco.Numero = "km 12";
    ced.Endereco.CEP = "79000000";
    ced.Endereco.Bairro = "Distrito Industrial";
    ced.Endereco.Cidade = "Campo Grande";
    ced.Endereco.Estado = "MS";
    auto& sac = t.Sacado;
    sac.Nome = "José da Silva Açougue";
    sac.TipoInscricao = bq::tiPessoaFisica;
    sac.NumeroCPFCGC = "12345678901";
    sac.Endereco.Rua = "Rua das Flores";
    sac.Endereco.Numero = "100";
    sac.Endereco.Complemento = "sala 2";
    sac.Endereco.CEP = "01310100";
    sac.Endereco.Bairro = "Bela Vista";
    sac.Endereco.Cidade = "São Paulo";
    sac.Endereco.Estado = "SP";
    t.NumeroDocumento = "NF4521";
    t.DataDocumento = bq::TDateTime::FromDate(2026, 2, 13);
    t.Instrucoes = { "Não receber após 30 dias do vencimento", "Multa de 2% após o vencimento" };
    return t;
}
