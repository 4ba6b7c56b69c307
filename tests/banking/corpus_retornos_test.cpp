// Every seed of the return-file fuzz corpora, and every input that once
// crashed a reader, replayed through its fuzz target on each test run.
#include "fuzz/AlvoRetorno.h"

#include "tests/support/CorpusFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using bq::fuzz::LeitorRetorno;

struct Corpus
{
    const char* pasta;
    LeitorRetorno leitor;
};

void PrintTo(const Corpus& c, std::ostream* os) { *os << c.pasta; }

class CorpusRetorno : public ::testing::TestWithParam<Corpus>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Leitores, CorpusRetorno,
    ::testing::Values(Corpus { "corpus_retorno_341_653", LeitorRetorno::Cnab400Banco341e653 },
        Corpus { "corpus_retorno_104_cnab240", LeitorRetorno::Cnab240Banco104 },
        Corpus { "corpus_retorno_104_cnab400", LeitorRetorno::Cnab400Banco104 }),
    [](const ::testing::TestParamInfo<Corpus>& info) {
        return std::string(info.param.pasta).substr(15);
    });

TEST_P(CorpusRetorno, TodasAsEntradas)
{
    const std::filesystem::path dir
        = std::filesystem::path(KORVO_TEST_DATA_DIR) / "fuzz" / GetParam().pasta;
    const int n = korvo::testing::forEachCorpusFile(
        dir, [this](const std::uint8_t* data, std::size_t size) {
            bq::fuzz::ExercitarRetorno(GetParam().leitor, data, size);
        });
    EXPECT_GE(n, 2);
}
