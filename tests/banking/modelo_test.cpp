// Data model: bank codes, defaults, complete copies, list ownership.
#include "BankRegistry.h"
#include "Exception.h"
#include "TbqCobranca.h"
#include "TbqTituloList.h"

#include <gtest/gtest.h>

using namespace bq;

namespace {

// Every field set to a value that differs from its default.
TbqTitulo TituloCompleto()
{
    // A field added to the title or its parts should be set here too, or the copy tests below
    // cannot notice that it was lost.
    TbqTitulo t;
    t.TipoOcorrencia = toRetornoLiquidado;
    t.OcorrenciaOriginal = "06";
    t.MotivoRejeicaoComando = "motivo";
    t.LocalPagamento = "local";
    // The prefix s makes the three people differ, so a copy that mixes up Cedente, Sacado and
    // SacadoAvalista fails the comparison: their CodigoAgencia values are "cag", "sag" and "aag".
    auto preenchePessoa = [](TbqPessoa& p, const std::string& s) {
        p.TipoInscricao = tiPessoaJuridica;
        p.NumeroCPFCGC = s + "cgc";
        p.Nome = s + "nome";
        p.EnderecoCedente = s + "endced";
        p.RazaoSocial = s + "razao";
        p.Endereco.Rua = s + "rua";
        p.Endereco.Numero = s + "num";
        p.Endereco.Complemento = s + "compl";
        p.Endereco.Bairro = s + "bairro";
        p.Endereco.Cidade = s + "cidade";
        // No prefix here or in CEP: these fields keep only 2 and 8 characters, so a prefix would
        // push part of the value out.
        p.Endereco.Estado = "SP";
        p.Endereco.CEP = "01310100";
        p.Endereco.EMail = s + "@x";
        auto& c = p.ContaBancaria;
        c.Banco.SetCodigo("341");
        c.CodigoAgencia = s + "ag";
        c.DigitoAgencia = s + "dag";
        c.PostoAgencia = s + "posto";
        c.NumeroConta = s + "conta";
        c.DigitoConta = s + "dc";
        c.BancoCorrespondente = "637";
        c.CodigoAgenciaCorrespondente = s + "agc";
        c.DigitoAgenciaCorrespondente = s + "dagc";
        c.NumeroContaCorrespondente = s + "contac";
        c.DigitoContaCorrespondente = s + "dcc";
        c.CIP = "130";
        c.NomeCliente = s + "cliente";
        c.TipoConta = s + "tipo";
        c.UsoBanco = s + "uso";
        c.TipoContrato = s + "tc";
        c.NumeroContrato = s + "nc";
        c.DigitoContrato = s + "dct";
        c.BoletoResponsabilidade = "S";
        c.ImprimirDigitoBoleto = 1;
        c.NossoNumeroRegraPadrao = 1;
    };
    preenchePessoa(t.Cedente, "c");
    preenchePessoa(t.Sacado, "s");
    preenchePessoa(t.SacadoAvalista, "a");
    t.Cedente.CodigoConvenio = "conv";
    t.Cedente.IdentificacaoEmpresa = "ident";
    t.Cedente.CodigoEmpresaBanco = "87654321";
    t.Cedente.CodigoCedente = "54321";
    t.Cedente.DigitoCodigoCedente = "9";
    t.Cedente.LinhaDigitavelRecibPagador = "linha";
    t.Cedente.Cedente7posicoes = true;
    t.SeuNumero = "seu";
    t.NossoNumero = "123";
    t.NumeroDocumento = "doc";
    t.Carteira = "109";
    t.Parcela = "2";
    t.DataJuliana = "0746";
    t.ChaveASBACE = "chave";
    t.AceiteDocumento = adSim;
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    t.EspecieDocumento = edDuplicataMercantialIndicacao;
    // Each date gets its own day, 1 to 10 January 2026, so two swapped dates are noticed as well
    // as a missing one.
    int dia = 1;
    for (TDateTime* d : { &t.DataProcessamento, &t.DataDocumento, &t.DataVencimento,
             &t.DataOcorrencia, &t.DataCredito, &t.DataAbatimento, &t.DataDesconto,
             &t.DataMoraJuros, &t.DataProtesto, &t.DataBaixa })
        *d = TDateTime::FromDate(2026, 1, dia++);
    // Same idea for the amounts: 1 to 10 cents, none of them zero, which is the default.
    int cent = 1;
    for (Currency* v : { &t.ValorDocumento, &t.DescontoAbatimento, &t.ValorCobrado,
             &t.ValorDespesaCobranca, &t.ValorAbatimento, &t.ValorDesconto, &t.ValorMoraJuros,
             &t.ValorIOF, &t.ValorOutrasDespesas, &t.ValorOutrosCreditos })
        *v = Currency::FromCents(cent++);
    t.Instrucoes = TStringList { "linha 1", "linha 2" };
    t.EmissaoBoleto = ebBancoReemite;
    t.TipoIdentificadorBoleto = 7;
    t.CobrancaRegistrada = 0;
    t.GeraObsevacaoPadraoVariaveis = 1;
    return t;
}

} // namespace

