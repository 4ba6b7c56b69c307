// Every seed of the SOAP reader's fuzz corpus, and every input that once
// broke the reader, replayed through its fuzz target on each test run, one
// test per file.
#include "fuzz/reader_target.h"

#include "tests/support/CorpusFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using korvo::testing::CorpusFile;

std::filesystem::path corpusFolder()
{
    return std::filesystem::path(KORVO_TEST_DATA_DIR) / "fuzz" / "corpus_reader";
}

class ReaderCorpus : public ::testing::TestWithParam<CorpusFile>
{
};

TEST_P(ReaderCorpus, IsReadOrRefusedCleanly)
{
    const std::string bytes = GetParam().bytes();
    soap_fuzz::exerciseReader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReaderCorpus,
    ::testing::ValuesIn(korvo::testing::corpusFiles(corpusFolder())),
    korvo::testing::corpusTestName);

TEST(ReaderCorpusFolder, HoldsTheSeeds)
{
    EXPECT_GE(korvo::testing::corpusFiles(corpusFolder()).size(), 10u);
}

} // namespace
