// Every seed of the return-file fuzz corpora, and every input that once
// crashed a reader, replayed through its fuzz target on each test run, one
// test per file (named after its corpus and the file).
#include "fuzz/AlvoRetorno.h"

#include "tests/support/CorpusFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using bq::fuzz::LeitorRetorno;
using korvo::testing::CorpusFile;

struct Corpus
{
    const char* pasta;
    LeitorRetorno leitor;
};

const Corpus corpora[] = {
    { "corpus_retorno_341_653", LeitorRetorno::Cnab400Banco341e653 },
    { "corpus_retorno_104_cnab240", LeitorRetorno::Cnab240Banco104 },
    { "corpus_retorno_104_cnab400", LeitorRetorno::Cnab400Banco104 },
};

std::filesystem::path pastaDe(const Corpus& c)
{
    return std::filesystem::path(KORVO_TEST_DATA_DIR) / "fuzz" / c.pasta;
}

struct Entrada
{
    LeitorRetorno leitor;
    CorpusFile arquivo;
};

void PrintTo(const Entrada& e, std::ostream* os) { PrintTo(e.arquivo, os); }

// Each file's test is named after its corpus ("341_653_", "104_cnab240_" ...).
std::vector<Entrada> entradas()
{
    std::vector<Entrada> todas;
    for (const Corpus& c : corpora)
        for (CorpusFile& f :
            korvo::testing::corpusFiles(pastaDe(c), std::string(c.pasta).substr(15) + "_"))
            todas.push_back({ c.leitor, std::move(f) });
    return todas;
}

class CorpusRetorno : public ::testing::TestWithParam<Entrada>
{
};

TEST_P(CorpusRetorno, LidoOuRecusadoSemFalha)
{
    const std::string bytes = GetParam().arquivo.bytes();
    bq::fuzz::ExercitarRetorno(
        GetParam().leitor, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Entradas, CorpusRetorno, ::testing::ValuesIn(entradas()),
    [](const ::testing::TestParamInfo<Entrada>& info) { return info.param.arquivo.testName; });

TEST(CorpusRetornoPastas, CadaLeitorTemSementes)
{
    for (const Corpus& c : corpora) {
        SCOPED_TRACE(c.pasta);
        EXPECT_GE(korvo::testing::corpusFiles(pastaDe(c)).size(), 2u);
    }
}

} // namespace