// The setter trims blanks, brings the number to three digits and derives the check digit; zero or
// empty input clears both. The expected digits agree with modulo 11 using weights 2, 3, 4 from the
// right: for 341, 1*2 + 4*3 + 3*4 = 26, the remainder is 4, and 11 - 4 = 7. For 104 the sum 12
// leaves 1, and the resulting 10 is written as "0".
TEST(TbqBanco, CodigoPeloSetter)
{
    struct
    {
        const char* entrada;
        const char* codigo;
        const char* digito;
    } casos[] = {
        { "1", "001", "9" },
        { "0341", "341", "7" },
        { "237", "237", "2" },
        { "104", "104", "0" },
        { "0", "", "" },
        { "", "", "" },
        { "000", "", "" },
        { " 33 ", "033", "7" },
    };
    for (const auto& c : casos) {
        TbqBanco b;
        b.SetCodigo(c.entrada);
        EXPECT_EQ(b.Codigo(), c.codigo) << c.entrada;
        EXPECT_EQ(b.Digito(), c.digito) << c.entrada;
    }
}

// The target starts with another code, so an Assign that did nothing would fail here.
TEST(TbqBanco, AssignPassaPeloSetter)
{
    TbqBanco a;
    a.SetCodigo("748");
    TbqBanco b;
    b.SetCodigo("001");
    b.Assign(a);
    EXPECT_EQ(b.Codigo(), "748");
}

TEST(TbqEndereco, EstadoECepTruncam)
{
    TbqEndereco e;
    e.Estado = "SPX";
    e.CEP = "013101009";
    EXPECT_EQ(e.Estado.str(), "SP");
    EXPECT_EQ(e.CEP.str(), "01310100");
    // In UTF-8 "É" takes two bytes, so a cut at two bytes would lose the "1".
    e.Estado = "É1x"; // characters, not bytes
    EXPECT_EQ(e.Estado.str(), "É1");
}

