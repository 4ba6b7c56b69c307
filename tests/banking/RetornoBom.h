#pragma once
// Good return files of the four layouts the system reads, as the tests of
// damaged, cut and joined files start from, and the collection a clerk holds
// before a read, to show that a refused file leaves it as it was.
#include "FixturaArquivos.h"
#include "RetornoCaixa240.h"

#include <ostream>
#include <string>
#include <vector>

namespace arquivos_teste {

enum class Leiaute { Itau341, Indusval653, Caixa400, Caixa240 };

// A good return of two titles: header, two details (or T and U pairs), trailers.
inline std::vector<std::string> RetornoBom(Leiaute leiaute)
{
    if (leiaute == Leiaute::Caixa240)
        return { CabecalhoRetorno(), LoteRetorno(), SegmentoT("0000000001"), SegmentoU(),
            SegmentoT("0000000002"), SegmentoU(), TrailerLoteRetorno(), TrailerArquivoRetorno() };
    const bool caixa = leiaute == Leiaute::Caixa400;
    const char* banco = caixa ? "104" : leiaute == Leiaute::Itau341 ? "341" : "653";
    LinhaManual cabecalho(400);
    cabecalho.Em(1, "02RETORNO01COBRANCA").Em(77, banco).Em(95, "050326");
    cabecalho.Em(caixa ? 390 : 109, "00042");
    const auto detalhe = [caixa](const char* nossoNumero) {
        LinhaManual l(400, U'0');
        l.Em(1, "1")
            .Em(38, "NF123/1" + Brancos(18))
            .Em(63, nossoNumero)
            .Em(153, "0000000123456")
            .Em(280, "   0000000100")
            .Em(325, "JOAO DA SILVA" + Brancos(17));
        if (caixa)
            l.Em(80, "021").Em(294, "160326");
        else
            l.Em(109, "06").Em(174, "  ").Em(296, "160326");
        return l.str();
    };
    return { cabecalho, detalhe("00000001"), detalhe("00000002"), "9" + Brancos(399) };
}

inline std::string NomeDoLeiaute(Leiaute l)
{
    switch (l) {
    case Leiaute::Itau341:
        return "Itau341";
    case Leiaute::Indusval653:
        return "Indusval653";
    case Leiaute::Caixa400:
        return "Caixa400";
    case Leiaute::Caixa240:
        return "Caixa240";
    }
    return "?";
}

inline void PrintTo(Leiaute l, std::ostream* os) { *os << NomeDoLeiaute(l); }

// What a clerk's collection holds before the read: a title of an earlier
// file, its number and date, and a layout and movement other than the file's.
inline void CobrancaAnterior(bq::TbqCobranca& cob, Leiaute leiaute)
{
    cob.Titulos.Clear();
    bq::TbqTitulo anterior;
    anterior.NossoNumero = "ANTERIOR";
    anterior.ValorDocumento = bq::Currency::FromCents(777);
    cob.Titulos.Add(anterior);
    cob.NumeroArquivo = 7;
    cob.DataArquivo = bq::TDateTime::FromDate(2020, 1, 31);
    cob.LayoutArquivo = leiaute == Leiaute::Caixa240 ? bq::laCNAB400 : bq::laCNAB240;
    cob.TipoMovimento = bq::tmRemessaTeste;
}

inline void ConferirAnterior(const bq::TbqCobranca& cob, Leiaute leiaute)
{
    ASSERT_EQ(cob.Titulos.Count(), 1);
    EXPECT_EQ(cob.Titulos[0].NossoNumero, "ANTERIOR");
    EXPECT_EQ(cob.Titulos[0].ValorDocumento.Cents(), 777);
    EXPECT_EQ(cob.NumeroArquivo, 7);
    EXPECT_EQ(cob.DataArquivo, bq::TDateTime::FromDate(2020, 1, 31));
    EXPECT_EQ(cob.LayoutArquivo, leiaute == Leiaute::Caixa240 ? bq::laCNAB400 : bq::laCNAB240);
    EXPECT_EQ(cob.TipoMovimento, bq::tmRemessaTeste);
}

} // namespace arquivos_teste
