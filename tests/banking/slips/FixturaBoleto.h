#pragma once
// A title as a slip shows it: the typical bank fields plus a beneficiary, a
// payer with address and CPF, dates, an amount and two instruction lines.
#include "TbqTitulo.h"

#include "../FixturaTitulo.h"

inline bq::TbqTitulo TituloBoleto(const std::string& banco)
{
    bq::TbqTitulo t = TituloTipico(banco);
    // Banks 004, 453 and 756 keep seven places for the nosso numero in their
    // barcode: a number that would not fit is refused, so these titles carry
    // the typical one as it fits.
    if (banco == "004" || banco == "453" || banco == "756")
        t.NossoNumero = "2345678";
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

// Bank 341's published example: agency 57, account 12345, beneficiary code
// 123-4, carteira 109, nosso numero 12345678 (boxes 0057/00123-4 and
// 109/12345678-0).
inline bq::TbqTitulo TituloItau()
{
    bq::TbqTitulo t = TituloBoleto("341");
    auto& c = t.Cedente.ContaBancaria;
    c.CodigoAgencia = "57";
    c.NumeroConta = "12345";
    t.Cedente.CodigoCedente = "123";
    t.Cedente.DigitoCodigoCedente = "4";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    return t;
}
