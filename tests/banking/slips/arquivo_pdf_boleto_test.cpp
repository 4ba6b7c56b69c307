// The PDF file name of a slip and the choice of a PDF printer.
#include "TbqTitulo.h"
#include "slips/ArquivoPDFBoleto.h"

#include <gtest/gtest.h>

using namespace bq;

namespace {
// Fixed so that the names can be written out in full; it becomes the ending 14122026155803, day
// first.
const TDateTime kMomento = TDateTime::FromDateTime(2026, 12, 14, 15, 58, 3);

TbqTitulo Titulo(const std::string& nossoNumero, const std::string& documento)
{
    TbqTitulo t;
    t.NossoNumero = nossoNumero;
    t.NumeroDocumento = documento;
    return t;
}
} // namespace

TEST(NomeArquivoPDF, TitMaisNossoNumeroDocumentoEMomento)
{
    // The parts follow each other without separators, so a name doesn't show where the number ends
    // and the document begins. Empty fields add nothing, and the moment keeps its leading zeros.
    EXPECT_EQ(NomeArquivoPDF(Titulo("123", "45"), kMomento), "Tit1234514122026155803.pdf");
    EXPECT_EQ(NomeArquivoPDF(Titulo("", ""), TDateTime::FromDateTime(2027, 1, 2, 3, 4, 5)),
        "Tit02012027030405.pdf");
}

// Whatever the title holds, the name stays one name in the temporary folder.
TEST(NomeArquivoPDF, NuncaSaiDaPasta)
{
    // Separators, reserved characters and control characters, DEL included, each become one
    // underscore, so the length stays. Dots remain, harmless once no slash is left, and so do
    // accented letters.
    const struct
    {
        const char* nome;
        const char* nossoNumero;
        const char* documento;
        const char* esperado;
    } casos[] = {
        { "barras", "../../etc/x", "a\\b", "Tit.._.._etc_xa_b14122026155803.pdf" },
        { "reservados", "1:2*3?", "\"<>|", "Tit1_2_3_____14122026155803.pdf" },
        { "controle", "1\n2\t3", "4\x7f", "Tit1_2_34_14122026155803.pdf" },
        { "acentos ficam", "123", "NF-ção", "Tit123NF-ção14122026155803.pdf" },
    };
    for (const auto& c : casos) {
        const std::string nome = NomeArquivoPDF(Titulo(c.nossoNumero, c.documento), kMomento);
        EXPECT_EQ(nome, c.esperado) << c.nome;
        EXPECT_EQ(nome.find('/'), std::string::npos) << c.nome;
    }
}

TEST(SelecionarImpressoraPDF, APrimeiraComPDFNoNome)
{
    // Returns a zero-based position, ignoring case, so the lower-case name at 0 wins over the
    // later one. -1 means no match, also for an empty list.
    EXPECT_EQ(SelecionarImpressoraPDF({ "HP 1", "Foo PDF Writer" }), 1);
    EXPECT_EQ(SelecionarImpressoraPDF({ "microsoft print to pdf", "Adobe PDF" }), 0);
    EXPECT_EQ(SelecionarImpressoraPDF({ "HP 1", "Epson" }), -1);
    EXPECT_EQ(SelecionarImpressoraPDF({}), -1);
}