TEST(TbqTitulo, ValoresPadrao)
{
    TbqTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    // The numeric checks here and at the end of the test pin the enum values, so an enumerator
    // inserted in the middle of a list shows up as a shifted number.
    EXPECT_EQ(static_cast<int>(t.EspecieDocumento), 27);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    EXPECT_TRUE(t.DataVencimento.IsZero());
    EXPECT_TRUE(t.ValorDocumento.IsZero());
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_TRUE(t.Instrucoes.IsEmpty());
    EXPECT_EQ(static_cast<int>(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(static_cast<int>(edWarrant), 30);
}

// The return-file fuzz target also compares against the default layout after a refused read, so a
// reader has to leave this value behind when it throws.
TEST(TbqCobranca, ValoresPadrao)
{
    TbqCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// Add takes the title by copy and returns its index. The same source is added twice to show that
// the two entries share nothing with it or with each other.
TEST(TbqTituloList, AddGuardaCopiaCompletaEIndependente)
{
    const TbqTitulo origem = TituloCompleto();
    TbqTitulo fonte = origem;
    TbqTituloList lista;
    EXPECT_EQ(lista.Add(fonte), 0);
    EXPECT_EQ(lista.Add(fonte), 1);
    // A reference to the stored title, so the checks after the source changes look at the list's
    // own object.
    TbqTitulo& item = lista[0];
    EXPECT_NE(&item, &fonte);
    EXPECT_TRUE(item == origem);

    // The fields a lossy copy used to drop, named one by one.
    const auto& c = item.Cedente.ContaBancaria;
    // These checks do not go through operator==, so they still catch a lost field if the
    // comparison itself skips it.
    EXPECT_EQ(c.BancoCorrespondente, "637");
    EXPECT_EQ(c.CodigoAgenciaCorrespondente, "cagc");
    EXPECT_EQ(c.DigitoAgenciaCorrespondente, "cdagc");
    EXPECT_EQ(c.NumeroContaCorrespondente, "ccontac");
    EXPECT_EQ(c.DigitoContaCorrespondente, "cdcc");
    EXPECT_EQ(c.CIP, "130");
    EXPECT_EQ(c.ImprimirDigitoBoleto, 1);
    EXPECT_EQ(c.NossoNumeroRegraPadrao, 1);
    EXPECT_EQ(c.BoletoResponsabilidade, "S");
    EXPECT_EQ(item.Cedente.IdentificacaoEmpresa, "ident");
    EXPECT_EQ(item.Cedente.CodigoEmpresaBanco, "87654321");
    EXPECT_EQ(item.DataJuliana, "0746");
    EXPECT_EQ(item.ChaveASBACE, "chave");
    EXPECT_EQ(item.SacadoAvalista.ContaBancaria.CIP, "130");

    // Changing the source afterwards leaves the copy alone, and the other way round.
    fonte.NossoNumero = "999";
    // Changes a nested object and a string list as well as a plain field, since sharing at any of
    // those depths would break the copy's independence.
    fonte.Cedente.ContaBancaria.Banco.SetCodigo("001");
    fonte.Instrucoes.Add("nova");
    EXPECT_EQ(item.NossoNumero, "123");
    EXPECT_EQ(item.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(item.Instrucoes.Count(), 2);
    lista[1].Cedente.Nome = "outro";
    EXPECT_EQ(lista[0].Cedente.Nome, "cnome");
}

// Assigning an empty title over a full one shows that defaults overwrite too; an Assign that
// skipped empty values would leave old data behind. The account and the cedente are then checked
// alone, from full to empty, because each has its own Assign.
TEST(TbqTitulo, AssignSobrescreveTudo)
{
    TbqTitulo destino = TituloCompleto();
    destino.Assign(TbqTitulo());
    EXPECT_TRUE(destino == TbqTitulo());
    TbqContaBancaria conta;
    conta.Assign(TituloCompleto().Cedente.ContaBancaria);
    EXPECT_EQ(conta, TituloCompleto().Cedente.ContaBancaria);
    TbqCedente ced;
    ced.Assign(TituloCompleto().Cedente);
    EXPECT_EQ(ced, TituloCompleto().Cedente);
}

namespace {
// Counts live instances, so ownership mistakes show as a wrong count (and as a
// leak or double free under the sanitizers).
struct TituloContado : TbqTitulo
{
    // Only the default constructor adds to the count, so the tests create these objects with
    // make_unique and do not copy them.
    static inline int vivos = 0;
    TituloContado() { ++vivos; }
    // Overrides a virtual destructor, so the count also drops when the list deletes the object
    // through a TbqTitulo pointer.
    ~TituloContado() override { --vivos; }
};
// One level further down, so FindInstanceOf can tell an exact type match from a match on a derived
// type.
struct TituloEspecial : TituloContado
{
};
} // namespace

// Insert and SetItem take over the unique_ptr, and the list frees whatever it replaces, removes or
// still holds at its end. The inner block destroys the list before the last count is checked.
TEST(TbqTituloList, InsertESetItemTomamPosse)
{
    TituloContado::vivos = 0;
    {
        TbqTituloList lista;
        auto a = std::make_unique<TituloContado>();
        TbqTitulo* pa = a.get();
        lista.Insert(0, std::move(a));
        auto b = std::make_unique<TituloContado>();
        TbqTitulo* pb = b.get();
        // Inserting at 0 again moves the first title to index 1.
        lista.Insert(0, std::move(b));
        EXPECT_EQ(lista.IndexOf(pa), 1);
        EXPECT_EQ(lista.IndexOf(pb), 0);
        EXPECT_EQ(&lista[1], pa); // the very object, not a copy
        EXPECT_EQ(TituloContado::vivos, 2);

        // The new title exists before the old one is freed, so it cannot reuse the address in pa,
        // and the search below must miss. One created and one freed leaves the count at 2.
        lista.SetItem(1, std::make_unique<TituloContado>()); // frees pa
        EXPECT_EQ(TituloContado::vivos, 2);
        EXPECT_EQ(lista.IndexOf(pa), -1);

        // Not in the list, so Remove must return -1 and free nothing. It is a plain TbqTitulo and
        // does not affect vivos.
        TbqTitulo estranho;
        EXPECT_EQ(lista.Remove(&estranho), -1);
        EXPECT_EQ(lista.Count(), 2);
        EXPECT_EQ(TituloContado::vivos, 2);

        // Returns the index the title had and frees it, so pb dangles from here on.
        EXPECT_EQ(lista.Remove(pb), 0);
        EXPECT_EQ(TituloContado::vivos, 1);
        EXPECT_EQ(lista.Count(), 1);

        // With one title left, index 5 is past the end for Insert and index 1 for SetItem. The
        // rejected objects must be freed as well, which the unchanged count confirms.
        EXPECT_THROW(lista.Insert(5, std::make_unique<TituloContado>()), Exception);
        EXPECT_THROW(lista.SetItem(1, std::make_unique<TituloContado>()), Exception);
        EXPECT_THROW(lista.GetItem(-1), Exception);
        EXPECT_EQ(TituloContado::vivos, 1);
    }
    EXPECT_EQ(TituloContado::vivos, 0);
}

// The first argument asks for the exact type (true) or also accepts derived ones (false); the
// second is the index where the search starts. The list holds a TbqTitulo, a TituloContado and a
// TituloEspecial, so from index 2 a search for TituloContado finds nothing when exact and 2
// otherwise. A start at or past the end gives -1.
TEST(TbqTituloList, FindInstanceOf)
{
    TbqTituloList lista;
    lista.Add(TbqTitulo());
    lista.Insert(1, std::make_unique<TituloContado>());
    lista.Insert(2, std::make_unique<TituloEspecial>());
    EXPECT_EQ(lista.FindInstanceOf<TituloContado>(true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf<TituloContado>(true, 2), -1);
    EXPECT_EQ(lista.FindInstanceOf<TituloContado>(false, 2), 2);
    EXPECT_EQ(lista.FindInstanceOf<TbqTitulo>(true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf<TbqTitulo>(false, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf<TbqTitulo>(false, 3), -1);
    EXPECT_EQ(lista.FindInstanceOf<TbqTitulo>(false, 99), -1);
}

// Text ends every line with CRLF, the last one included. SetText replaces the contents and accepts
// CRLF, LF or a lone CR; a final break adds no empty line, while an empty line in the middle is
// kept.
TEST(TStringList, TextoComCRLF)
{
    TStringList l { "a", "b" };
    EXPECT_EQ(l.Text(), "a\r\nb\r\n");
    l.SetText("x\r\ny\nz\rw\r\n");
    EXPECT_EQ(l, (TStringList { "x", "y", "z", "w" }));
    l.SetText("a\n\nb");
    EXPECT_EQ(l, (TStringList { "a", "", "b" }));
}
