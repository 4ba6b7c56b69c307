// Every seed of the fuzz corpus (and every input that once crashed the fuzzer)
// runs through the fuzz target on each test run, one test per file.
#include "fuzz/AlvoFuzz.h"

#include "tests/support/CorpusFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using korvo::testing::CorpusFile;

std::filesystem::path pastaDoCorpus()
{
    return std::filesystem::path(KORVO_TEST_DATA_DIR) / "fuzz" / "corpus";
}

class CorpusFuzz : public ::testing::TestWithParam<CorpusFile>
{
};

TEST_P(CorpusFuzz, Semente)
{
    const std::string bytes = GetParam().bytes();
    bq::fuzz::Exercitar(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Sementes, CorpusFuzz,
    ::testing::ValuesIn(korvo::testing::corpusFiles(pastaDoCorpus())),
    korvo::testing::corpusTestName);

TEST(CorpusFuzzPasta, TemAsSementes)
{
    EXPECT_GE(korvo::testing::corpusFiles(pastaDoCorpus()).size(), 19u);
}

} // namespace
