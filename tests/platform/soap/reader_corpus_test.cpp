// Every seed of the SOAP reader's fuzz corpus, and every input that once
// broke the reader, replayed through its fuzz target on each test run.
#include "fuzz/reader_target.h"

#include "tests/support/CorpusFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ReaderCorpus, EveryInputIsReadOrRefusedCleanly)
{
    const std::filesystem::path dir
        = std::filesystem::path(KORVO_TEST_DATA_DIR) / "fuzz" / "corpus_reader";
    const int n = korvo::testing::forEachCorpusFile(dir, soap_fuzz::exerciseReader);
    EXPECT_GE(n, 10);
}

} // namespace
